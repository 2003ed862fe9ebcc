#include "options/user_dialog.h"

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
  tui::Dialog dialog(40, 13, "User");
  struct Row {
    const char* label;
    std::string* field;
    tui::InputLine* line = nullptr;
  };
  Row rows[] = {{"   ~N~ame:", &InitData.Name},
                {" ~S~treet:", &InitData.Street},
                {"   ~C~ity:", &InitData.City},
                {"Co~u~ntry:", &InitData.Country}};
  int y = 2;
  for (Row& row : rows) {
    row.line = AddLabelledInput(dialog, tui::Rect(2, y, 12, y + 1), row.label, tui::Rect(12, y, 37, y + 1),
                                kTextLength, *row.field);
    y += 2;
  }
  AddOkCancel(dialog, tui::Rect(16, 10, 26, 12), tui::Rect(27, 10, 37, 12));
  if (program->ExecView(dialog) != tui::kCmOK) return;
  for (const Row& row : rows) *row.field = row.line->data();
}

}  // namespace qv
