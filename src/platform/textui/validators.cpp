/*
 * Implements the validators' messages, the character filter, the integer range check, and a single
 * process-wide slot for the program's real-range validator maker. Range errors go through Named,
 * so a labelled field prefixes its name to the message.
 */
#include "platform/textui/validators.h"

#include "platform/base/numeric.h"
#include "platform/textui/message_box.h"
#include "platform/textui/static_text.h"

namespace qv::tui {

std::string Validator::Named(const std::string& message) const {
  if (fieldName_.empty()) return message;
  const bool centred = !message.empty() && message[0] == kCentreText;
  // A leading centring mark moves to the front of the whole text, so the name line is centred too,
  // following StaticText's rule for a mark at the start.
  return (centred ? std::string(1, kCentreText) : std::string()) + fieldName_ + ":\r" + message;
}

bool FilterValidator::IsValidInput(const std::string& text) const {
  // Every character must be in the allowed set; empty text passes.
  return text.find_first_not_of(allowed_) == std::string::npos;
}

void FilterValidator::Error() const {
  ErrorBox("Invalid character in input");
}

RangeValidator::RangeValidator(std::int64_t min, std::int64_t max)
    : FilterValidator(min < 0 ? "0123456789+- " : "0123456789+ "), min_(min), max_(max) {}

bool RangeValidator::IsValid(const std::string& text) const {
  if (!IsValidInput(text)) return false;
  const auto first = text.find_first_not_of(' ');
  // Empty or all-blank text is never a valid number.
  if (first == std::string::npos) return false;
  // Only the outer blanks are trimmed before parsing; ParseInt must succeed and the value must lie
  // in [min, max].
  const auto number = ParseInt(std::string_view(text).substr(first, text.find_last_not_of(' ') - first + 1));
  return number.ok() && number.value >= min_ && number.value <= max_;
}

void RangeValidator::Error() const {
  ErrorBox(Named("Value not in the range " + std::to_string(min_) + " to " + std::to_string(max_) + "."));
}

namespace {
// nullptr means no maker is installed, and RealRangeValidator then returns nullptr.
RealRangeValidatorMaker installedRealRangeMaker = nullptr;
}  // namespace

std::unique_ptr<Validator> RealRangeValidator(float min, float max) {
  return installedRealRangeMaker != nullptr ? installedRealRangeMaker(min, max) : nullptr;
}

RealRangeValidatorMaker SetRealRangeValidatorMaker(RealRangeValidatorMaker maker) {
  // The previous maker is returned, so ScopedRealRangeValidatorMaker can put it back.
  const RealRangeValidatorMaker previous = installedRealRangeMaker;
  installedRealRangeMaker = maker;
  return previous;
}

}  // namespace qv::tui
