/*
 * Runs the Screen base in an SDL2 window. Open creates the window, the renderer and, when it can,
 * an audio device; every later step reads the mode size from the base to scale the picture. Host
 * events pass through Handle, which turns them into key or mouse events on the base's queue.
 * PumpEvents drains them and presents at most once a frame, and WaitForInput blocks until
 * something is queued, an end signal is pending or the cursor blink needs a redraw. Coordinate
 * helpers convert between window points, renderer pixels and mode cells for mouse input, pointer
 * warping and pointer confinement.
 */
#include "platform/screen/sdl_screen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/host/end_signals.h"
#include "platform/screen/key_decoding.h"
#include "platform/screen/keys.h"

namespace qv {
namespace {

constexpr std::uint32_t kFrameMs = 16;       // one display frame at 60 Hz
constexpr std::uint32_t kCursorBlinkMs = 267;  // half period of the text cursor, as on the PC

// Maps one SDL button number to its bit in the mouse button mask; any other button gives 0, and
// Handle drops that event.
std::uint8_t ButtonBit(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return kLeftButton;
    case SDL_BUTTON_RIGHT: return kRightButton;
    case SDL_BUTTON_MIDDLE: return kMiddleButton;
    default: return 0;
  }
}

// Builds the same bits from SDL's mask of held buttons, as given by motion events and
// SDL_GetMouseState.
std::uint8_t ButtonsOf(std::uint32_t sdlState) {
  std::uint8_t buttons = 0;
  if (sdlState & SDL_BUTTON_LMASK) buttons |= kLeftButton;
  if (sdlState & SDL_BUTTON_RMASK) buttons |= kRightButton;
  if (sdlState & SDL_BUTTON_MMASK) buttons |= kMiddleButton;
  return buttons;
}

// Decodes one UTF-8 sequence at text[i], advancing i.
char32_t NextCodePoint(const char* text, std::size_t& i) {
  const auto b = static_cast<unsigned char>(text[i]);
  // The lead byte gives the count of continuation bytes. For "é" (0xC3 0xA9): extra is 1 and cp
  // starts as 0xC3 & 0x1F = 0x03, then becomes 0x03 << 6 | 0x29 = 0xE9. A stray continuation byte
  // has extra 0 and comes back as it is.
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
  ++i;
  while (extra-- > 0 && text[i] != '\0') cp = cp << 6 | (static_cast<unsigned char>(text[i++]) & 0x3F);
  return cp;
}

}  // namespace

// Video and events must start; audio is optional, and without it audio_ stays 0 and Beep only
// waits.
std::unique_ptr<SdlScreen> SdlScreen::Open(const std::string& title, std::string& error) {
  // SDL would turn SIGTERM and SIGINT into a window close, which a modal box ignores: the
  // program's own handlers (end_signals.h) end it from any state instead.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // Built with new because the constructor is private. An early nullptr return destroys it, and
  // its destructor shuts the subsystems down again.
  std::unique_ptr<SdlScreen> screen(new SdlScreen());
  screen->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     kTextPictureWidth, kTextPictureHeight, SDL_WINDOW_RESIZABLE);
  if (screen->window_ != nullptr) {
    screen->renderer_ = SDL_CreateRenderer(screen->window_, -1, 0);
  }
  // Also catches a failed window, since the renderer is only created when the window exists.
  if (screen->renderer_ == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  // Set before Present creates the texture; SDL reads the scale quality when a texture is made, so
  // the picture scales without blurring.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_StartTextInput();
  SDL_ShowCursor(SDL_DISABLE);

  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    SDL_AudioSpec got{};
    // Beep computes its sample count from the obtained rate in got.
    screen->audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (screen->audio_ != 0) {
      screen->audioRate_ = got.freq;
      // Unpaused at once, so queued tones start playing as soon as they are queued.
      SDL_PauseAudioDevice(screen->audio_, 0);
    }
  }
  screen->FitWindowToMode();
  return screen;
}

// Releases in reverse order of creation; the texture belongs to the renderer, so it goes first.
SdlScreen::~SdlScreen() {
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO);
  SDL_Quit();
}

// Text mode always uses the fixed text picture size; graphics modes use their pixel size.
int SdlScreen::ModeWidth() const { return InGraphicsMode() ? width() : kTextPictureWidth; }
int SdlScreen::ModeHeight() const { return InGraphicsMode() ? height() : kTextPictureHeight; }

