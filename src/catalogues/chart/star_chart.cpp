// The chart's loading, its loop and the information box with selecting and unselecting.
#include "catalogues/chart/star_chart.h"

#include <cstdint>
#include <limits>

#include "catalogues/catalogue_selection.h"
#include "catalogues/chart/chart_projection.h"
#include "catalogues/chart/chart_texts.h"
#include "catalogues/chart/star_chart_drawing.h"
#include "catalogues/field_query.h"
#include "catalogues/stars_tmp.h"
#include "graphics/graph_app.h"
#include "graphics/graph_input.h"
#include "graphics/graph_win.h"
#include "platform/graph/graph.h"
#include "platform/screen/keys.h"
#include "platform/screen/screen.h"
#include "platform/textui/message_box.h"
#include "platform/textui/static_text.h"

namespace qv {

namespace {

constexpr int kButtonFill = 8;
constexpr int kBeepHz = 1000;
constexpr int kBeepMs = 100;
constexpr int kPauseAfterBoxMs = 500;
// The key is recognised by the scan code of an extended key, not by its character.
constexpr std::uint8_t kAltQ = 0x10;  // scan code of Q

const char* const kCannotCreateText = "Cannot open file STARS.TMP.";
const char* const kCannotWriteText = "Disk full - Can not write STARS.TMP!";
const char* const kDamagedText = "STARS.TMP is damaged. Draw the chart again.";

// Only a press whose changed buttons are exactly the left one counts.
bool IsLeftPress(const Event& e) {
  return e.IsMouse() && e.mouse.action == MouseAction::kDown && e.mouse.changed == kLeftButton;
}
bool IsAltKey(const KeyEvent& key, std::uint8_t scanCode) { return key.IsExtended() && key.scanCode == scanCode; }

// Calls visit(star, x, y) for each record of STARS.TMP, its position less (x0, y0); a missing
// file has no records.
template <typename Visit>
void ForEachStarOfTmp(int x0, int y0, Visit visit) {
  if (!OpenTMP()) return;
  StarDataType star;
  bool end = false;
  int x = 0, y = 0;
  // ReadTMP runs once before the test and again after each visit, so the call that sets end never
  // reaches visit.
  for (ReadTMP(star, end, x0, y0, x, y); !end; ReadTMP(star, end, x0, y0, x, y)) visit(star, x, y);
  CloseTMP();
}

// Shows the pointer whatever hid it before (the driver counts hides).
void ShowPointer() {
  while (!TheScreen().mouseVisible()) TheScreen().ShowMouse();
}

// Holds one chart session. Run loads the stars, either from a catalogue while writing STARS.TMP or
// from STARS.TMP, and then runs the event loop. Picks go straight into the caller's table, and
// result_ records what changed.
class Chart {
 public:
  Chart(const StarChartRequest& request, ObjectsInfoType& table)
      : r_(request), table_(table), newChart_(request.Catalog != kMaskTMP) {
    field_.ra_hours = r_.Ra;
    field_.de_deg = r_.De;
    field_.fieldW_deg = r_.FieldW;
    field_.fieldH_deg = r_.FieldH;
    field_.rot_deg = r_.Rot;
    field_.w = r_.X2 - r_.X1;
    field_.h = r_.Y2 - r_.Y1;
    // On a redraw Path1 names the selection the stars came from, so the symbols keep the sizes of
    // the chart that wrote the file.
    symbolCatalog_ = r_.Catalog == kMaskTMP ? r_.Path1 : r_.Catalog;
  }

  StarChartResult Run() {
    // The loop runs only when at least one star was drawn; an empty field closes the chart at
    // once.
    if (Load() && drawn_ > 0) Loop();
    // StarsFileFailed has already left graphics for the message box, so graphics is not stopped a
    // second time.
    if (!result_.starsFileFailed) GraphicsStop();
    return result_;
  }

