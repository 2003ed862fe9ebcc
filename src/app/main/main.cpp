// Quelvara: measures minor planets and comets on CCD images.
// Usage: quelvara [--workdir] [/NOSVGA] [/ED] [/MB]
//        quelvara --version | --help
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/quelvara_run.h"
#include "app/working_directory.h"
#include "platform/host/end_signals.h"
#include "platform/screen/sdl_screen.h"
#include "program_version.h"

namespace {

const char* const kHelp =
    "Usage: quelvara [--workdir] [/NOSVGA] [/ED] [/MB]\n"
    "Measures the positions and brightness of minor planets and comets on CCD images and\n"
    "writes the Minor Planet Center's reports. The program works in the current directory:\n"
    "its settings QUELVARA.INI, the report files and temporary files are kept there.\n"
    "  --workdir  work in the working directory of ~/.config/quelvara/quelvara.conf\n"
    "             (WorkingDirectory=..., default ~/Quelvara, created when missing)\n"
    "  /NOSVGA    the standard 640x350 graphics screen with two pages (first argument)\n"
    "  /ED        one more decimal in right ascension and declination of the reports\n"
    "  /MB        the background measured in several boxes\n"
    "  --version  prints the version\n"
    "  --help     prints this text\n";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!arguments.empty() && arguments.front() == "--version") {
    std::printf("quelvara %s\n", kQuelvaraVersion);
    return 0;
  }
  if (!arguments.empty() && arguments.front() == "--help") {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (!arguments.empty() && arguments.front() == "--workdir") {
    arguments.erase(arguments.begin());
    std::string error;
    const std::string home = Environment("HOME");
    if (!qv::EnterWorkingDirectory(
            qv::ConfiguredWorkingDirectory(home, Environment("XDG_CONFIG_HOME")), error)) {
      std::fprintf(stderr, "quelvara: %s\n", error.c_str());
      return 1;
    }
  }
  // From the start on, a kill or a closed terminal ends the program through its exit sequence.
  qv::CatchEndSignals();
  std::string error;
  std::unique_ptr<qv::SdlScreen> screen = qv::SdlScreen::Open("Quelvara", error);
  if (!screen) {
    std::printf("\nNo VGA Graphics Card found.\n\n");
    return 0;
  }
  qv::ScreenScope scope(*screen);
  try {
    return qv::RunQuelvara(arguments);
  } catch (const std::exception& fault) {
    // Only a fault of the program itself gets here; say what it was instead of aborting.
    std::fprintf(stderr, "Quelvara stopped: %s\n", fault.what());
    return 1;
  }
}
