// The screen of the program: the PC display it was written for, as one window. It holds
//   - the text mode: 80 x 25 cells of {CP437 character, attribute} and a text cursor;
//   - the graphics modes: up to 4 pages of W x H colour indices (0..15), an active page (drawn
//     into) and a visible page (shown), 16 palette registers that pick one of 16 DAC entries,
//     and the DAC entries themselves (6-bit red, green, blue);
//   - one queue of keyboard and mouse events, the mouse pointer, delays and beeps.
// The class keeps all of this state itself; a backend (SdlScreen with a real window,
// HeadlessScreen for tests) only moves events in, pictures out and sounds to the speaker.
//
// Text attribute: background << 4 | foreground, each one of the 16 standard text colours
// (bit 7 selects a bright background, there is no blinking text).
//
// Presentation: the program draws straight into the cells and pages; the backend shows them
// at most once per display frame while the program polls (KeyPressed, PollEvent, Delay) and
// always before it waits for input (WaitEvent, ReadKey), so drawing loops that poll once per
// row stay fast and the user always sees the picture they answer.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/screen/events.h"

namespace qv {

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kColourCount = 16;

struct TextCell {
  unsigned char character = ' ';
  std::uint8_t attribute = 0x07;  // light grey on black
  bool operator==(const TextCell&) const = default;
};

enum class CursorShape : std::uint8_t { kHidden, kUnderline, kBlock };

// The graphics modes of the two drivers: the standard VGA driver has one mode with 2 pages,
// the SVGA driver three sizes with 4 pages each.
enum class GraphicsMode : std::uint8_t { kVga640x350, kSvga640x350, kSvga800x600, kSvga1280x1024 };

struct ModeGeometry {
  int width;
  int height;
  int pages;
};
ModeGeometry GeometryOf(GraphicsMode mode);

// A DAC entry: red, green and blue, each 0..63.
struct DacColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const DacColour&) const = default;
};

// 8-bit red, green, blue as the window shows them.
struct RgbColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const RgbColour&) const = default;
};

// The 16 standard colours (black, blue, green, cyan, red, magenta, brown, light grey, dark
// grey, light blue ... white) as DAC entries; the text mode always uses them, and every switch
// into a graphics mode loads them into the DAC.
DacColour StandardColour(int index);
RgbColour DacToRgb(DacColour colour);

// An inclusive rectangle in the coordinates of the current mode.
struct ScreenRect {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
};

class Screen {
 public:
  Screen();
  virtual ~Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // ---- Modes ------------------------------------------------------------------------------
  // Shows the text cells again (they keep what was drawn before the graphics mode). The mouse
  // then reports cells, its limits become the whole text screen and it stands in the centre.
  void EnterTextMode();
  // Switches to `mode`: every page cleared to colour 0, active and visible page 0, palette
  // registers i -> i, the DAC loaded with the standard colours, mouse limited to the whole
  // screen, standing in its centre and hidden (as after a mouse driver reset). Called each
  // time the program goes to the graphics screen.
  void EnterGraphicsMode(GraphicsMode mode);
  bool InGraphicsMode() const { return inGraphics_; }
  // The mode of the last EnterGraphicsMode (kVga640x350 before the first).
  GraphicsMode graphicsMode() const { return mode_; }
  ModeGeometry geometry() const { return geometry_; }
  int width() const { return geometry_.width; }    // of the graphics mode, in pixels
  int height() const { return geometry_.height; }
  // Changes with every EnterGraphicsMode (the pages are new then), so that a drawing library
  // may keep pointers into the pages between calls.
  std::uint32_t modeSerial() const { return modeSerial_; }

  // ---- Text cells (columns 0..79, rows 0..24; positions outside are ignored / read blank) -
  TextCell GetCell(int column, int row) const;
  void PutCell(int column, int row, TextCell cell);
  // Where the blinking text cursor stands, and its shape (kHidden: no cursor).
  void SetTextCursor(int column, int row, CursorShape shape);
  int cursorColumn() const { return cursorColumn_; }
  int cursorRow() const { return cursorRow_; }
  CursorShape cursorShape() const { return cursorShape_; }

  // ---- Graphics pages ---------------------------------------------------------------------
  // The colour indices of a page of the current mode, row by row (width() x height() bytes).
  // The graphics library draws into these; `page` must be below geometry().pages.
  std::uint8_t* PagePixels(int page);
  const std::uint8_t* PagePixels(int page) const;
  // The page drawn into and the page shown; values outside the mode's pages are ignored.
  void SetActivePage(int page);
  void SetVisiblePage(int page);
  int activePage() const { return activePage_; }
  int visiblePage() const { return visiblePage_; }

  // ---- Palette ----------------------------------------------------------------------------
  // Palette register `index` (0..15) shows DAC entry `dacEntry` (0..15).
  void SetPaletteRegister(int index, int dacEntry);
  int paletteRegister(int index) const;
  void SetDacEntry(int entry, DacColour colour);  // entry 0..15, components limited to 0..63
  DacColour dacEntry(int entry) const;
  // The colour a pixel of colour index `index` shows now.
  RgbColour ShownColour(int index) const;

