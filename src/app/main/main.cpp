// Quelvara: measures minor planets and comets on CCD images.
// Usage: quelvara [/NOSVGA] [/ED] [/MB]
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/quelvara_run.h"
#include "platform/host/end_signals.h"
#include "platform/screen/sdl_screen.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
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
