/*
 * Thin wrappers that send a tone through the screen and show the out-of-memory notice in an error
 * box.
 */
#include "app/shell/app_tools.h"

#include "platform/screen/screen.h"
#include "platform/textui/message_box.h"
#include "platform/textui/static_text.h"

namespace qv {

void Beep(int Freq, int Duration) { TheScreen().Beep(Freq, Duration); }

void OutOfMemory() { tui::ErrorBox("Not enough memory available to complete operation."); }

}  // namespace qv
