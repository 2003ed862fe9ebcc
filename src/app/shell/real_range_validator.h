// The validator of every real-number field of the program's dialogs: only "+", "-", "." and
// digits may be typed, and the value must lie within [Min, Max] when the dialog closes.
#pragma once

#include <memory>
#include <string>

#include "platform/textui/validators.h"

namespace qv {

class TRealRangeValidator : public tui::FilterValidator {
 public:
  TRealRangeValidator(float AMin, float AMax);

  // The text converts to a number within the bounds. The value is compared at the bounds'
  // own (single) precision, so that a typed bound such as 0.3 or -89.9 passes.
  bool IsValid(const std::string& S) const override;
  // "Value not in the Range -180.0 to 360.0."
  void Error() const override;
  std::string ErrorText() const;

  float Min;
  float Max;
};

using PRealRangeValidator = std::unique_ptr<TRealRangeValidator>;

// Makes the program's real range validator, for the dialogs of the subsystems and the
// RealRangeValidator of their hosts.
std::unique_ptr<tui::Validator> MakeRealRangeValidator(float min, float max);

}  // namespace qv
