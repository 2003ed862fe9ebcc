// The one path by which a command ends the whole program (an orbit equation that does not
// converge, a missing region table, a star file that cannot be written ...). The routine that
// finds the condition calls EndProgram; main catches ProgramEnd, shows the message, runs the
// exit sequence and exits with the code. Tests catch it like any exception.
#pragma once

#include <stdexcept>
#include <string>

namespace qv {

class ProgramEnd : public std::runtime_error {
 public:
  ProgramEnd(const std::string& message, int exitCode)
      : std::runtime_error(message), exitCode_(exitCode) {}
  int exitCode() const { return exitCode_; }

 private:
  int exitCode_;
};

[[noreturn]] inline void EndProgram(const std::string& message, int exitCode = 0) {
  throw ProgramEnd(message, exitCode);
}

// Thrown where the program polls or waits for input after the session asked it to end by a
// signal (SIGTERM, SIGHUP, SIGINT). Not a std::exception, so that nothing that handles faults
// takes it: it goes up to main's exit sequence, which then saves and cleans up without asking.
struct EndSignalled {
  int signal = 0;
};

}  // namespace qv
