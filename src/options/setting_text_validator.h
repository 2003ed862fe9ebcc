// The check of a text field of the option dialogs: what the settings reader would refuse
// (control characters; in a report code also "|") cannot be stored by OK either, and the
// box names the field.
#pragma once

#include <memory>
#include <string>

#include "core/setting_text.h"
#include "platform/textui/validators.h"

namespace qv {

class SettingTextValidator final : public tui::Validator {
 public:
  SettingTextValidator(std::string fieldName, SettingText kind) : fieldName_(std::move(fieldName)), kind_(kind) {}
  // Typing is free; the field is checked when the dialog closes, so the box can say why.
  bool IsValid(const std::string& text) const override { return IsAcceptableSetting(text, kind_); }
  void Error() const override;

 private:
  std::string fieldName_;
  SettingText kind_;
};

std::unique_ptr<tui::Validator> CheckedText(const std::string& fieldName, SettingText kind = SettingText::kFree);

}  // namespace qv
