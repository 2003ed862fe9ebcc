// A headless screen with an application on it, for tests that drive the framework with keys
// and clicks and read the rows of text it shows. A check queued with Later that the run never
// reached fails the test.
#pragma once

#include <gtest/gtest.h>

#include <source_location>
#include <string>
#include <vector>

#include "platform/screen/headless_screen.h"
#include "platform/screen/keys.h"
#include "platform/textui/command_set.h"
#include "platform/textui/program.h"
#include "support/screen_checks.h"

namespace qv::tui {

// An application that remembers every command nobody else handled, and quits on Alt+X.
class RecordingApp : public Program {
 public:
  RecordingApp() {
    SetStatusLine({{"", FunctionKey(10), kCmMenu}, {"~Alt+X~ Exit", AltLetterKey('X'), kCmQuit}});
  }
  bool HandleEvent(const UiEvent& event) override {
    if (Program::HandleEvent(event)) return true;
    if (event.kind == EventKind::kCommand) {
      commands.push_back(event.command);
      return true;
    }
    return false;
  }
  std::vector<Command> commands;
};

class TuiTest : public ::testing::Test {
 protected:
  ~TuiTest() override { ::qv::testing::ExpectEveryCheckReached(screen); }
  std::string Row(int row) const { return screen.TextRow(row); }
  // Whether some row holds `text` (UTF-8).
  bool Shows(const std::string& text) const {
    for (const std::string& row : screen.TextRows()) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The row that holds `text`, or -1.
  int RowOf(const std::string& text) const {
    const auto rows = screen.TextRows();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      if (rows[i].find(text) != std::string::npos) return i;
    }
    return -1;
  }
  // Column (in characters) where `text` starts on `row`, or -1.
  int ColumnOf(int row, const std::string& text) const {
    const std::string r = Row(row);
    const auto pos = r.find(text);
    if (pos == std::string::npos) return -1;
    // Count UTF-8 characters before the match.
    int column = 0;
    for (std::size_t i = 0; i < pos; ++i) column += (static_cast<unsigned char>(r[i]) & 0xC0) != 0x80;
    return column;
  }
  void Key(KeyEvent k) { screen.QueueKey(k); }
  void Type(const std::string& text) { screen.QueueText(text); }
  // `action` runs once the program has taken the input queued before it and asks for more.
  void Later(std::function<void()> action, std::source_location queuedAt = std::source_location::current()) {
    screen.QueueAction(std::move(action), queuedAt);
  }
  // Every row of the screen, for the message of a failed check.
  std::string Screen() const {
    std::string all;
    for (const std::string& row : screen.TextRows()) all += row + "\n";
    return all;
  }
  // The keys that answer a box, after checking that it shows `text`.
  void ExpectBox(const std::string& text, KeyEvent answer = CharacterKey('\r'),
                 std::source_location queuedAt = std::source_location::current()) {
    Later([this, text] { EXPECT_TRUE(Shows(text)) << text << "\n" << Screen(); }, queuedAt);
    Key(answer);
  }

  HeadlessScreen screen;
  ScreenScope scope{screen};
};

}  // namespace qv::tui