 private:
  // ---- Loading ------------------------------------------------------------------------------
  bool Load() {
    // Graphics is started only when it is not already active; a failed start ends the chart with
    // result_ unchanged.
    if (!GraphicsActive() && !GraphicsStart()) return false;
    // A negative width is derived from the height and the box with the screen's current aspect
    // ratio, before the ratio is set to 10000:10000 below.
    if (field_.fieldW_deg < 0) {
      int xAspect = 0, yAspect = 0;
      graph::GetAspectRatio(xAspect, yAspect);
      field_.fieldW_deg = FieldWidthForBox(field_.fieldH_deg, r_.X1, r_.Y1, r_.X2, r_.Y2, xAspect, yAspect);
    }
    graph::SetAspectRatio(10000, 10000);
    SetChartPalette();
    DrawFrame(r_.X1, r_.Y1, r_.X2, r_.Y2, WideFrame,
              ChartTitle(field_.ra_hours, field_.de_deg, field_.fieldW_deg, field_.fieldH_deg));
    SetMouseWin(r_.X1, r_.Y1, r_.X2, r_.Y2);
    if (TheScreen().mouseVisible()) TheScreen().HideMouse();
    // Clipping to the chart box makes every drawn coordinate relative to (X1, Y1).
    graph::SetViewport(r_.X1, r_.Y1, r_.X2, r_.Y2, true);
    graph::SetColour(graph::kMaxColour);
    graph::SetFillStyle(graph::FillStyle::kSolid, graph::kMaxColour);
    const bool loaded = r_.Catalog == kMaskTMP ? LoadFromStarsFile() : LoadFromCatalogue();
    if (!loaded) return false;
    DrawCentreCross(field_.cx(), field_.cy());
    // The viewport goes back to the full screen so that later boxes, marks and pointer positions
    // all use screen coordinates; centreX_ and centreY_ hold the chart centre in those
    // coordinates.
    graph::SetViewport(0, 0, graph::MaxX(), graph::MaxY(), true);
    centreX_ = field_.cx() + r_.X1;
    centreY_ = field_.cy() + r_.Y1;
    MoveMouse(centreX_ + 1, centreY_ + 1);
    ShowPointer();
    return true;
  }

  bool LoadFromStarsFile() {
    // The records hold screen positions, and subtracting (X1, Y1) turns them into viewport
    // coordinates.
    ForEachStarOfTmp(r_.X1, r_.Y1, [this](const StarDataType& star, int x, int y) {
      ++drawn_;
      DrawStarSymbol(x, y, SymbolRadius(symbolCatalog_, r_.MagLimit, star.mag), r_.FillCircles);
    });
    // A chart of part of the stars would be taken for the whole.
    if (TmpFileDamaged()) return StarsFileFailed(kDamagedText, tui::kButtonOK);
    // The viewport is still the chart box here, so the marks take the chart's corner as their
    // origin.
    for (int i = 1; i <= table_.No; ++i) DrawMark(i, 8, r_.X1, r_.Y1);
    return true;
  }

  bool LoadFromCatalogue() {
    StarsTmpWriter writer;
    if (!writer.Create()) return StarsFileFailed(kCannotCreateText, tui::kButtonCancel);
    bool writeFailed = false;
    FieldQuery query;
    query.catalog = r_.Catalog;
    query.path1 = r_.Path1;
    query.path2 = r_.Path2;
    query.ra = field_.ra_hours;
    query.de = field_.de_deg;
    query.fieldW = field_.fieldW_deg;
    query.fieldH = field_.fieldH_deg;
    query.magBand = r_.MagBand;
    query.promptX = field_.cx();
    query.promptY = field_.cy();
    ReadFieldStars(query, [&](const StarDataType& star) {
      // After a failed write the field is still read to its end, but no further star is drawn or
      // stored. Stars fainter than MagLimit are never drawn or stored.
      if (writeFailed || star.mag > r_.MagLimit) return;
      const ChartPoint p = ProjectStar(field_, star.Ra, star.De);
      if (!InsideChart(field_, p)) return;
      ++drawn_;
      DrawStarSymbol(p.x, p.y, SymbolRadius(symbolCatalog_, r_.MagLimit, star.mag), r_.FillCircles);
      // Records are stored in screen coordinates (the chart corner added), so the lookups after
      // loading need no origin.
      writeFailed = !writer.Append(p.x + r_.X1, p.y + r_.Y1, star);
    });
    // Close runs even after a failed append, so the file is closed before the message appears.
    if (!writer.Close() || writeFailed) return StarsFileFailed(kCannotWriteText, tui::kButtonOK);
    return true;
  }

  // Back on the desktop with the message; the chart ends and the program goes on.
  bool StarsFileFailed(const char* text, std::uint16_t button) {
    // The viewport is reset before graphics stops, so the text desktop shows the message.
    graph::SetViewport(0, 0, graph::MaxX(), graph::MaxY(), true);
    GraphicsStop();
    tui::MessageBox(std::string(1, tui::kCentreText) + text, tui::kMessageError | button);
    result_.starsFileFailed = true;
    return false;
  }

