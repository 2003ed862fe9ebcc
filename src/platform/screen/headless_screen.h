// The screen without a window, for tests. A test queues the input a person would give (keys,
// text, clicks, and actions that look at the screen at a given moment), runs the code, and then
// reads the text cells as UTF-8 rows, the pixels of any page, the beeps, or a PNG of what is
// shown.
//
// Input is type-ahead: whenever the program polls or waits, every queued event up to the next
// pause or action is delivered. QueueUntilWait() adds a pause: the events after it arrive only
// once the program waits for input (ReadKey, WaitEvent), not while it merely polls (so a drawing
// loop that polls Esc once per row does not eat a key meant for after the drawing). An action
// runs once the program has taken every event queued before it and asks for more; one still
// queued when the run is over never ran, and UnrunActions names it by where it was queued.
//
// A forgotten key fails the test instead of hanging it: when the program waits with the script
// used up, or polls a very long time without anything new arriving, HeadlessInputExhausted is
// thrown.
#pragma once

#include <deque>
#include <functional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/screen/screen.h"

namespace qv {

class HeadlessInputExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BeepRecord {
  int hz = 0;
  int ms = 0;
  bool operator==(const BeepRecord&) const = default;
};

class HeadlessScreen : public Screen {
 public:
  HeadlessScreen() = default;

  // ---- Scripted input -----------------------------------------------------------------------
  void QueueKey(KeyEvent key);
  // Each character typed as a key: UTF-8 turned into CP437 ('\r' is Enter, '\x1b' Esc).
  void QueueText(std::string_view utf8);
  void QueueMouse(MouseEvent event);
  // A press and release of `button` at (x, y); the pointer moves there first.
  void QueueClick(int x, int y, std::uint8_t button = kLeftButton);
  void QueueMouseMove(int x, int y, std::uint8_t buttons = 0);
  // The events queued after this arrive only when the program waits for input.
  void QueueUntilWait();
  // `action` runs when the program has taken every event queued before it and asks for more.
  // `queuedAt` names it should it never run.
  void QueueAction(std::function<void()> action, std::source_location queuedAt = std::source_location::current());
  // True when every queued event, pause and action has been used.
  bool ScriptUsedUp() const { return script_.empty(); }
  // Where each action still queued was queued, in the order queued: the checks of a test
  // whose run ended before it reached them.
  std::vector<std::source_location> UnrunActions() const;
  // How many consecutive polls without new input count as a program stuck waiting for a key
  // the test never queued.
  void SetIdlePollLimit(long limit) { idlePollLimit_ = limit; }

  // ---- What is shown --------------------------------------------------------------------------
  // A text row as UTF-8 (each CP437 character as its glyph; character 0 as a blank).
  std::string TextRow(int row) const;
  std::vector<std::string> TextRows() const;
  int Pixel(int page, int x, int y) const;
  // Saves what is shown (the text screen with its cursor, or the visible page through the
  // palette) as a PNG file; false when it cannot be written.
  bool SavePng(const std::string& path) const;

  // ---- Sound and time -------------------------------------------------------------------------
  const std::vector<BeepRecord>& beeps() const { return beeps_; }
  long long delayedMs() const { return delayedMs_; }

  void Delay(int ms) override;
  void Beep(int hz, int ms) override;

 protected:
  void PumpEvents() override;
  void WaitForInput() override;

 private:
  struct Pause {};
  struct Action {
    std::function<void()> run;
    std::source_location queuedAt;
  };
  using ScriptItem = std::variant<Event, Pause, Action>;
  // Delivers script items up to the next pause (passed only when `waiting`) or action (run only
  // once the queue is empty). True when anything was delivered or run.
  bool Feed(bool waiting);

  std::deque<ScriptItem> script_;
  std::vector<BeepRecord> beeps_;
  long long delayedMs_ = 0;
  long idlePolls_ = 0;
  long idlePollLimit_ = 1'000'000;
};

}  // namespace qv
