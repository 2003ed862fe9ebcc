#include "platform/host/end_signals.h"

#include <signal.h>

#include <initializer_list>

namespace qv {

namespace {

volatile sig_atomic_t pendingSignal = 0;

void NoteEndSignal(int signal) { pendingSignal = signal; }

}  // namespace

void CatchEndSignals() {
  struct sigaction action {};
  action.sa_handler = NoteEndSignal;
  sigemptyset(&action.sa_mask);
  // A file read or written when the signal comes goes on: the program notices at its next
  // poll, and its waits for input look at least twice a second.
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

int PendingEndSignal() { return pendingSignal; }

int TakeEndSignal() {
  const int signal = pendingSignal;
  pendingSignal = 0;
  return signal;
}

}  // namespace qv
