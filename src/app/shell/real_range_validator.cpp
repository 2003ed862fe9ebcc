/*
 * Implements the real-number validator. The filter base limits which keys may be typed, IsValid
 * parses the whole text and tests it against the bounds, and Error shows the range message in an
 * error box.
 */
#include "app/shell/real_range_validator.h"

#include <cmath>
#include <limits>

#include "platform/base/numeric.h"
#include "platform/textui/message_box.h"
#include "platform/textui/static_text.h"

namespace qv {

TRealRangeValidator::TRealRangeValidator(float AMin, float AMax)
    : FilterValidator("+-.0123456789"), Min(AMin), Max(AMax) {}

bool TRealRangeValidator::IsValid(const std::string& S) const {
  const Conversion<double> number = ParseReal(S);
  // A number beyond the range of a single is beyond any bound too.
  if (!number.ok() || std::fabs(number.value) > std::numeric_limits<float>::max()) return false;
  // The cast comes only after the magnitude test, so the value fits in a float here.
  const float value = static_cast<float>(number.value);
  return value >= Min && value <= Max;
}

std::string TRealRangeValidator::ErrorText() const {
  return std::string(1, tui::kCentreText) + "Value not in the Range " + FormatReal(Min, 3, 1) + " to " +
         FormatReal(Max, 3, 1) + ".";
}

void TRealRangeValidator::Error() const { tui::ErrorBox(Named(ErrorText())); }

std::unique_ptr<tui::Validator> MakeRealRangeValidator(float min, float max) {
  return std::make_unique<TRealRangeValidator>(min, max);
}

}  // namespace qv