void SdlScreen::FitWindowToMode() {
  const int w = ModeWidth();
  const int h = ModeHeight();
  // Refits only when the mode size changes, so a size the user chose by resizing lasts until the
  // next mode change.
  if (w == fittedWidth_ && h == fittedHeight_) return;
  fittedWidth_ = w;
  fittedHeight_ = h;
  SDL_Rect usable{0, 0, w, h};
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  // If the display's bounds can't be read, usable becomes the mode size and the factor falls to
  // the minimum of 1.
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = {0, 0, w, h};
  // Leave room for the window frame of the desktop.
  const int factor = std::max(1, std::min((usable.w - 16) / w, (usable.h - 48) / h));
  SDL_SetWindowSize(window_, w * factor, h * factor);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

SDL_Rect SdlScreen::PictureRect() const {
  int ww = 0;
  int wh = 0;
  SDL_GetRendererOutputSize(renderer_, &ww, &wh);
  const int w = ModeWidth();
  const int h = ModeHeight();
  // Largest whole factor in renderer pixels. Example: output 1000x700 with a 320x200 mode gives
  // factor 3, a 960x600 picture at (20, 50).
  const int factor = std::min(ww / w, wh / h);
  if (factor >= 1) return {(ww - w * factor) / 2, (wh - h * factor) / 2, w * factor, h * factor};
  // A window smaller than the mode: shrink, keeping the aspect.
  const double shrink = std::min(static_cast<double>(ww) / w, static_cast<double>(wh) / h);
  const int sw = std::max(1, static_cast<int>(w * shrink));
  const int sh = std::max(1, static_cast<int>(h * shrink));
  return {(ww - sw) / 2, (wh - sh) / 2, sw, sh};
}

void SdlScreen::WindowToMode(int wx, int wy, int& x, int& y) const {
  // Mouse positions come in window points; the renderer may have more pixels (high DPI).
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  if (ww > 0 && wh > 0) {
    // Converts window points to renderer pixels first, because PictureRect is in renderer pixels.
    wx = wx * ow / ww;
    wy = wy * oh / wh;
  }
  const SDL_Rect r = PictureRect();
  // Positions left of or above the picture give negative values, and the floor keeps them
  // negative.
  const int px = static_cast<int>(std::floor(static_cast<double>(wx - r.x) * ModeWidth() / r.w));
  const int py = static_cast<int>(std::floor(static_cast<double>(wy - r.y) * ModeHeight() / r.h));
  // Negative pixels map to -1, because integer division truncates toward zero and would put them
  // in column 0; cells are 8x16 pixels.
  x = InGraphicsMode() ? px : (px < 0 ? -1 : px / 8);
  y = InGraphicsMode() ? py : (py < 0 ? -1 : py / 16);
}

void SdlScreen::ModeToWindow(int x, int y, int& wx, int& wy) const {
  // Aims at the centre of the pixel or cell, so that WindowToMode maps the result back to the same
  // one.
  double px = x + 0.5;
  double py = y + 0.5;
  if (!InGraphicsMode()) {
    px = x * 8 + 4;
    py = y * 16 + 8;
  }
  const SDL_Rect r = PictureRect();
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  wx = static_cast<int>(r.x + px * r.w / ModeWidth());
  wy = static_cast<int>(r.y + py * r.h / ModeHeight());
  if (ow > 0 && oh > 0) {
    // Converts renderer pixels back to window points, the unit that SDL's warp and mouse rect use.
    wx = wx * ww / ow;
    wy = wy * wh / oh;
  }
}

// True in even periods of kCursorBlinkMs since SDL started and false in odd ones.
bool SdlScreen::CursorBlinkPhase() const { return (SDL_GetTicks() / kCursorBlinkMs) % 2 == 0; }

void SdlScreen::Present() {
  FitWindowToMode();
  const bool cursorPhase = CursorBlinkPhase();
  int w = 0;
  int h = 0;
  PictureSize(*this, w, h);
  // Recreates the streaming texture only when the picture size changes, for example after a mode
  // switch.
  if (texture_ == nullptr || textureWidth_ != w || textureHeight_ != h) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
    textureWidth_ = w;
    textureHeight_ = h;
  }
  void* pixels = nullptr;
  int pitchBytes = 0;
  // On a failed lock the fingerprint stays stale, so the next due frame tries again.
  if (texture_ == nullptr || SDL_LockTexture(texture_, nullptr, &pixels, &pitchBytes) != 0) return;
  // The pitch is in bytes; each RGB888 pixel is a 4-byte uint32, so the row stride in pixels is
  // the pitch / 4.
  RenderPicture(*this, cursorPhase, static_cast<std::uint32_t*>(pixels), pitchBytes / 4);
  SDL_UnlockTexture(texture_);
  // Clearing to black paints the borders around the centred picture.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect target = PictureRect();
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
  // The fingerprint and blink phase recorded here let PresentIfFrameDue and WaitForInput tell when
  // a redraw is needed.
  shownFingerprint_ = PictureFingerprint(*this, cursorPhase);
  lastPresent_ = SDL_GetTicks();
  lastShownCursorPhase_ = cursorPhase;
  ++presentCount_;
}

