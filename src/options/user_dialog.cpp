#include "options/user_dialog.h"

#include "core/report_settings.h"
#include "core/settings.h"
#include "options/dialog_fields.h"
#include "options/setting_text_validator.h"
#include "platform/textui/program.h"

namespace qv {

namespace {

constexpr int kTextLength = 40;

}  // namespace

void DoSetUser() {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return;
  // Beside the address: the e-mail address the Minor Planet Center acknowledges to, and the
  // code the reports give an own text catalogue (kept in the second settings file).
  tui::Dialog dialog(40, 17, "User");
  struct Row {
    const char* label;
    const char* fieldName;  // as the box names it when the text is refused
    std::string* field;
    int maxLength;
    SettingText kind = SettingText::kFree;
    tui::InputLine* line = nullptr;
  };
  Row rows[] = {{"   ~N~ame:", "The name", &InitData.Name, kTextLength},
                {" ~S~treet:", "The street", &InitData.Street, kTextLength},
                {"   ~C~ity:", "The city", &InitData.City, kTextLength},
                {"Co~u~ntry:", "The country", &InitData.Country, kTextLength},
                {" ~E~-mail:", "The e-mail address", &ReportSettings.EMail, static_cast<int>(kEMailLength)},
                {"Ca~t~. code:", "The catalogue code", &ReportSettings.TextCatalogCode,
                 static_cast<int>(kTextCatalogCodeLength), SettingText::kReportCode}};
  int y = 2;
  for (Row& row : rows) {
    row.line = AddSettingInput(dialog, tui::Rect(2, y, 12, y + 1), row.label, tui::Rect(12, y, 37, y + 1),
                               row.maxLength, *row.field, CheckedText(row.fieldName, row.kind));
    y += 2;
  }
  AddOkCancel(dialog, tui::Rect(16, 14, 26, 16), tui::Rect(27, 14, 37, 16));
  if (program->ExecView(dialog) != tui::kCmOK) return;
  for (const Row& row : rows) *row.field = row.line->data();
}

}  // namespace qv
