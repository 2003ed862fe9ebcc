/*
 * Keeps the driver, the mode, the on/off flag and the desktop hooks in one file-level state that
 * every function here shares. GraphAppInit picks a driver and mode. GraphicsStart suspends the
 * text desktop through the hooks and sets the mode, and GraphicsStop returns to text mode and
 * resumes the desktop. While graphics is off, GraphExtent comes from the library's geometry of the
 * mode; once it is on, it comes from the live screen.
 */
#include "graphics/graph_app.h"

#include <optional>

#include "graphics/screen_extent.h"
#include "platform/graph/graph.h"

namespace qv {

namespace {

struct GraphAppState {
  int driver = 0;  // 0: none registered
  int mode = 0;
  bool active = false;
  bool desktopSuspended = false;
  DesktopHooks hooks;
};

// GraphAppDone resets the driver and mode here but leaves the installed hooks in place.
GraphAppState state;

// The program's one text style on the graphics screen.
void UseOutTxtStyle() { graph::SetTextStyle(graph::Font::kSmall, graph::Direction::kHorizontal, 4); }

std::optional<graph::Driver> LibraryDriver(int driver) {
  switch (driver) {
    case EGA:
    case VGA: return graph::Driver::kVga;
    case SVGA16: return graph::Driver::kSvga16;
    default: return std::nullopt;
  }
}

// GraphExtent takes the size of `mode` of the current driver, when the driver has it.
void TakeExtentOfMode(int mode) {
  const std::optional<graph::Driver> driver = LibraryDriver(state.driver);
  if (!driver) return;
  if (const auto geometry = graph::GeometryOfMode(*driver, mode)) {
    // The extent holds the largest coordinates, so a 640 x 350 mode gives 639, 349.
    GraphExtent = {geometry->width - 1, geometry->height - 1};
  }
}

}  // namespace

int GraphDriverFor(bool noSVGA) { return noSVGA ? VGA : SVGA16; }

int GraphModeFor(std::uint8_t hiRes, bool noSVGA) {
  if (noSVGA) return graph::kVgaMode;
  switch (hiRes) {
    case 2: return graph::kSvgaMode1280x1024;
    case 1: return graph::kSvgaMode800x600;
    default: return graph::kSvgaMode640x350;
  }
}

DesktopHooks SetDesktopHooks(DesktopHooks hooks) {
  DesktopHooks previous = std::move(state.hooks);
  state.hooks = std::move(hooks);
  return previous;
}

bool GraphAppInit(int driver, int mode) {
  if (!LibraryDriver(driver)) return false;
  state.driver = driver;
  state.mode = mode;
  TakeExtentOfMode(mode);
  return true;
}

void GraphAppDone() {
  if (state.active) GraphicsStop();
  state.driver = 0;
  state.mode = 0;
}

bool GraphicsStart() {
  if (state.active) return true;
  // The flag is set before the driver is tried, so a failed start still finds it in GraphicsStop
  // and resumes the desktop.
  if (!state.desktopSuspended) {
    state.desktopSuspended = true;
    if (state.hooks.suspend) state.hooks.suspend();
  }
  const std::optional<graph::Driver> driver = LibraryDriver(state.driver);
  if (!driver || graph::Init(*driver, state.mode) != graph::Result::kOk) {
    GraphicsStop();
    return false;
  }
  state.active = true;
  GraphExtent = {graph::MaxX(), graph::MaxY()};
  return true;
}

void GraphicsStop() {
  if (state.active) graph::RestoreTextMode();
  state.active = false;
  // Only a desktop that was suspended is resumed: a failed start comes here too.
  if (state.desktopSuspended) {
    state.desktopSuspended = false;
    if (state.hooks.resume) state.hooks.resume();
  }
}

bool GraphicsActive() { return state.active; }

// An unchanged mode is ignored. While graphics is shown, only the number changes; the next
// GraphicsStart uses it, and GraphExtent keeps the live screen's size until then.
void ChangeGraphMode(int mode) {
  if (mode == state.mode) return;
  state.mode = mode;
  if (!state.active) TakeExtentOfMode(mode);
}

int CurrentGraphDriver() { return state.driver; }
int CurrentGraphMode() { return state.mode; }

void OutTxtXY(int x, int y, const std::string& s) {
  UseOutTxtStyle();
  graph::OutTextXY(x, y - 2, s);
}

int OutTxtWidth(const std::string& s) {
  UseOutTxtStyle();
  return graph::TextWidth(s);
}

}  // namespace qv