  // ---- The loop -----------------------------------------------------------------------------
  void Loop() {
    GraphButtonType close;
    // The Close button lies across the chart's top edge, from 8 pixels above Y1 to 4 below it.
    close.Init(r_.X1 + 5, r_.Y1 - 8, r_.X1 + 65, r_.Y1 + 4, kButtonFill, graph::kMaxColour, "Close", 0);
    Screen& screen = TheScreen();
    for (;;) {
      const Event event = screen.WaitEvent();
      if (event.IsMouse()) {
        // Only a left press counts; moves and other buttons are passed over.
        if (!IsLeftPress(event)) continue;
        if (close.Pressed(event.mouse.x, event.mouse.y)) return;
        InfoBox(event.mouse.x, event.mouse.y);
        continue;
      }
      const KeyEvent& key = event.key;
      if (IsEscOrAltF3(key)) return;
      if (key.character == kEnterCharacter) {
        // As a click where the pointer stands.
        int x = 0, y = 0;
        MouseWhereXY(x, y);
        if (close.Pressed(x, y)) return;
        InfoBox(x, y);
      } else if (IsAltKey(key, kAltQ)) {
        ShowPointer();
      } else if (key.IsExtended()) {
        // StepPointer ignores extended keys other than the four arrows.
        StepPointer(key.scanCode);
      }
    }
  }

  // Each arrow moves the pointer by one pixel; any other key leaves it where it is.
  static void StepPointer(std::uint8_t scanCode) {
    int x = 0, y = 0;
    MouseWhereXY(x, y);
    switch (scanCode) {
      case scancode::kLeft: --x; break;
      case scancode::kRight: ++x; break;
      case scancode::kUp: --y; break;
      case scancode::kDown: ++y; break;
      default: return;
    }
    MoveMouse(x, y);
  }

  // ---- The information box ------------------------------------------------------------------
  // The record of STARS.TMP nearest to (px, py) (the first of equal distances); false when
  // the file is missing or empty.
  static bool NearestStar(int px, int py, TmpStarRec& nearest) {
    // best starts at the largest long long, so any record beats it. The strict < keeps the first
    // of equal distances: from (100, 100), stars at (103, 104) and (97, 96) both give 25, and the
    // first one read wins. A best still at its starting value means that no record was read.
    long long best = std::numeric_limits<long long>::max();
    ForEachStarOfTmp(0, 0, [&](const StarDataType& star, int x, int y) {
      const long long dx = x - px, dy = y - py;
      if (dx * dx + dy * dy < best) {
        best = dx * dx + dy * dy;
        nearest = {x, y, star};
      }
    });
    return best != std::numeric_limits<long long>::max();
  }

  // The picked star at exactly (x, y), or 0.
  int PickedAt(int x, int y) const {
    for (int i = 1; i <= table_.No; ++i) {
      // Only an exact position matches, so a pick is found only at the pixel it was stored at.
      if (table_.x0[i] == x && table_.y0[i] == y) return i;
    }
    return 0;
  }