void SdlScreen::PresentIfFrameDue() {
  // Unsigned subtraction stays correct when SDL_GetTicks wraps.
  if (SDL_GetTicks() - lastPresent_ < kFrameMs) return;
  // A loop that only waits (the blink loop's delays) shows the same picture again and again;
  // comparing fingerprints costs a fraction of presenting it.
  if (PictureFingerprint(*this, CursorBlinkPhase()) == shownFingerprint_) {
    // Restarting the frame timer keeps the fingerprint check to once per frame.
    lastPresent_ = SDL_GetTicks();
    return;
  }
  Present();
}

void SdlScreen::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  PresentIfFrameDue();
}

void SdlScreen::WaitForInput() {
  // Presents first, so the picture is current while the loop blocks.
  Present();
  for (;;) {
    SDL_Event event;
    const bool cursorShown = !InGraphicsMode() && cursorShape() != CursorShape::kHidden;
    // Sleeps until the next blink boundary. Example: at 1000 ms, 1000 % 267 = 199, so the timeout
    // is 68 ms, waking at 1068 = 4 × 267.
    const int timeout = cursorShown ? static_cast<int>(kCursorBlinkMs - SDL_GetTicks() % kCursorBlinkMs) : 500;
    if (SDL_WaitEventTimeout(&event, timeout)) {
      bool queued = Handle(event);
      while (SDL_PollEvent(&event)) queued = Handle(event) || queued;
      if (queued) return;
    }
    // Returns on a pending end signal, so the caller can end the program even with nothing queued.
    if (PendingEndSignal() != 0) return;
    if (cursorShown && CursorBlinkPhase() != lastShownCursorPhase_) Present();
  }
}

void SdlScreen::Delay(int ms) {
  // A negative ms counts as 0, which still pumps events once.
  const std::uint32_t end = SDL_GetTicks() + static_cast<std::uint32_t>(std::max(ms, 0));
  for (;;) {
    PumpEvents();
    const auto now = SDL_GetTicks();
    // Signed difference, so the end test survives tick wraparound.
    if (static_cast<std::int32_t>(end - now) <= 0) break;
    // Sleeps at most 5 ms at a time so events and frames keep flowing during long delays.
    SDL_Delay(std::min<std::uint32_t>(end - now, 5));
  }
}

void SdlScreen::Beep(int hz, int ms) {
  if (audio_ != 0 && hz > 0 && ms > 0) {
    // A square wave at a quarter of full volume.
    const int samples = audioRate_ * ms / 1000;
    std::vector<std::int16_t> wave(static_cast<std::size_t>(samples));
    const double halfPeriod = audioRate_ / (2.0 * hz);
    for (int i = 0; i < samples; ++i) {
      wave[i] = static_cast<std::int16_t>((static_cast<int>(i / halfPeriod) % 2) ? -8000 : 8000);
    }
    // Drops any tone still queued, so a new beep replaces the old one instead of following it.
    SDL_ClearQueuedAudio(audio_);
    SDL_QueueAudio(audio_, wave.data(), static_cast<std::uint32_t>(wave.size() * sizeof(std::int16_t)));
  }
  // Waits the full length even without audio, so a program's timing doesn't depend on having a
  // sound device.
  Delay(ms);
}

