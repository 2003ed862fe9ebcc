// Draw Chart, Select Reference Stars and Recall: the chart box, the centre, field and scale
// they choose, and what they leave behind, with the chart dialog answered by keys.
#include "catalogues/chart/chart_commands.h"

#include <filesystem>

#include "catalogues/chart/chart_layout.h"
#include "chart_fixture.h"
#include "core/angle_units.h"
#include "core/last_state.h"
#include "core/road_state.h"
#include "core/settings.h"
#include "ephem/calendar.h"
#include "ephem/orbit_type.h"
#include "images/camera_images.h"
#include "images/display/frame_loading.h"
#include "images/display/image_display.h"
#include "images/readers/fits_fixtures.h"
#include "platform/screen/keys.h"
#include "support/recording_shell.h"

namespace qv {
namespace {

// Enter confirms the focused dialog and Esc closes it.
const KeyEvent kEnter = CharacterKey('\r');
const KeyEvent kEsc = CharacterKey('\x1b');

// Boxes are compared as left, top, right and bottom. Passing true gives a 337 × 317 box at the
// left of a 640 × 350 screen, while false spans columns 3 to 636.
TEST(ChartLayout, TheChartBoxesOf640x350) {
  EXPECT_EQ(ChartBoxFor(639, 349, true), (ChartBox{3, 24, 340, 341}));
  EXPECT_EQ(ChartBoxFor(639, 349, false), (ChartBox{3, 20, 636, 346}));
  EXPECT_EQ(ChartBoxFor(1279, 1023, true), (ChartBox{3, 185, 692, 854}));
}

TEST(ChartLayout, TheScaleFollowsTheFieldChosen) {
  // Doubling the first argument from 20 to 40 doubles the scale from 4 to 8.
  EXPECT_DOUBLE_EQ(ChartToImageScale(20, 20, 0.5f, 2), 4.0);
  EXPECT_DOUBLE_EQ(ChartToImageScale(40, 20, 0.5f, 2), 8.0);
}

// Charts are centred on the fixture's centre, using a two-star catalogue, a limit of 17 and a
// field of 30 on a 640 × 350 screen. Both Road flags start true, so each test can see which ones a
// command clears.
class ChartCommandTest : public testing::ChartTest {
 protected:
  ChartCommandTest() {
    InitData.SetDefaults();
    LastState.Init();
    LastState.Ra = static_cast<float>(testing::kCentreRa);
    LastState.De = static_cast<float>(testing::kCentreDe);
    InitData.StarCatalog = WriteCatalogue({{"A", 0, 0, 10}, {"B", 20, 0, 12}});
    InitData.Mag = 17;
    InitData.FieldY = 30;
    InitData.Rot = 0;
    GraphExtent = {639, 349};
    // An earlier chart to recall and a measurement with its stars.
    Road.chartToRecall = true;
    Road.starsMeasured = true;
  }
  // Image, Elem and Road are globals, so resetting them stops one test's image, orbit or flags
  // from reaching the next.
  ~ChartCommandTest() override {
    Image.reset();
    Elem = OrbitType{};
    Road = RoadState{};
  }

  // A 400 x 300 frame of 9 micrometre pixels at 1000 mm, taken 2017 October 25 at 0h UT.
  void LoadImage() {
    // The frame has parameters only and no pixel data, which is enough for the chart's scale and
    // date.
    auto image = std::make_unique<ImageType>();
    image->Valid = true;
    image->Path = "/home/obs/CCD/FIELD.FIT";
    image->Param.cols = 400;
    image->Param.rows = 300;
    image->Param.FocLen = 1000;
    image->Param.PixelWide = 0.009f;
    image->Param.PixelHigh = 0.009f;
    image->Param.Date = {2017, 10, 25, 0, 0, 0};
    image->Binning = 1;
    Image = std::move(image);
  }

