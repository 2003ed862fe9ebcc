#include "options/user_dialog.h"

#include "core/report_settings.h"
#include "core/settings.h"
#include "options/dialog_fields.h"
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
    std::string* field;
    int maxLength;
    tui::InputLine* line = nullptr;
  };
  Row rows[] = {{"   ~N~ame:", &InitData.Name, kTextLength},
                {" ~S~treet:", &InitData.Street, kTextLength},
                {"   ~C~ity:", &InitData.City, kTextLength},
                {"Co~u~ntry:", &InitData.Country, kTextLength},
                {" ~E~-mail:", &ReportSettings.EMail, static_cast<int>(kEMailLength)},
                {"Ca~t~. code:", &ReportSettings.TextCatalogCode, static_cast<int>(kTextCatalogCodeLength)}};
  int y = 2;
  for (Row& row : rows) {
    row.line = AddSettingInput(dialog, tui::Rect(2, y, 12, y + 1), row.label, tui::Rect(12, y, 37, y + 1),
                               row.maxLength, *row.field);
    y += 2;
  }
  AddOkCancel(dialog, tui::Rect(16, 14, 26, 16), tui::Rect(27, 14, 37, 16));
  if (program->ExecView(dialog) != tui::kCmOK) return;
  for (const Row& row : rows) *row.field = row.line->data();
}

}  // namespace qv
