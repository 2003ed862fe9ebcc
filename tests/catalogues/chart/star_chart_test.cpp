// The star chart driven as an observer does: clicks and keys on the headless screen, the
// pixels of the chart, the records of STARS.TMP and the table of reference stars.
#include "catalogues/chart/star_chart.h"

#include <filesystem>

#include "chart_fixture.h"
#include "graphics/graph_win.h"
#include "platform/screen/keys.h"

namespace qv {
namespace {

using testing::CatalogueStar;
using testing::kCentreX;
using testing::kCentreY;

const KeyEvent kEnter = CharacterKey('\r');
const KeyEvent kEsc = CharacterKey('\x1b');

class StarChartTest : public testing::ChartTest {};

// Centre star A (mag 10), B 20 pixels north (mag 12, radius 5), C 20 pixels east (mag 16.5:
// a pixel only), D 40 pixels south but fainter than the limit, E outside the field.
const std::vector<CatalogueStar> kField = {
    {"A", 0, 0, 10}, {"B", 20, 0, 12}, {"C", 0, 20, 16.5}, {"D", -40, 0, 17.5}, {"E", 300, 0, 9}};

TEST_F(StarChartTest, DrawsTheStarsOfTheFieldAndRecordsThemInStarsTmp) {
  const std::string catalogue = WriteCatalogue(kField);
  WhenWaiting([&] {
    EXPECT_EQ(At(200, 100), 15);   // B's centre
    EXPECT_EQ(At(205, 100), 15);   // B's circle of radius 5
    EXPECT_EQ(At(203, 100), 0);    // open circles
    EXPECT_EQ(At(180, 120), 15);   // C, a pixel
    EXPECT_EQ(At(181, 120), 0);
    EXPECT_EQ(At(200, 160), 0);    // D is too faint
    EXPECT_EQ(At(203, 120), 15);   // the centre cross: bright middle line
    EXPECT_EQ(At(202, 121), 8);    //                   grey lines beside it
    EXPECT_EQ(At(301, 150), 15);   // the double frame
    EXPECT_EQ(At(303, 150), 15);
    EXPECT_EQ(screen.mouseX(), 201);  // the pointer beside the centre
    EXPECT_EQ(screen.mouseY(), 121);
  });
  Key(kEsc);
  const StarChartResult result = StarChart(Request(catalogue), ObjInfo);
  EXPECT_FALSE(result.Changed);
  EXPECT_FALSE(result.starsFileFailed);
  EXPECT_FALSE(screen.InGraphicsMode());
  const std::vector<TmpStarRec> records = StarsFile();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].star.Design, Design("A"));
  EXPECT_EQ((std::pair{records[0].x, records[0].y}), (std::pair{200, 120}));
  EXPECT_EQ((std::pair{records[1].x, records[1].y}), (std::pair{200, 100}));
  EXPECT_EQ((std::pair{records[2].x, records[2].y}), (std::pair{180, 120}));
  EXPECT_FLOAT_EQ(records[1].star.mag, 12.0f);
}

TEST_F(StarChartTest, FilledCirclesWhenAsked) {
  const std::string catalogue = WriteCatalogue(kField);
  WhenWaiting([&] { EXPECT_EQ(At(203, 100), 15); });
  Key(kEsc);
  StarChartRequest request = Request(catalogue);
  request.FillCircles = true;
  StarChart(request, ObjInfo);
}

TEST_F(StarChartTest, AChartWithoutStarsClosesAtOnce) {
  const std::string catalogue = WriteCatalogue({{"far", 300, 300, 10}});
  const StarChartResult result = StarChart(Request(catalogue), ObjInfo);
  EXPECT_FALSE(result.Changed);
  EXPECT_FALSE(screen.InGraphicsMode());
  EXPECT_TRUE(StarsFile().empty());
}

