/*
 * Reports a refused option text by its field name and kind, and builds the validator each option
 * dialog attaches to text fields.
 */
#include "options/setting_text_validator.h"

#include "platform/textui/message_box.h"

namespace qv {

void SettingTextValidator::Error() const { tui::ErrorBox(RefusedSettingMessage(fieldName_, kind_)); }

std::unique_ptr<tui::Validator> CheckedText(const std::string& fieldName, SettingText kind) {
  return std::make_unique<SettingTextValidator>(fieldName, kind);
}

}  // namespace qv
