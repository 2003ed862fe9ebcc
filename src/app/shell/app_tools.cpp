#include "app/shell/app_tools.h"

#include "platform/screen/screen.h"
#include "platform/textui/message_box.h"
#include "platform/textui/static_text.h"

namespace qv {

void Beep(int Freq, int Duration) { TheScreen().Beep(Freq, Duration); }

void ErrorBox(const std::string& text) {
  tui::MessageBox(std::string(1, tui::kCentreText) + text, tui::kMessageError | tui::kButtonOK);
}

void WarningBox(const std::string& text) {
  tui::MessageBox(std::string(1, tui::kCentreText) + text, tui::kMessageWarning | tui::kButtonOK);
}

void OutOfMemory() { ErrorBox("Not enough memory available to complete operation."); }

}  // namespace qv