TEST_F(StarChartTest, TheFirstSelectionStartsANewTableWithTheCentreAndTheOffsets) {
  const std::string catalogue = WriteCatalogue(kField);
  ObjInfo.No = 5;  // from an earlier chart
  PressWhenWaiting(202, 101);
  WhenWaiting([&] {
    // The pointer jumped onto B; the box (text catalogue: 185 x 90) opens right of and below
    // it, and the pointer may reach the part that sticks out of the chart.
    EXPECT_EQ(screen.mouseX(), 200);
    EXPECT_EQ(screen.mouseY(), 100);
    EXPECT_EQ(At(205 + 3, 105 + 90 - 3), BoxColor);
    EXPECT_EQ(screen.mouseLimits().x2, 390);
  });
  Key(kEnter);
  WhenWaiting([&] {
    // Mark 1: ticks 7 pixels from B (radius 5 + 2), 3 long; the box has gone and the
    // frame under it is back.
    EXPECT_EQ(At(192, 100), 8);
    EXPECT_EQ(At(208, 100), 8);
    EXPECT_EQ(At(200, 108), 8);
    EXPECT_EQ(At(301, 150), 15);
    EXPECT_EQ(screen.mouseLimits().x2, 300);
    EXPECT_EQ(screen.mouseLimits().y1, 17);
  });
  Key(kEsc);
  const StarChartResult result = StarChart(Request(catalogue), ObjInfo);
  EXPECT_TRUE(result.Changed);
  EXPECT_TRUE(result.Added);
  ASSERT_EQ(ObjInfo.No, 1);
  EXPECT_EQ(ObjInfo.Designation[0], "Center         ");
  EXPECT_EQ(ObjInfo.x0[0], kCentreX);
  EXPECT_EQ(ObjInfo.y0[0], kCentreY);
  EXPECT_DOUBLE_EQ(ObjInfo.Ra[0], 6.0);
  EXPECT_EQ(ObjInfo.Designation[1], Design("B"));
  EXPECT_EQ(ObjInfo.x0[1], 200);
  EXPECT_EQ(ObjInfo.y0[1], 100);
  EXPECT_NEAR(ObjInfo.De[1], 20.1, 1e-4);
  // Offsets from the centre in image pixels: chart pixels times the chart scale 1.5.
  EXPECT_EQ(ObjInfo.dx[1], 0);
  EXPECT_EQ(ObjInfo.dy[1], -30);
}

TEST_F(StarChartTest, EnterOpensTheBoxAtThePointerAndEscClosesItUnchanged) {
  const std::string catalogue = WriteCatalogue(kField);
  ObjInfo.No = 2;
  KeyWhenWaiting(ExtendedKey(scancode::kLeft));
  Key(ExtendedKey(scancode::kLeft));
  WhenWaiting([&] { EXPECT_EQ(screen.mouseX(), 199); });
  Key(kEnter);  // nearest to (199, 121): A at the centre
  WhenWaiting([&] {
    EXPECT_EQ(screen.mouseX(), 200);
    EXPECT_EQ(screen.mouseY(), 120);
  });
  Key(kEsc);
  KeyWhenWaiting(kEsc);
  const StarChartResult result = StarChart(Request(catalogue), ObjInfo);
  EXPECT_FALSE(result.Changed);
  EXPECT_EQ(ObjInfo.No, 2);
}

TEST_F(StarChartTest, EnterOnTheCloseButtonClosesTheChart) {
  const std::string catalogue = WriteCatalogue(kField);
  screen.QueueUntilWait();
  screen.QueueMouseMove(110, 22);  // on "Close", (105, 12)-(165, 24)
  Key(kEnter);
  const StarChartResult result = StarChart(Request(catalogue), ObjInfo);
  EXPECT_FALSE(result.Changed);
  EXPECT_FALSE(screen.InGraphicsMode());
}

TEST_F(StarChartTest, OfTwoStarsAtTheSameDistanceTheOneDrawnFirstIsTaken) {
  const std::string catalogue = WriteCatalogue({{"N", 10, 0, 12}, {"S", -10, 0, 12}});
  PressWhenWaiting(kCentreX, kCentreY);
  WhenWaiting([&] { EXPECT_EQ(screen.mouseY(), 110); });
  Key(kEsc);
  KeyWhenWaiting(kEsc);
  StarChart(Request(catalogue), ObjInfo);
}