  // ---- Events -----------------------------------------------------------------------------
  // Each of these throws EndSignalled (platform/base/program_end.h) once a signal asked the
  // program to end (platform/host/end_signals.h): every wait for the user and every poll of a
  // long computation is then a place where the program ends cleanly.
  // The next event if one is waiting (no wait). Keeps the window alive.
  std::optional<Event> PollEvent();
  // The next event; presents the picture and waits until there is one.
  Event WaitEvent();
  // True when a key event is waiting (mouse events before it do not count). Keeps the window
  // alive.
  bool KeyPressed();
  // The next key event, waiting for it; mouse events stay in the queue for PollEvent.
  KeyEvent ReadKey();
  // Waits `ms` milliseconds while keeping the window alive.
  virtual void Delay(int ms) = 0;
  // A tone of `hz` for `ms` milliseconds (returns after it); silent without audio.
  virtual void Beep(int hz, int ms) = 0;

  // ---- Mouse ------------------------------------------------------------------------------
  // Position and buttons after the last mouse event taken from the queue (or MoveMouse).
  int mouseX() const { return mouseX_; }
  int mouseY() const { return mouseY_; }
  std::uint8_t mouseButtons() const { return mouseButtons_; }
  // Keeps the reported position within `limits` (corners included); moves it inside if needed.
  void SetMouseLimits(ScreenRect limits);
  ScreenRect mouseLimits() const { return mouseLimits_; }
  // Moves the pointer to (x, y) in the current mode's coordinates (limited).
  void MoveMouse(int x, int y);
  // The pointer is shown when every HideMouse has been matched by a ShowMouse (as with the PC
  // mouse driver, so that a routine may hide it around its drawing inside a caller that hid it
  // too). It starts hidden, and every mode switch hides it again (a mouse driver reset).
  void ShowMouse();
  void HideMouse();
  bool mouseVisible() const { return mouseHideLevel_ == 0; }

 protected:
  // ---- What a backend supplies ------------------------------------------------------------
  // Called by every poll (PollEvent, KeyPressed, Delay): take the host's pending input into
  // the queue (PushEvent) and show the picture if a display frame has passed. Must not block.
  virtual void PumpEvents() = 0;
  // Called when the program waits and what it waits for is not in the queue: show the picture
  // now, then block until more input arrives and push it. HeadlessScreen throws here when its
  // script is used up.
  virtual void WaitForInput() = 0;
  // Called after the program moved the pointer (MoveMouse, a mode switch, limits that left it
  // outside), with the position already limited; the backend moves the host's pointer there.
  virtual void PointerMoved() {}
  // Called after the limits changed (SetMouseLimits, a mode switch); the backend may confine
  // the host's pointer to them.
  virtual void MouseLimitsChanged() {}
  // Called when the pointer is shown or hidden by the program.
  virtual void PointerVisibilityChanged() {}

  // Appends an event; a mouse event's position is limited first and a move directly after
  // another move replaces it (so a busy drawing loop does not pile up moves).
  void PushEvent(Event event);
  bool QueueEmpty() const { return queue_.empty(); }

 private:
  void StopIfEndSignalled();
  void ResetPages();
  void ResetPalette();
  Event TakeEvent(std::deque<Event>::iterator it);
  void ClampToLimits(int& x, int& y) const;
  ScreenRect WholeScreen() const;
  void ResetMouseForMode();

  bool inGraphics_ = false;
  GraphicsMode mode_ = GraphicsMode::kVga640x350;
  ModeGeometry geometry_ = GeometryOf(GraphicsMode::kVga640x350);
  std::uint32_t modeSerial_ = 0;
  std::vector<TextCell> cells_;
  int cursorColumn_ = 0;
  int cursorRow_ = 0;
  CursorShape cursorShape_ = CursorShape::kHidden;
  std::vector<std::vector<std::uint8_t>> pages_;
  int activePage_ = 0;
  int visiblePage_ = 0;
  std::uint8_t paletteRegisters_[kColourCount];
  DacColour dac_[kColourCount];
  std::deque<Event> queue_;
  int mouseX_ = 0;
  int mouseY_ = 0;
  std::uint8_t mouseButtons_ = 0;
  ScreenRect mouseLimits_{0, 0, kTextColumns - 1, kTextRows - 1};
  int mouseHideLevel_ = -1;  // 0: shown; below 0: hidden that many times
};

// "The screen" of the program: the text framework, the graphics library and the commands all
// draw on the one installed here. main installs the SdlScreen at start-up; tests install a
// HeadlessScreen (ScreenScope). Calling TheScreen() with none installed is a programming
// error and aborts.
Screen& TheScreen();
bool ScreenInstalled();
void InstallScreen(Screen* screen);

// Installs a screen for the lifetime of the scope and puts the previous one back after.
class ScreenScope {
 public:
  explicit ScreenScope(Screen& screen);
  ~ScreenScope();
  ScreenScope(const ScreenScope&) = delete;
  ScreenScope& operator=(const ScreenScope&) = delete;

 private:
  Screen* previous_;
};

}  // namespace qv
