// The switch between the text desktop and the graphics screen, and the graphics driver and
// mode the program uses there. The graphics screen is entered by the commands that show an
// image or a chart and left when the picture ends; while it is shown, the text desktop is
// suspended and the commands read the keyboard and mouse themselves.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/shared_types.h"

namespace qv {

// Driver numbers: the EGA/VGA driver answers to 3 (EGA) and 9 (VGA), the 16-colour SVGA
// driver to the number it is installed under.
inline constexpr int EGA = 3;
inline constexpr int VGA = 9;
inline constexpr int SVGA16 = 11;

// The program always draws with GraphColors colours; the palette has GraphShades grey
// levels (both in core/shared_types.h, which the measurement table shares).

// The driver the program uses: the standard VGA driver when started with /NOSVGA, else SVGA.
int GraphDriverFor(bool noSVGA);
// The mode for the settings field HiRes: the VGA driver's only mode (640 x 350, 2 pages)
// with /NOSVGA; otherwise 2 gives SVGA mode 6 (1280 x 1024), 1 mode 4 (800 x 600) and any
// other value mode 2 (640 x 350).
int GraphModeFor(std::uint8_t hiRes, bool noSVGA);

// What the text desktop does around the graphics screen. `suspend` runs before the graphics
// screen is entered (the desktop stops drawing and taking events); `resume` runs after the
// text screen is back and must restart the desktop and redraw it whole. The application
// installs the text framework's pair; without one nothing happens.
struct DesktopHooks {
  std::function<void()> suspend;
  std::function<void()> resume;
};
// Installs `hooks` and returns the ones they replace.
DesktopHooks SetDesktopHooks(DesktopHooks hooks);

// Registers the driver numbered `driver` (EGA or VGA: the EGA/VGA driver; SVGA16: the SVGA
// driver) and the small stroked font, and makes `driver` and `mode` the current ones. False,
// with nothing changed, for any other driver number. GraphExtent follows the mode.
bool GraphAppInit(int driver, int mode);
// Stops graphics if it is shown and forgets driver and mode.
void GraphAppDone();

// Enters the graphics screen in the current mode unless it is shown already: the desktop is
// suspended, the mode set (all pages cleared, the standard colours, the mouse reset and
// hidden) and GraphExtent updated. False, with the desktop restored, when the driver cannot
// set the mode.
bool GraphicsStart();
// Back to the text screen if graphics is shown; the desktop, if it was suspended, resumes
// and is redrawn.
void GraphicsStop();
bool GraphicsActive();

// Makes `mode` the current mode. While the text desktop is shown, GraphExtent takes the
// new mode's size at once, so that the binning can be worked out before the next picture.
void ChangeGraphMode(int mode);
int CurrentGraphDriver();
int CurrentGraphMode();

// Writes `s` in the small stroked font at size 4, horizontally, with the current
// justification and colour at (x, y - 2).
void OutTxtXY(int x, int y, const std::string& s);
// The width in pixels of `s` written by OutTxtXY (leaves that text style set).
int OutTxtWidth(const std::string& s);

}  // namespace qv
