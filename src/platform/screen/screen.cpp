/*
 * Keeps the emulated display's state and its event queue, leaving the host side to a backend
 * subclass. A mode switch rebuilds, in order, the geometry and pages, the palette, and then the
 * mouse limits and position, because the mouse limits are taken from the geometry; that last step
 * calls the backend's pointer hooks. Events enter through PushEvent, which limits mouse positions
 * and merges consecutive moves. They leave through TakeEvent, which copies a mouse event's
 * position and buttons into the mouse state, so that state follows what the program has read, not
 * what is queued. A global pointer holds the installed screen, which ScreenScope swaps for one
 * scope.
 */
#include "platform/screen/screen.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/program_end.h"
#include "platform/host/end_signals.h"

namespace qv {
namespace {

// The 16 standard colours of the PC in 6-bit DAC units (0x55 = 21, 0xAA = 42, 0xFF = 63).
constexpr DacColour kStandardColours[kColourCount] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

// Larger values become 63, the top of the 6-bit DAC range.
std::uint8_t Limit63(std::uint8_t v) { return std::min<std::uint8_t>(v, 63); }

}  // namespace

ModeGeometry GeometryOf(GraphicsMode mode) {
  switch (mode) {
    case GraphicsMode::kVga640x350: return {640, 350, 2};
    case GraphicsMode::kSvga640x350: return {640, 350, 4};
    case GraphicsMode::kSvga800x600: return {800, 600, 4};
    case GraphicsMode::kSvga1280x1024: return {1280, 1024, 4};
  }
  // Reached only for a value outside the enumerators; it falls back to the VGA geometry.
  return {640, 350, 2};
}

DacColour StandardColour(int index) { return kStandardColours[index & 15]; }

RgbColour DacToRgb(DacColour c) {
  // Rounds to nearest: 21 gives 85, 42 gives 170, 63 gives 255.
  auto scale = [](std::uint8_t v) { return static_cast<std::uint8_t>((Limit63(v) * 255 + 31) / 63); };
  return {scale(c.red), scale(c.green), scale(c.blue)};
}

// The cells start as default TextCells, and ResetPages builds the default mode's pages.
Screen::Screen() : cells_(kTextColumns * kTextRows) {
  ResetPages();
  ResetPalette();
}

void Screen::ResetPages() {
  geometry_ = GeometryOf(mode_);
  // Fresh page buffers replace the old ones below, so pointers into the old pages go stale; the
  // new serial tells holders of such pointers.
  ++modeSerial_;
  const ModeGeometry g = geometry_;
  pages_.assign(g.pages, std::vector<std::uint8_t>(static_cast<std::size_t>(g.width) * g.height, 0));
  activePage_ = 0;
  visiblePage_ = 0;
}

void Screen::ResetPalette() {
  for (int i = 0; i < kColourCount; ++i) {
    paletteRegisters_[i] = static_cast<std::uint8_t>(i);
    dac_[i] = kStandardColours[i];
  }
}

void Screen::EnterTextMode() {
  inGraphics_ = false;
  // The cells and pages are kept; the mouse reset runs after inGraphics_ is cleared, so
  // WholeScreen returns cell coordinates.
  ResetMouseForMode();
}

void Screen::ResetMouseForMode() {
  mouseLimits_ = WholeScreen();
  // Text mode centres at (40, 12), a 640 x 350 mode at (320, 175).
  mouseX_ = (mouseLimits_.x2 + 1) / 2;
  mouseY_ = (mouseLimits_.y2 + 1) / 2;
  mouseButtons_ = 0;
  // -1 means hidden once: a single ShowMouse makes the pointer visible.
  mouseHideLevel_ = -1;
  PointerVisibilityChanged();
  MouseLimitsChanged();
  PointerMoved();
}

void Screen::EnterGraphicsMode(GraphicsMode mode) {
  mode_ = mode;
  inGraphics_ = true;
  // ResetPages must run before ResetMouseForMode, whose limits come from the new width and height.
  ResetPages();
  ResetPalette();
  ResetMouseForMode();
}

TextCell Screen::GetCell(int column, int row) const {
  // A position outside the grid reads as a default cell: a space, light grey on black.
  if (column < 0 || column >= kTextColumns || row < 0 || row >= kTextRows) return TextCell{};
  return cells_[row * kTextColumns + column];
}

void Screen::PutCell(int column, int row, TextCell cell) {
  if (column < 0 || column >= kTextColumns || row < 0 || row >= kTextRows) return;
  cells_[row * kTextColumns + column] = cell;
}

void Screen::SetTextCursor(int column, int row, CursorShape shape) {
  cursorColumn_ = column;
  cursorRow_ = row;
  cursorShape_ = shape;
}

// vector::at throws std::out_of_range for a page outside the mode.
std::uint8_t* Screen::PagePixels(int page) { return pages_.at(page).data(); }

const std::uint8_t* Screen::PagePixels(int page) const { return pages_.at(page).data(); }

void Screen::SetActivePage(int page) {
  if (page >= 0 && page < geometry().pages) activePage_ = page;
}

void Screen::SetVisiblePage(int page) {
  if (page >= 0 && page < geometry().pages) visiblePage_ = page;
}

void Screen::SetPaletteRegister(int index, int dacEntry) {
  if (index < 0 || index >= kColourCount) return;
  // The DAC entry is masked, not checked: 18 selects entry 2.
  paletteRegisters_[index] = static_cast<std::uint8_t>(dacEntry & 15);
}

int Screen::paletteRegister(int index) const { return paletteRegisters_[index & 15]; }

void Screen::SetDacEntry(int entry, DacColour colour) {
  if (entry < 0 || entry >= kColourCount) return;
  // Each component is limited: a red of 100 is stored as 63.
  dac_[entry] = {Limit63(colour.red), Limit63(colour.green), Limit63(colour.blue)};
}

DacColour Screen::dacEntry(int entry) const { return dac_[entry & 15]; }

RgbColour Screen::ShownColour(int index) const {
  // Colour index, then palette register, then DAC entry, then 8-bit RGB.
  return DacToRgb(dac_[paletteRegisters_[index & 15]]);
}

void Screen::StopIfEndSignalled() {
  // A nonzero signal number ends the program by exception from any poll or wait.
  if (const int signal = TakeEndSignal()) throw EndSignalled{signal};
}

std::optional<Event> Screen::PollEvent() {
  PumpEvents();
  StopIfEndSignalled();
  if (queue_.empty()) return std::nullopt;
  return TakeEvent(queue_.begin());
}

Event Screen::WaitEvent() {
  PumpEvents();
  StopIfEndSignalled();
  // The signal is checked after every return from WaitForInput, so it ends the wait even while the
  // queue stays empty.
  while (queue_.empty()) {
    WaitForInput();
    StopIfEndSignalled();
  }
  return TakeEvent(queue_.begin());
}

bool Screen::KeyPressed() {
  PumpEvents();
  StopIfEndSignalled();
  // Any key anywhere in the queue counts, even behind mouse events.
  return std::any_of(queue_.begin(), queue_.end(), [](const Event& e) { return e.IsKey(); });
}

KeyEvent Screen::ReadKey() {
  PumpEvents();
  for (;;) {
    StopIfEndSignalled();
    // Takes the first key event and leaves the mouse events before it queued in order.
    auto it = std::find_if(queue_.begin(), queue_.end(), [](const Event& e) { return e.IsKey(); });
    if (it != queue_.end()) return TakeEvent(it).key;
    WaitForInput();
  }
}

void Screen::SetMouseLimits(ScreenRect limits) {
  const ScreenRect whole = WholeScreen();
  // Reversed corners are swapped, then each is clamped to the screen: {700, 10, -5, 20} in 640 x
  // 350 becomes {0, 10, 639, 20}.
  if (limits.x1 > limits.x2) std::swap(limits.x1, limits.x2);
  if (limits.y1 > limits.y2) std::swap(limits.y1, limits.y2);
  mouseLimits_ = {std::clamp(limits.x1, whole.x1, whole.x2), std::clamp(limits.y1, whole.y1, whole.y2),
                  std::clamp(limits.x2, whole.x1, whole.x2), std::clamp(limits.y2, whole.y1, whole.y2)};
  MouseLimitsChanged();
  const int oldX = mouseX_;
  const int oldY = mouseY_;
  ClampToLimits(mouseX_, mouseY_);
  // PointerMoved fires only when the clamp actually moved the position.
  if (mouseX_ != oldX || mouseY_ != oldY) PointerMoved();
}

void Screen::MoveMouse(int x, int y) {
  ClampToLimits(x, y);
  mouseX_ = x;
  mouseY_ = y;
  PointerMoved();
}

void Screen::ShowMouse() {
  // The level never rises above 0, so surplus ShowMouse calls do not demand extra HideMouse calls
  // to hide the pointer.
  if (mouseHideLevel_ < 0) ++mouseHideLevel_;
  PointerVisibilityChanged();
}

void Screen::HideMouse() {
  --mouseHideLevel_;
  PointerVisibilityChanged();
}

void Screen::PushEvent(Event event) {
  if (event.IsMouse()) {
    ClampToLimits(event.mouse.x, event.mouse.y);
    // Only a move directly after another move is merged; a button event between them keeps both
    // moves.
    if (event.mouse.action == MouseAction::kMove && !queue_.empty() && queue_.back().IsMouse() &&
        queue_.back().mouse.action == MouseAction::kMove) {
      queue_.back() = event;
      return;
    }
  }
  queue_.push_back(event);
}

Event Screen::TakeEvent(std::deque<Event>::iterator it) {
  Event event = *it;
  queue_.erase(it);
  if (event.IsMouse()) {
    // The limits may have changed since the event was queued.
    ClampToLimits(event.mouse.x, event.mouse.y);
    // The mouse state changes only when the program takes the event, not when it is queued.
    mouseX_ = event.mouse.x;
    mouseY_ = event.mouse.y;
    mouseButtons_ = event.mouse.buttons;
  }
  return event;
}

void Screen::ClampToLimits(int& x, int& y) const {
  x = std::clamp(x, mouseLimits_.x1, mouseLimits_.x2);
  y = std::clamp(y, mouseLimits_.y1, mouseLimits_.y2);
}

ScreenRect Screen::WholeScreen() const {
  // Text limits are in cells, graphics limits in pixels.
  if (!inGraphics_) return {0, 0, kTextColumns - 1, kTextRows - 1};
  return {0, 0, width() - 1, height() - 1};
}

// ---- The installed screen ----------------------------------------------------------------

namespace {
Screen* installed = nullptr;
}

Screen& TheScreen() {
  // With no screen installed this aborts at once instead of dereferencing null.
  if (installed == nullptr) std::abort();
  return *installed;
}

bool ScreenInstalled() { return installed != nullptr; }

void InstallScreen(Screen* screen) { installed = screen; }

// Saves the previous pointer and restores it on destruction, so nested scopes unwind in reverse
// order.
ScreenScope::ScreenScope(Screen& screen) : previous_(installed) { installed = &screen; }

ScreenScope::~ScreenScope() { installed = previous_; }

}  // namespace qv
