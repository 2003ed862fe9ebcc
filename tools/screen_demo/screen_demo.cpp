// Shows the text screen, then each graphics mode with its pages, one picture per key press
// (Esc ends early). Every page is filled with its own colour, so a screenshot tells which page
// of which mode is shown: page 0 blue, 1 green, 2 red, 3 yellow; after the last page of the
// largest mode the DAC turns yellow into orange. The text screen stays until Enter, so keys can
// be tried there.
//
// screen_demo [--event-log FILE] writes every key ("key 2D00 08": BIOS code and shift state in
// hex) and mouse press ("down X Y BUTTONS", in cells or pixels) it receives to FILE.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/base/cp437.h"
#include "platform/graph/graph.h"
#include "platform/screen/keys.h"
#include "platform/screen/sdl_screen.h"

namespace {

using namespace qv;

constexpr int kPageColours[] = {1, 2, 4, 14};

std::ofstream eventLog;

void LogEvent(const Event& event) {
  if (!eventLog.is_open()) return;
  char line[64];
  if (event.IsKey()) {
    std::snprintf(line, sizeof line, "key %04X %02X\n", event.key.Code(), event.key.shiftState);
  } else if (event.mouse.action == MouseAction::kDown) {
    std::snprintf(line, sizeof line, "down %d %d %d\n", event.mouse.x, event.mouse.y, event.mouse.buttons);
  } else {
    return;
  }
  eventLog << line << std::flush;
}

// Waits for a key, logging the events on the way; false when it was Esc.
bool NextPicture(Screen& screen) {
  for (;;) {
    const Event event = screen.WaitEvent();
    LogEvent(event);
    if (event.IsKey()) return event.key.character != 27;
  }
}

// Waits for Enter (true) or Esc (false), logging every other key and click.
bool UntilEnter(Screen& screen) {
  for (;;) {
    const Event event = screen.WaitEvent();
    LogEvent(event);
    if (event.IsKey() && event.key.character == 13) return true;
    if (event.IsKey() && event.key.character == 27) return false;
  }
}

void WriteText(Screen& screen, int column, int row, const std::string& utf8, std::uint8_t attribute) {
  const std::string text = Utf8ToCp437(utf8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    screen.PutCell(column + static_cast<int>(i), row, {static_cast<unsigned char>(text[i]), attribute});
  }
}

void DrawTextScreen(Screen& screen) {
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) screen.PutCell(column, row, {' ', 0x1F});
  }
  WriteText(screen, 0, 0, std::string(80, ' '), 0x70);
  WriteText(screen, 2, 0, "Quelvara screen demo", 0x70);
  WriteText(screen, 2, 2, "Text mode 80 x 25: ░▒▓█ ┌─┐ αδµ±°² — Enter for the graphics modes", 0x1E);
  for (int colour = 0; colour < 16; ++colour) {
    WriteText(screen, 2 + colour * 4, 22, "███", static_cast<std::uint8_t>(colour));
  }
  WriteText(screen, 2, 20, "Name: ", 0x1F);
  WriteText(screen, 8, 20, "          ", 0x30);
  screen.SetTextCursor(8, 20, CursorShape::kUnderline);
}

void DrawPage(int page, const std::string& title) {
  graph::SetActivePage(page);
  graph::SetFillStyle(graph::FillStyle::kSolid, kPageColours[page]);
  graph::Bar(0, 0, graph::MaxX(), graph::MaxY());
  graph::SetColour(15);
  graph::Rectangle(2, 2, graph::MaxX() - 2, graph::MaxY() - 2);
  graph::SetTextJustify(graph::HorizontalJustify::kLeft, graph::VerticalJustify::kTop);
  graph::SetTextStyle(graph::Font::kDefault, graph::Direction::kHorizontal, 2);
  graph::OutTextXY(12, 12, title);
  graph::SetTextStyle(graph::Font::kSmall, graph::Direction::kHorizontal, 4);
  graph::OutTextXY(12, 40, Utf8ToCp437("Stroked font: α = 12h 34m  δ = +56° 07'  ±0.5''  µ  x²"));
  graph::SetTextStyle(graph::Font::kDefault, graph::Direction::kHorizontal, 1);
  graph::OutTextXY(12, 60, Utf8ToCp437("8x8 font: α δ µ ± ° ²"));
  // Star symbols in the corners, away from the centre the test looks at.
  graph::SetFillStyle(graph::FillStyle::kSolid, 8);
  for (int r = 2; r <= 12; r += 2) graph::PieSlice(40 + r * 8, graph::MaxY() - 40, 0, 360, r);
  graph::Circle(graph::MaxX() - 60, graph::MaxY() - 60, 40);
  graph::Line(graph::MaxX() - 110, graph::MaxY() - 110, graph::MaxX() - 10, graph::MaxY() - 10);
}

// Draws every page of the mode and shows them one after the other; false on Esc.
bool ShowMode(Screen& screen, graph::Driver driver, int mode, const char* name) {
  if (graph::Init(driver, mode) != graph::Result::kOk) return false;
  const int pages = screen.geometry().pages;
  for (int page = 0; page < pages; ++page) {
    DrawPage(page, std::string(name) + "  page " + std::to_string(page));
  }
  for (int page = 0; page < pages; ++page) {
    graph::SetVisualPage(page);
    if (!NextPicture(screen)) return false;
  }
  return true;
}

int RunDemo(Screen& screen) {
  DrawTextScreen(screen);
  screen.ShowMouse();
  screen.Beep(440, 50);
  if (!UntilEnter(screen)) return 0;
  if (!ShowMode(screen, graph::Driver::kVga, graph::kVgaMode, "VGA 640x350")) return 0;
  if (!ShowMode(screen, graph::Driver::kSvga16, graph::kSvgaMode640x350, "SVGA 640x350")) return 0;
  if (!ShowMode(screen, graph::Driver::kSvga16, graph::kSvgaMode800x600, "SVGA 800x600")) return 0;
  if (!ShowMode(screen, graph::Driver::kSvga16, graph::kSvgaMode1280x1024, "SVGA 1280x1024")) return 0;
  // The last page (yellow) is still shown: a DAC change alone turns it orange.
  graph::SetDacEntry(14, {63, 32, 0});
  if (!NextPicture(screen)) return 0;
  graph::Close();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--event-log") eventLog.open(argv[2]);
  std::string error;
  auto screen = qv::SdlScreen::Open("Quelvara screen demo", error);
  if (!screen) {
    std::fprintf(stderr, "%s\n(%s)\n", "No VGA Graphics Card found.", error.c_str());
    return 1;
  }
  qv::ScreenScope scope(*screen);
  return RunDemo(*screen);
}
