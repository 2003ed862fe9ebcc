/*
 * Drives a Screen from a script. The Queue methods append events, pauses and actions to a deque,
 * and Feed moves them into the screen's event queue whenever the base class polls (PumpEvents) or
 * waits (WaitForInput). Delay and Beep only record what they were asked, so tests take no real
 * time. Polls that bring nothing are counted, so a missing input throws instead of looping
 * forever.
 */
#include "platform/screen/headless_screen.h"

#include "platform/base/cp437.h"
#include "platform/screen/keys.h"
#include "platform/screen/picture.h"

namespace qv {

void HeadlessScreen::QueueKey(KeyEvent key) { script_.emplace_back(Event::Key(key)); }

void HeadlessScreen::QueueText(std::string_view utf8) {
  // One key for each CP437 byte of the converted text.
  for (char c : Utf8ToCp437(utf8)) QueueKey(TypedKey(static_cast<unsigned char>(c)));
}

void HeadlessScreen::QueueMouse(MouseEvent event) { script_.emplace_back(Event::Mouse(event)); }

// Three events: a move, a press with the button held, and a release with no button held. `changed`
// names the button both times.
void HeadlessScreen::QueueClick(int x, int y, std::uint8_t button) {
  QueueMouseMove(x, y);
  QueueMouse(MouseEvent{MouseAction::kDown, x, y, button, button});
  QueueMouse(MouseEvent{MouseAction::kUp, x, y, 0, button});
}

void HeadlessScreen::QueueMouseMove(int x, int y, std::uint8_t buttons) {
  QueueMouse(MouseEvent{MouseAction::kMove, x, y, buttons, 0});
}

void HeadlessScreen::QueueUntilWait() { script_.emplace_back(Pause{}); }

void HeadlessScreen::QueueAction(std::function<void()> action, std::source_location queuedAt) {
  script_.emplace_back(Action{std::move(action), queuedAt});
}

std::vector<std::source_location> HeadlessScreen::UnrunActions() const {
  std::vector<std::source_location> unrun;
  for (const ScriptItem& item : script_)
    if (const auto* action = std::get_if<Action>(&item)) unrun.push_back(action->queuedAt);
  return unrun;
}

// All kTextColumns cells are read, and character 0 becomes a space before the row is turned into
// UTF-8.
std::string HeadlessScreen::TextRow(int row) const {
  std::string cp437;
  for (int column = 0; column < kTextColumns; ++column) {
    const unsigned char c = GetCell(column, row).character;
    cp437.push_back(static_cast<char>(c == 0 ? ' ' : c));
  }
  return Cp437ToUtf8(cp437);
}

std::vector<std::string> HeadlessScreen::TextRows() const {
  std::vector<std::string> rows;
  for (int row = 0; row < kTextRows; ++row) rows.push_back(TextRow(row));
  return rows;
}

int HeadlessScreen::Pixel(int page, int x, int y) const {
  // Pixels are stored row by row, width() per row, so x and y must lie inside the page.
  return PagePixels(page)[static_cast<std::size_t>(y) * width() + x];
}

bool HeadlessScreen::SavePng(const std::string& path) const {
  Picture picture;
  RenderPicture(*this, true, picture);
  return WritePng(picture, path);
}

// Delay polls once, so a program that waits in a Delay loop still gets its scripted input. Each
// such poll also counts towards the idle limit.
void HeadlessScreen::Delay(int ms) {
  delayedMs_ += ms;
  PumpEvents();
}

void HeadlessScreen::Beep(int hz, int ms) { beeps_.push_back({hz, ms}); }

// Any delivery resets the count. Only more than idlePollLimit_ polls in a row with nothing new
// (1,000,000 unless set) throw.
void HeadlessScreen::PumpEvents() {
  if (Feed(false)) {
    idlePolls_ = 0;
  } else if (++idlePolls_ > idlePollLimit_) {
    throw HeadlessInputExhausted(
        "The program keeps polling for input, but the test queued nothing more that it takes");
  }
}

// A wait never blocks: if Feed brings nothing, the test queued too little and this throws.
void HeadlessScreen::WaitForInput() {
  idlePolls_ = 0;
  if (!Feed(true)) {
    throw HeadlessInputExhausted("The program waits for input, but the test queued no more");
  }
}

bool HeadlessScreen::Feed(bool waiting) {
  bool delivered = false;
  while (!script_.empty()) {
    ScriptItem& item = script_.front();
    // A pause stops a poll. A wait passes one pause, and after that the next pause stops it too,
    // because `waiting` is now false.
    if (std::holds_alternative<Pause>(item)) {
      if (!waiting) break;
      waiting = false;  // one wait passes one pause
      script_.pop_front();
      delivered = true;
    } else if (auto* action = std::get_if<Action>(&item)) {
      if (!QueueEmpty()) break;
      auto run = std::move(action->run);
      script_.pop_front();
      run();
      delivered = true;
    } else {
      PushEvent(std::get<Event>(item));
      script_.pop_front();
      delivered = true;
    }
  }
  return delivered;
}

}  // namespace qv