// STARS.TMP of 13 stars in a row, and a table of the first `picked` of them as a redraw finds
// it.
class RedrawTest : public StarChartTest {
 protected:
  void Prepare(int picked) {
    StarsTmpWriter writer;
    ASSERT_TRUE(writer.Create());
    for (int i = 1; i <= 13; ++i) {
      StarDataType star;
      star.Design = "S" + std::to_string(i);
      star.Ra = 6.0 + i / 1000.0;
      star.De = 20.0;
      star.mag = 13;
      star.pmRa = 0.001f * i;
      ASSERT_TRUE(writer.Append(X(i), 150, star));
    }
    ASSERT_TRUE(writer.Close());
    ObjInfo.StartChart(6.0, 20.0, kCentreX, kCentreY);
    for (int i = 1; i <= picked; ++i) {
      SelectedStar s;
      s.designation = "S" + std::to_string(i);
      s.mag = 13;
      s.pmRa = 0.001f * i;
      s.chartX = X(i);
      s.chartY = 150;
      ASSERT_TRUE(ObjInfo.AddStar(s, 1.0));
    }
  }
  static int X(int i) { return 100 + 20 * i; }
  // A redraw in another box than the chart had: the stars stay where they were on the screen.
  StarChartRequest RedrawRequest() const {
    StarChartRequest r = Request("*TMP*");
    r.Path1 = "*GSC*";  // symbols of GSC stars: radius 16 - 13 = 3, marks 5 away
    r.X1 = 60;
    r.Y1 = 30;
    r.X2 = 500;
    r.Y2 = 300;
    return r;
  }
};

TEST_F(RedrawTest, ShowsTheStarsAndTheMarksWhereTheyWereSelected) {
  Prepare(4);
  WhenWaiting([&] {
    for (int i = 1; i <= 13; ++i) EXPECT_EQ(At(X(i), 150), 15) << i;
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(At(X(i) - 6, 150), 8) << i;
      EXPECT_EQ(At(X(i), 150 + 7), 8) << i;
    }
    EXPECT_EQ(At(X(5) - 6, 150), 0);
  });
  Key(kEsc);
  const StarChartResult result = StarChart(RedrawRequest(), ObjInfo);
  EXPECT_FALSE(result.Changed);
  EXPECT_EQ(ObjInfo.No, 4);
  EXPECT_EQ(StarsFile().size(), 13u);  // a redraw leaves the file alone
}

TEST_F(RedrawTest, SelectionsExtendTheTableAndTheThirteenthOnlyBeeps) {
  Prepare(11);
  PressWhenWaiting(X(12), 151);
  Key(kEnter);
  PressWhenWaiting(X(13), 151);
  Key(kEnter);
  KeyWhenWaiting(kEsc);
  const StarChartResult result = StarChart(RedrawRequest(), ObjInfo);
  EXPECT_TRUE(result.Added);
  ASSERT_EQ(ObjInfo.No, 12);
  EXPECT_EQ(ObjInfo.Designation[1], "S1");
  EXPECT_EQ(ObjInfo.Designation[12], "S12");
  EXPECT_EQ(ObjInfo.dx[12], 30);  // 20 chart pixels at the chart scale 1.5
  ASSERT_EQ(screen.beeps().size(), 1u);
  EXPECT_EQ(screen.beeps()[0], (BeepRecord{1000, 100}));
}