bool SdlScreen::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // Closing the window types Alt+X, so the program ends through its own route, including any
      // confirmation it asks.
      PushEvent(Event::Key(AltLetterKey('x')));
      return true;
    case SDL_KEYDOWN: {
      lastKeyMods_ = event.key.keysym.mod;
      const auto key = DecodeKeyPress(event.key.keysym.sym, event.key.keysym.mod);
      // Set when the key press was decoded, so the text event SDL sends for the same press is
      // dropped. Cleared otherwise, so plain typing comes through the text event.
      swallowText_ = key.has_value();
      if (!key) return false;
      PushEvent(Event::Key(*key));
      return true;
    }
    case SDL_TEXTINPUT: {
      if (swallowText_) {
        swallowText_ = false;
        return false;
      }
      bool queued = false;
      // Uses the modifiers saved at the key press, not the current state.
      const std::uint16_t mods = lastKeyMods_;
      // One text event may carry several code points, and each typed character is queued in order.
      for (std::size_t i = 0; event.text.text[i] != '\0';) {
        if (auto key = KeyOfTypedCharacter(NextCodePoint(event.text.text, i), mods)) {
          PushEvent(Event::Key(*key));
          queued = true;
        }
      }
      return queued;
    }
    case SDL_MOUSEMOTION: {
      MouseEvent m{MouseAction::kMove, 0, 0, ButtonsOf(event.motion.state), 0, false,
                   ShiftStateOf(SDL_GetModState())};
      WindowToMode(event.motion.x, event.motion.y, m.x, m.y);
      PushEvent(Event::Mouse(m));
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const std::uint8_t changed = ButtonBit(event.button.button);
      // Buttons without a bit are ignored and queue nothing.
      if (changed == 0) return false;
      MouseEvent m{down ? MouseAction::kDown : MouseAction::kUp, 0, 0,
                   ButtonsOf(SDL_GetMouseState(nullptr, nullptr)), changed,
                   down && event.button.clicks >= 2, ShiftStateOf(SDL_GetModState())};
      // The button state of SDL may already be ahead or behind this event; make it agree.
      m.buttons = down ? (m.buttons | changed) : (m.buttons & ~changed);
      WindowToMode(event.button.x, event.button.y, m.x, m.y);
      PushEvent(Event::Mouse(m));
      return true;
    }
    case SDL_WINDOWEVENT:
      // Exposure or a size change moves the picture in the window, so it is redrawn and the
      // pointer confinement is recomputed in the new window coordinates.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        Present();
        MouseLimitsChanged();
      }
      return false;
    default:
      return false;
  }
}

void SdlScreen::PointerMoved() {
  // Warps only while the window has input focus, so the host pointer isn't pulled back while the
  // user works elsewhere.
  if (window_ == nullptr || !(SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS)) return;
  int wx = 0;
  int wy = 0;
  ModeToWindow(mouseX(), mouseY(), wx, wy);
  SDL_WarpMouseInWindow(window_, wx, wy);
}

void SdlScreen::MouseLimitsChanged() {
  if (window_ == nullptr) return;
  const ScreenRect limits = mouseLimits();
  // The limits cover the whole picture when they span cells 0 to columns − 1 in text mode or
  // pixels 0 to width − 1 in graphics.
  const bool whole = limits.x1 == 0 && limits.y1 == 0 &&
                     limits.x2 == (InGraphicsMode() ? width() : kTextColumns) - 1 &&
                     limits.y2 == (InGraphicsMode() ? height() : kTextRows) - 1;
  if (whole) {
    SDL_SetWindowMouseRect(window_, nullptr);
    return;
  }
  // Confine the host's pointer too, so it cannot wander off the area the program allows.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ModeToWindow(limits.x1, limits.y1, x1, y1);
  ModeToWindow(limits.x2, limits.y2, x2, y2);
  // The + 1 makes the corners inclusive; since ModeToWindow aims at centres, the rect runs from
  // the first cell's centre to the last cell's centre.
  const SDL_Rect rect{x1, y1, x2 - x1 + 1, y2 - y1 + 1};
  SDL_SetWindowMouseRect(window_, &rect);
}

void SdlScreen::PointerVisibilityChanged() { SDL_ShowCursor(mouseVisible() ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace qv
