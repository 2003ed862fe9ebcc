/*
 * Starts other programs with fork and exec and waits for them to end. Exit status 127, which the
 * child also gives when exec fails, and death by a signal are both reported as -1. RunProgram
 * feeds its input through a pipe while SIGPIPE is ignored. ProgramOnPath repeats the PATH search
 * of execvp, so callers can check for a tool before they run it.
 */
#include "platform/host/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace qv {

namespace {

// Retries when a signal interrupts the wait. Anything but a normal exit, such as death by a
// signal, gives -1.
int WaitFor(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int RunProgram(const std::vector<std::string>& argv, std::string_view input) {
  if (argv.empty()) return -1;
  int pipeFds[2];
  // O_CLOEXEC closes both pipe ends in the child at exec. The stdin copy that dup2 makes is not
  // close-on-exec, so the program keeps only that.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
  // A child that has gone away must not kill us with SIGPIPE while we write its input.
  struct sigaction ignore{}, previous{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);

  // In the child, stdin becomes the read end. _exit(127) follows a failed exec without running the
  // parent's exit handlers.
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipeFds[0], STDIN_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(pipeFds[0]);
  if (child < 0) {
    ::close(pipeFds[1]);
    ::sigaction(SIGPIPE, &previous, nullptr);
    return -1;
  }
  // The parent closed its read end above, so once the child exits, write fails with EPIPE and the
  // loop stops. A short write goes on from where it stopped, and closing the write end afterwards
  // gives the child end of file.
  std::size_t written = 0;
  while (written < input.size()) {
    const ssize_t n = ::write(pipeFds[1], input.data() + written, input.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  ::close(pipeFds[1]);
  const int status = WaitFor(child);
  ::sigaction(SIGPIPE, &previous, nullptr);
  return status == 127 ? -1 : status;
}

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

// A name containing "/" is checked as a path and not searched for. Otherwise the first executable
// regular file found in the PATH directories, taken in order, gives true.
bool ProgramOnPath(const std::string& name) {
  if (name.empty()) return false;
  if (name.find('/') != std::string::npos) return IsExecutableFile(name);
  // Without PATH, execvp searches the same directories.
  const char* path = std::getenv("PATH");
  const std::string_view directories = path ? path : "/bin:/usr/bin";
  std::size_t start = 0;
  while (start <= directories.size()) {
    std::size_t end = directories.find(':', start);
    if (end == std::string_view::npos) end = directories.size();
    // An empty entry means the current directory.
    std::string directory(directories.substr(start, end - start));
    if (directory.empty()) directory = ".";
    if (IsExecutableFile(directory + "/" + name)) return true;
    start = end + 1;
  }
  return false;
}

// An unset or empty SHELL means /bin/sh. The shell gets no arguments and inherits the program's
// terminal. Exit status 127, or a failed fork, gives -1.
int RunUserShell() {
  const char* shell = std::getenv("SHELL");
  const std::string program = shell && *shell ? shell : "/bin/sh";
  const pid_t child = ::fork();
  if (child == 0) {
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (child < 0) return -1;
  const int status = WaitFor(child);
  return status == 127 ? -1 : status;
}

}  // namespace qv
