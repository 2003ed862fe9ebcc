// The chart on a headless screen in a directory of its own (STARS.TMP is written there), with
// a small application for the message boxes, the 640 x 350 graphics mode, and a text
// catalogue of stars placed at known pixels.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <source_location>
#include <string>
#include <vector>

#include "catalogues/chart/star_chart.h"
#include "catalogues/stars_tmp.h"
#include "graphics/graph_app.h"
#include "graphics/screen_extent.h"
#include "platform/graph/graph.h"
#include "platform/textui/tui_fixture.h"
#include "reduction/objects_info.h"
#include "support/temp_dir.h"

namespace qv::testing {

// The test field: centre 6h +20 degrees, 1 x 1 degree on the 200 x 200 box (100, 20)-(300,
// 220): 200 pixels a degree, the centre at screen (200, 120).
inline constexpr double kCentreRa = 6.0;
inline constexpr double kCentreDe = 20.0;
inline constexpr int kCentreX = 200;
inline constexpr int kCentreY = 120;
inline constexpr double kPixelsPerDegree = 200.0;

struct CatalogueStar {
  std::string name;
  double north_px;  // offset from the centre: pixels north (up) and east (left)
  double east_px;
  double mag;
};

class ChartTest : public tui::TuiTest {
 protected:
  ChartTest() {
    EXPECT_TRUE(GraphAppInit(SVGA16, graph::kSvgaMode640x350));
    ObjInfo = ObjectsInfoType{};
  }
  // Checks in Later and WhenWaiting run only when the program asks for that input: input
  // left over means a check never ran or the chart closed before it should have.
  void TearDown() override { EXPECT_TRUE(screen.ScriptUsedUp()) << "input left unused"; }
  ~ChartTest() override {
    GraphAppDone();
    SetDesktopHooks({});
    GraphExtent = savedExtent_;
    ObjInfo = ObjectsInfoType{};
  }

  // A line of the text catalogue: name in 13 columns, RA h m s, Dec sign d m s, magnitude.
  static std::string CatalogueLine(const CatalogueStar& star) {
    const double de = kCentreDe + star.north_px / kPixelsPerDegree;
    const double ra = kCentreRa + star.east_px / kPixelsPerDegree / 15.0 / std::cos(de * M_PI / 180.0);
    return CatalogueLineAt(star.name, ra, de, star.mag);
  }

  // The same for a star at ra (hours), de (degrees).
  static std::string CatalogueLineAt(const std::string& name, double ra, double de, double mag) {
    const double raSeconds = ra * 3600.0;
    const double deSeconds = std::fabs(de) * 3600.0;
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "%2d %2d %8.5f %c%02d %02d %7.4f %5.2f", static_cast<int>(raSeconds / 3600),
                  static_cast<int>(std::fmod(raSeconds, 3600) / 60), std::fmod(raSeconds, 60.0), de < 0 ? '-' : '+',
                  static_cast<int>(deSeconds / 3600), static_cast<int>(std::fmod(deSeconds, 3600) / 60),
                  std::fmod(deSeconds, 60.0), mag);
    std::string line = Design(name);
    return line + numbers + "\n";
  }

  // The designation a catalogue line gives: its first 16 columns.
  static std::string Design(std::string name) {
    name.resize(16, ' ');
    return name;
  }

  std::string WriteCatalogue(const std::vector<CatalogueStar>& stars) {
    std::string text;
    for (const CatalogueStar& star : stars) text += CatalogueLine(star);
    return dir.Write("FIELD.CAT", text);
  }

  StarChartRequest Request(const std::string& catalog) const {
    StarChartRequest r;
    r.Catalog = catalog;
    r.Path1 = catalog;
    r.Ra = kCentreRa;
    r.De = kCentreDe;
    r.FieldW = 1.0;
    r.FieldH = 1.0;
    r.ChartScale = 1.5f;
    r.MagLimit = 17.0f;
    r.X1 = 100;
    r.Y1 = 20;
    r.X2 = 300;
    r.Y2 = 220;
    return r;
  }

  // The records of STARS.TMP in screen pixels.
  static std::vector<TmpStarRec> StarsFile() {
    std::vector<TmpStarRec> records;
    if (!OpenTMP()) return records;
    TmpStarRec rec;
    bool end = false;
    for (ReadTMP(rec.star, end, 0, 0, rec.x, rec.y); !end; ReadTMP(rec.star, end, 0, 0, rec.x, rec.y)) {
      records.push_back(rec);
    }
    CloseTMP();
    return records;
  }

  // `check` runs once the chart waits for the next event.
  void WhenWaiting(std::function<void()> check, std::source_location queuedAt = std::source_location::current()) {
    screen.QueueUntilWait();
    Later(std::move(check), queuedAt);
  }
  // The left button goes down at (x, y); it is not released, so that the position the chart
  // moved the pointer to stays the one reported.
  void PressWhenWaiting(int x, int y) {
    screen.QueueUntilWait();
    MouseEvent press;
    press.action = MouseAction::kDown;
    press.x = x;
    press.y = y;
    press.buttons = kLeftButton;
    press.changed = kLeftButton;
    screen.QueueMouse(press);
  }
  void KeyWhenWaiting(KeyEvent key) {
    screen.QueueUntilWait();
    Key(key);
  }

  int At(int x, int y) const { return screen.Pixel(screen.visiblePage(), x, y); }

  tui::RecordingApp app;
  TempDir dir;
  CurrentDirectoryScope inDir{dir.path()};

 private:
  ScreenExtent savedExtent_ = GraphExtent;
};

}  // namespace qv::testing