TEST_F(RedrawTest, UnselectingRenumbersTheLaterStarsAndChainsTheOffsets) {
  Prepare(4);
  ObjInfo.dx[2] = 7;
  ObjInfo.dx[3] = 11;
  ObjInfo.dy[3] = -4;
  ObjInfo.dx[4] = 13;
  PressWhenWaiting(X(2), 150);
  Key(kEnter);  // the box says Unselect: S2 is picked
  WhenWaiting([&] {
    // Three marks left, at S1, S3 and S4; none at S2.
    EXPECT_EQ(At(X(2) - 6, 150), 0);
    EXPECT_EQ(At(X(3) - 6, 150), 8);
    EXPECT_EQ(At(X(4) - 6, 150), 8);
  });
  Key(kEsc);
  const StarChartResult result = StarChart(RedrawRequest(), ObjInfo);
  EXPECT_TRUE(result.Changed);
  EXPECT_FALSE(result.Added);
  ASSERT_EQ(ObjInfo.No, 3);
  EXPECT_EQ(ObjInfo.Designation[2], "S3");
  EXPECT_EQ(ObjInfo.Designation[3], "S4");
  EXPECT_FLOAT_EQ(ObjInfo.pmRa[2], 0.003f);
  EXPECT_FLOAT_EQ(ObjInfo.pmRa[3], 0.004f);
  EXPECT_EQ(ObjInfo.dx[2], 7 + 11);
  EXPECT_EQ(ObjInfo.dy[2], -4);
  EXPECT_EQ(ObjInfo.dx[3], 13);
  EXPECT_EQ(ObjInfo.x0[2], X(3));
}

TEST_F(RedrawTest, AClickWithoutStarsFileOpensNoBox) {
  Prepare(2);
  WhenWaiting([] { std::filesystem::remove("STARS.TMP"); });
  screen.QueueMouse({MouseAction::kDown, X(1), 150, kLeftButton, kLeftButton});
  WhenWaiting([&] { EXPECT_EQ(At(X(1) + 8, 155), 0); });
  Key(kEsc);
  StarChart(RedrawRequest(), ObjInfo);
  EXPECT_EQ(ObjInfo.No, 2);
}

// A damaged record (here a magnitude of -4e8, which once asked for a symbol of radius
// 441,450,496) ends the recall with a message instead of a chart of part of the stars.
TEST_F(RedrawTest, ADamagedRecordIsReportedAndNothingIsDrawn) {
  Prepare(2);
  StarDataType bright;
  bright.Design = "Damaged";
  bright.Ra = 6.0;
  bright.De = 20.0;
  bright.mag = -4e8f;
  std::string bytes = *ReadWholeFile("STARS.TMP");
  bytes.insert(kTmpStarRecSize, EncodeTmpStarRec({X(1), 150, bright}));
  ASSERT_TRUE(WriteFileReplacing("STARS.TMP", bytes));
  Later([&] {
    EXPECT_FALSE(screen.InGraphicsMode());
    EXPECT_TRUE(Shows("STARS.TMP is damaged. Draw the chart again.")) << Row(10);
  });
  Key(kEnter);
  const StarChartResult result = StarChart(RedrawRequest(), ObjInfo);
  EXPECT_TRUE(result.starsFileFailed);
  EXPECT_FALSE(result.Changed);
  EXPECT_EQ(ObjInfo.No, 2);
}

TEST_F(StarChartTest, StarsTmpThatCannotBeCreatedIsReportedAndTheProgramGoesOn) {
  const std::string catalogue = WriteCatalogue(kField);
  std::filesystem::create_directory("STARS.TMP");
  ObjInfo.No = 3;
  Later([&] {
    EXPECT_FALSE(screen.InGraphicsMode());
    EXPECT_TRUE(Shows("Cannot open file STARS.TMP.")) << Row(10);
  });
  Key(kEnter);
  const StarChartResult result = StarChart(Request(catalogue), ObjInfo);
  EXPECT_TRUE(result.starsFileFailed);
  EXPECT_FALSE(result.Changed);
  EXPECT_EQ(ObjInfo.No, 3);
  EXPECT_FALSE(screen.InGraphicsMode());
}

TEST_F(StarChartTest, StarsTmpThatCannotBeWrittenIsReportedAndTheProgramGoesOn) {
  const std::string catalogue = WriteCatalogue(kField);
  std::filesystem::create_symlink("/dev/full", "STARS.TMP");
  Later([&] { EXPECT_TRUE(Shows("Disk full - Can not write STARS.TMP!")); });
  Key(kEnter);
  const StarChartResult result = StarChart(Request(catalogue), ObjInfo);
  EXPECT_TRUE(result.starsFileFailed);
  EXPECT_FALSE(screen.InGraphicsMode());
}

}  // namespace
}  // namespace qv
