// Validators of input lines. While the user types, IsValidInput refuses characters the field
// cannot hold; when the dialog is closed with anything but Cancel, IsValid decides and Error
// tells the user what is wrong (the dialog stays open).
//   FilterValidator: only the characters of a set may be typed; a base for validators that
//     check more (the program's real range validator derives from it).
//   RangeValidator: an integer within [min, max]; digits and signs only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace qv::tui {

class Validator {
 public:
  virtual ~Validator() = default;
  // Whether `text` may stand in the field while it is typed.
  virtual bool IsValidInput(const std::string& text) const {
    (void)text;
    return true;
  }
  // Whether `text` is an acceptable final value.
  virtual bool IsValid(const std::string& text) const { return IsValidInput(text); }
  // Tells the user what is wrong (a message box).
  virtual void Error() const = 0;
  // The name of the field checked, for the boxes to say which of a dialog's fields is wrong;
  // a labelled input line gives its label's words.
  void SetFieldName(std::string name) { fieldName_ = std::move(name); }
  const std::string& fieldName() const { return fieldName_; }

 protected:
  // "<field>:" on a line of its own before `message`, or `message` alone for an unnamed field.
  // A leading centring mark of the message centres the name too.
  std::string Named(const std::string& message) const;

 private:
  std::string fieldName_;
};

class FilterValidator : public Validator {
 public:
  explicit FilterValidator(std::string allowedCharacters) : allowed_(std::move(allowedCharacters)) {}
  bool IsValidInput(const std::string& text) const override;
  // "Invalid character in input".
  void Error() const override;
  const std::string& allowed() const { return allowed_; }

 private:
  std::string allowed_;
};

class RangeValidator : public FilterValidator {
 public:
  RangeValidator(std::int64_t min, std::int64_t max);
  std::int64_t min() const { return min_; }
  std::int64_t max() const { return max_; }
  // The text is an integer (surrounding blanks allowed) within [min, max].
  bool IsValid(const std::string& text) const override;
  // "Value not in the range <min> to <max>.", after the field's name.
  void Error() const override;

 private:
  std::int64_t min_;
  std::int64_t max_;
};

// The validator of a real-number input line between `min` and `max`. The framework has none of
// its own: the program installs the maker of its validator once; until then (and in tests that
// install none) the line is left unchecked (nullptr).
using RealRangeValidatorMaker = std::unique_ptr<Validator> (*)(float min, float max);
std::unique_ptr<Validator> RealRangeValidator(float min, float max);
// Installs `maker` (nullptr: none) and returns the one installed before.
RealRangeValidatorMaker SetRealRangeValidatorMaker(RealRangeValidatorMaker maker);

// Installs a maker for the lifetime of the object and puts the previous one back.
class ScopedRealRangeValidatorMaker {
 public:
  explicit ScopedRealRangeValidatorMaker(RealRangeValidatorMaker maker)
      : previous_(SetRealRangeValidatorMaker(maker)) {}
  ~ScopedRealRangeValidatorMaker() { SetRealRangeValidatorMaker(previous_); }
  ScopedRealRangeValidatorMaker(const ScopedRealRangeValidatorMaker&) = delete;
  ScopedRealRangeValidatorMaker& operator=(const ScopedRealRangeValidatorMaker&) = delete;

 private:
  RealRangeValidatorMaker previous_;
};

}  // namespace qv::tui