  void InfoBox(int px, int py) {
    TmpStarRec star;
    if (!NearestStar(px, py, star)) return;
    // The pointer jumps to the nearest star, and the box placement and the pick lookup both use
    // the star's position, not the click's.
    MoveMouse(star.x, star.y);
    px = star.x;
    py = star.y;
    const InfoText text = StarInfoText(star.star, r_.Catalog);
    const int w = kInfoBoxWidth;
    const int h = text.height;
    const BoxCorner corner = InfoBoxCorner(px, py, w, h, centreX_, centreY_);
    const int picked = PickedAt(px, py);
    GraphBoxBuffer saved;
    GraphButtonType close, choose;
    {
      // The pointer is hidden and the colours are kept only while the box is drawn; this scope
      // ends before the event loop.
      HiddenPointer hidden;
      KeepColours kept;
      OpenGraphBox(corner.x, corner.y, corner.x + w, corner.y + h, BoxColor, saved);
      graph::SetTextStyle(graph::Font::kDefault, graph::Direction::kHorizontal, 1);
      graph::SetTextJustify(graph::HorizontalJustify::kLeft, graph::VerticalJustify::kCentre);
      graph::SetColour(0);
      // The text starts 15 pixels in from the box corner, and the button row is centred 15 pixels
      // above the bottom.
      const int tx = corner.x + 15, ty = corner.y + 15;
      for (const InfoLine& line : text.lines) graph::OutTextXY(tx + line.dx, ty + line.dy, line.text);
      const int row = corner.y + h - 15;
      const int middle = corner.x + w / 2;
      // With w = 185 the middle is corner.x + 92: Close spans middle-80 to middle-10, and the
      // second button spans middle+10 to middle+80.
      close.Init(middle - 80, row - 5, middle - 10, row + 5, graph::kMaxColour, 0, "Close", 0);
      choose.Init(middle + 10, row - 5, middle + 80, row + 5, graph::kMaxColour, 0, picked > 0 ? "Unselect" : "Select",
                  0);
    }
    // The mouse limits are widened to the box's right side so its buttons can be reached; the
    // limits are set back to the chart box after the loop.
    if (corner.x + w > r_.X2) {
      // Let the pointer reach the buttons of a box that sticks out of the chart.
      TheScreen().SetMouseLimits({r_.X1, r_.Y1 - 3, corner.x + w, r_.Y2});
      MoveMouse(px, py);
    }
    ShowPointer();
    const auto closeBox = [&] {
      HiddenPointer hidden;
      CloseGraphBox(saved, corner.x, corner.y, corner.x + w, corner.y + h);
    };
    // Close or Esc shuts the box with no action. The second button or Enter shuts it and then
    // selects or unselects the star. A left press on neither button leaves the box open.
    for (bool open = true; open;) {
      const Event event = TheScreen().WaitEvent();
      bool act = false;
      if (IsLeftPress(event)) {
        if (close.Pressed(event.mouse.x, event.mouse.y)) open = false;
        act = choose.Pressed(event.mouse.x, event.mouse.y);
      } else if (event.IsKey()) {
        if (event.key.character == kEscCharacter) open = false;
        act = event.key.character == kEnterCharacter;
        if (IsAltKey(event.key, kAltQ)) ShowPointer();
      }
      if (!open) closeBox();
      if (act) {
        closeBox();
        if (picked > 0) {
          Unselect(picked);
        } else {
          Select(star);
        }
        open = false;
      }
    }
    TheScreen().HideMouse();
    int x = 0, y = 0;
    MouseWhereXY(x, y);
    // A pointer left inside the part of the box outside the chart is brought back to X2 - 1 before
    // the limits shrink to the chart again.
    if (x > r_.X2) MoveMouse(r_.X2 - 1, y);
    TheScreen().SetMouseLimits({r_.X1, r_.Y1 - 3, r_.X2, r_.Y2});
    TheScreen().ShowMouse();
    TheScreen().Delay(kPauseAfterBoxMs);
  }

  // ---- Selecting ----------------------------------------------------------------------------
  void Select(const TmpStarRec& rec) {
    if (newChart_) {
      // The first pick on a new chart starts a new table, with the chart centre as entry 0.
      newChart_ = false;
      // Entry 0 gets the chart centre, with zero motion and zero magnitude.
      table_.StartChart(r_.Ra, r_.De, centreX_, centreY_);
      table_.pmRa[0] = 0;
      table_.pmDe[0] = 0;
      table_.mag[0] = 0;
    }
    SelectedStar star;
    star.designation = rec.star.Design;
    star.ra = rec.star.Ra;
    star.de = rec.star.De;
    star.pmRa = rec.star.pmRa;
    star.pmDe = rec.star.pmDe;
    star.mag = rec.star.mag;
    star.chartX = rec.x;
    star.chartY = rec.y;
    // When AddStar refuses the star, a beep sounds and result_ stays as it was.
    if (!table_.AddStar(star, r_.ChartScale)) {
      TheScreen().Beep(kBeepHz, kBeepMs);
      return;
    }
    result_.Changed = true;
    result_.Added = true;
    // The viewport is the full screen now, so the mark uses origin (0, 0).
    DrawMark(table_.No, 8, 0, 0);
  }

  void Unselect(int i) {
    // All marks are erased before the removal and drawn again after it, so each mark shows the
    // number its star has in the changed table.
    for (int k = 1; k <= table_.No; ++k) DrawMark(k, 0, 0, 0);
    table_.RemoveStar(i);
    result_.Changed = true;
    for (int k = 1; k <= table_.No; ++k) DrawMark(k, 8, 0, 0);
  }

  void DrawMark(int i, int colour, int originX, int originY) {
    // The mark's size comes from the star's stored magnitude through the same SymbolRadius as its
    // symbol, so the ticks clear the circle.
    DrawStarMark(table_, i, SymbolRadius(symbolCatalog_, r_.MagLimit, table_.mag[i]), colour, originX, originY);
  }

  StarChartRequest r_;
  ObjectsInfoType& table_;
  bool newChart_;
  ChartField field_;
  std::string symbolCatalog_;
  int drawn_ = 0;
  int centreX_ = 0;
  int centreY_ = 0;
  StarChartResult result_;
};

}  // namespace

// Each call builds a new Chart; only the table and STARS.TMP carry over from one chart to the
// next.
StarChartResult StarChart(const StarChartRequest& request, ObjectsInfoType& table) {
  return Chart(request, table).Run();
}

}  // namespace qv
