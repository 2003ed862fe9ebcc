// Small helpers of the application shell that need the screen: a tone, the error and
// warning boxes and the out-of-memory notice.
#pragma once

#include <string>

namespace qv {

// A tone of `Freq` Hz for `Duration` milliseconds.
void Beep(int Freq, int Duration);
// An error box with an OK button; every line of `text` (lines broken by CR) centred.
void ErrorBox(const std::string& text);
// A warning box with an OK button; every line of `text` (lines broken by CR) centred.
void WarningBox(const std::string& text);
// "Not enough memory available to complete operation." in an error box.
void OutOfMemory();

}  // namespace qv
