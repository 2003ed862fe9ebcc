// The signals by which the session ends the program from outside: SIGTERM (a plain kill, a
// shutdown), SIGHUP (the terminal closed) and SIGINT (Ctrl+C in the terminal). The handler
// only notes the signal; the screen acts on it the next time the program polls or waits for
// input, where unwinding to the exit sequence is safe.
#pragma once

namespace qv {

// Installs the handlers (again after a test raised a signal; harmless when called twice).
void CatchEndSignals();
// The signal that asked the program to end and has not been acted on yet, or 0.
int PendingEndSignal();
// The pending signal, which counts as acted on from now on; 0 when none is pending.
int TakeEndSignal();

}  // namespace qv