  testing::RecordingShell shell;
};

// Esc on the chart dialog must leave the flags, the object table, the centre and the scale
// untouched. The status line is only cleared to " ".
TEST_F(ChartCommandTest, CancellingTheDialogOnlyClearsTheMessage) {
  ObjInfo.No = 4;
  const LastStateType before = LastState;
  Key(kEsc);
  ChartCommand(false);
  EXPECT_EQ(shell.statuses, std::vector<std::string>{" "});
  EXPECT_TRUE(Road.chartToRecall);
  EXPECT_TRUE(Road.starsMeasured);
  EXPECT_EQ(ObjInfo.No, 4);
  EXPECT_EQ(LastState.Ra, before.Ra);
  EXPECT_EQ(LastState.chartScale, before.chartScale);
}

// ChartCommand(false) draws a chart with the equinox row. Its frame is checked for colour 15 one
// pixel outside the box on the left, right and bottom edges.
TEST_F(ChartCommandTest, DrawChartUsesTheWholeScreenAndTheEquinoxRow) {
  ObjInfo.No = 4;
  Later([&] { EXPECT_TRUE(Shows("Equinox:")); });
  Key(kEnter);
  WhenWaiting([&] {
    EXPECT_EQ(At(2, 100), 15);    // frame of (3, 20)-(636, 346)
    EXPECT_EQ(At(637, 100), 15);
    EXPECT_EQ(At(300, 347), 15);
  });
  Key(kEsc);
  ChartCommand(false);
  EXPECT_FALSE(Road.chartToRecall);  // nothing picked on the new chart
  EXPECT_EQ(ObjInfo.No, 0);  // emptied for the new chart
  EXPECT_FLOAT_EQ(LastState.chartScale, 1.0f);
  EXPECT_FALSE(LastState.showImg);
  EXPECT_TRUE(Road.starsMeasured);  // the table did not change
  EXPECT_EQ(shell.statuses, std::vector<std::string>{" "});
}

// The object's topocentric place at the image's date, with this observer and ΔT, is the expected
// centre, and TopocentricPos returns it in radians. The limit of 1.01 s allows for the dialog
// cutting the centre to whole seconds.
TEST_F(ChartCommandTest, SelectReferenceStarsCentresOnTheObjectAtTheImageTime) {
  LoadImage();
  InitData.Long = -8.5f;
  InitData.Lat = 47.25f;
  InitData.Height = 500;
  InitData.DeltaT = 69;
  Elem.Valid = true;
  Elem.q = 2.5527;
  Elem.e = 0.0758;
  Elem.i = 10.59 * kDegToRad;
  Elem.o = 80.3 * kDegToRad;
  Elem.w = 73.6 * kDegToRad;
  Elem.Tp = 2458240.5;
  Elem.T0 = 2000;
  Elem.InitVectors();
  const double jd = JulianDate(2017, 10, 25, 0, 69 / 60.0);
  double ra = 0, de = 0, r = 0, delta = 0;
  float elongation = 0, magnitude = 0;
  ASSERT_TRUE(Elem.TopocentricPos(jd, -8.5 * kDegToRad, 47.25 * kDegToRad, 500, InitData.DeltaT, ra, de, r, delta, elongation, magnitude));
  // A star at the object's place, so that the chart opens and waits for the observer.
  InitData.StarCatalog = dir.Write("FIELD.CAT", CatalogueLineAt("OBJECT", ra / kDegToRad / 15, de / kDegToRad, 10));
  // Select Reference Stars runs the dialog without the equinox row and draws into the left-hand
  // box.
  Later([&] { EXPECT_FALSE(Shows("Equinox:")); });
  Key(kEnter);
  WhenWaiting([&] {
    EXPECT_EQ(At(2, 200), 15);  // frame of (3, 24)-(340, 341)
    EXPECT_EQ(At(341, 200), 15);
    EXPECT_EQ(At(200, 342), 15);
  });
  Key(kEsc);
  ChartCommand(true);
  // The dialog shows the centre to whole seconds, cut.
  EXPECT_NEAR(LastState.Ra, ra / kDegToRad / 15, 1.01 / 3600);
  EXPECT_NEAR(LastState.De, de / kDegToRad, 1.01 / 3600);
  EXPECT_TRUE(LastState.showImg);
}

// An 8 x 6 FITS frame of 16 bits pointed at OBJCTRA, OBJCTDEC.
std::string PointedFitsFrame(const std::string& ra, const std::string& dec) {
  using testing::Card;
  // 48 pixels of two bytes each, with every byte set to 1, padded with zeros to one 2880-byte FITS
  // block.
  std::string data(8 * 6 * 2, '\x01');
  data.resize(2880, '\0');
  return testing::FitsBytes({Card("SIMPLE", "T"), Card("BITPIX", "16"), Card("NAXIS", "2"), Card("NAXIS1", "8"),
                             Card("NAXIS2", "6"), Card("DATE-OBS", "'2017-10-25'"), Card("TIME-OBS", "'00:00:00'"),
                             Card("OBJCTRA", "'" + ra + "'"), Card("OBJCTDEC", "'" + dec + "'"), testing::EndCard()},
                            data);
}

// "05 30 00.0" is 5.5 h and "-10 15 00" is -10.25°. Both are read from the FITS header because no
// orbit is loaded.
TEST_F(ChartCommandTest, AFitsFrameWithoutElementsCentresOnItsHeaderPointing) {
  InitData.CCD = FITSCCD;
  const std::string path = dir.Write("POINTED.FIT", PointedFitsFrame("05 30 00.0", "-10 15 00"));
  NewCCD(Image, InitData, false);
  Load(*Image, path);
  ASSERT_TRUE(Image->Valid);
  Key(kEnter);
  ChartCommand(true);  // no star in that field: the chart closes at once
  EXPECT_NEAR(LastState.Ra, 5.5, 1e-6);
  EXPECT_NEAR(LastState.De, -10.25, 1e-6);
}

// For a camera of another type with no orbit, the centre stays at the fixture's values.
TEST_F(ChartCommandTest, AnyOtherFrameKeepsTheLastCentre) {
  InitData.CCD = SBIGCCD;
  LoadImage();
  Key(kEnter);
  WhenWaiting([] {});
  Key(kEsc);
  ChartCommand(true);
  EXPECT_NEAR(LastState.Ra, testing::kCentreRa, 1e-6);
  EXPECT_NEAR(LastState.De, testing::kCentreDe, 1e-6);
}

// Accepting the proposed field leaves the chart at the image's scale (chartScale = 1/s), and
// FieldY becomes the image's field for the 326-pixel box height (346 - 20). Seven tabs then reach
// the field entry, and a field of 100 multiplies the scale by 100 / imageField.
TEST_F(ChartCommandTest, TheFieldProposedKeepsTheImageScaleAndAnotherScalesTheChart) {
  LoadImage();
  const float s = GetChartScale(*Image);
  Key(kEnter);
  WhenWaiting([] {});
  Key(kEsc);
  ChartCommand(false);
  EXPECT_FLOAT_EQ(LastState.chartScale, 1.0f / s);
  const double imageField = ImageFieldHeight(Image->Param, s, 1, 346 - 20);
  EXPECT_NEAR(InitData.FieldY, imageField, 1e-3);

  for (int i = 0; i < 7; ++i) Key(CharacterKey('\t'));
  Type("100");
  Key(kEnter);
  WhenWaiting([] {});
  Key(kEsc);
  ChartCommand(false);
  EXPECT_NEAR(LastState.chartScale, 100 / imageField / s, 1e-5);
  EXPECT_FLOAT_EQ(InitData.FieldY, 100);
}

// A directory named STARS.TMP stops the stars file from being opened. After Enter acknowledges the
// error, the object table and chart scale of the earlier chart remain.
TEST_F(ChartCommandTest, AFailedStarsFileKeepsTheTableOfTheLastChart) {
  std::filesystem::create_directory("STARS.TMP");
  ObjInfo.No = 4;
  LastState.chartScale = 2.5f;
  Key(kEnter);
  Later([&] { EXPECT_TRUE(Shows("Cannot open file STARS.TMP.")); });
  Key(kEnter);
  ChartCommand(false);
  EXPECT_EQ(ObjInfo.No, 4);
  EXPECT_FLOAT_EQ(LastState.chartScale, 2.5f);
  EXPECT_TRUE(Road.starsMeasured);  // the table did not change
}

// One star is written to the stars file for recall. With showImg false the frame reaches column
// 637, the full width. With showImg true it stops at 341, beside the image.
TEST_F(ChartCommandTest, RecallOfAChartDrawnWithoutTheImageUsesTheWholeWidth) {
  LoadImage();
  StarsTmpWriter writer;
  ASSERT_TRUE(writer.Create());
  ASSERT_TRUE(writer.Append(200, 120, StarDataType{}));
  ASSERT_TRUE(writer.Close());
  ObjInfo.No = 0;
  LastState.showImg = false;
  WhenWaiting([&] {
    EXPECT_EQ(At(2, 100), 15);
    EXPECT_EQ(At(637, 100), 15);
  });
  Key(kEsc);
  RecallCommand();
  EXPECT_TRUE(Road.starsMeasured);  // the table did not change
  EXPECT_TRUE(Road.chartToRecall);

  LastState.showImg = true;
  WhenWaiting([&] { EXPECT_EQ(At(341, 200), 15); });
  Key(kEsc);
  RecallCommand();
}

}  // namespace
}  // namespace qv
