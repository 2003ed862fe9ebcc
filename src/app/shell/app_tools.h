// Small helpers of the application shell that need the screen: a tone and the out-of-memory
// notice.
#pragma once

namespace qv {

// A tone of `Freq` Hz for `Duration` milliseconds.
void Beep(int Freq, int Duration);
// "Not enough memory available to complete operation." in an error box.
void OutOfMemory();

}  // namespace qv
