// The "Star Chart" dialog, by keys: what it shows, what OK stores, what Cancel keeps.
#include "catalogues/chart/chart_dialog.h"

#include "catalogues/chart/chart_entry.h"
#include "chart_fixture.h"
#include "platform/screen/keys.h"

namespace qv {
namespace {

// Tab moves focus to the next input field.
const KeyEvent kEnter = CharacterKey('\r');
const KeyEvent kEsc = CharacterKey('\x1b');
const KeyEvent kTab = CharacterKey('\t');

// 5.575 h is 5h 34m 30s, and 22.0145° is +22° 00' 52.2", which the dialog shows cut to 52".
class ChartDialogTest : public testing::ChartTest {
 protected:
  ChartDialogTest() {
    init.SetDefaults();
    last.Init();
  }
  // The fixture's values and its own settings are passed by reference, so each test checks what
  // GetChartData writes back.
  tui::Command Run(bool showEquinox) {
    return GetChartData(showEquinox, ra, de, field, rot, mag, init, last);
  }
  void Tabs(int n) {
    for (int i = 0; i < n; ++i) Key(kTab);
  }

  InitDataType init;
  LastStateType last;
  double ra = 5.575;
  double de = 22.0145;
  float field = 20;
  float rot = 0;
  float mag = 17;
};

// Three tabs reach the Dec degrees. The typed -45 is discarded by Esc, leaving de, FieldY and the
// stored Dec as they were.
TEST_F(ChartDialogTest, ShowsTheCentreAndFieldsAndCancelKeepsThem) {
  Later([&] {
    const int row = RowOf("R.A.:");
    ASSERT_GE(row, 0);
    EXPECT_TRUE(Shows("Equinox:")) << Row(row + 4);
    EXPECT_NE(Row(row).find("05"), std::string::npos);
    EXPECT_NE(Row(row).find("34"), std::string::npos);
    EXPECT_NE(Row(row + 2).find("+22"), std::string::npos);
    EXPECT_NE(Row(row + 2).find("52"), std::string::npos);
    EXPECT_TRUE(Shows("2000.0"));
    EXPECT_TRUE(Shows("17.0"));
  });
  Tabs(3);
  Type("-45");
  Key(kEsc);
  const float fieldBefore = init.FieldY;
  EXPECT_EQ(Run(true), tui::kCmCancel);
  EXPECT_DOUBLE_EQ(de, 22.0145);
  EXPECT_FLOAT_EQ(init.FieldY, fieldBefore);
  EXPECT_FLOAT_EQ(last.De, 0.0f);
}

// Without the equinox row, Field sits two rows below Dec.
TEST_F(ChartDialogTest, WithoutTheEquinoxRowTheDialogIsTwoLinesShorter) {
  Later([&] {
    EXPECT_FALSE(Shows("Equinox:"));
    EXPECT_EQ(RowOf("Field:") - RowOf("Dec:"), 2);
  });
  Key(kEsc);
  Run(false);
}

// The minus sign typed on zero degrees still makes 30' south, giving -0.5°. RA is stored back as
// 5h 34m 30s, which is 5.575.
TEST_F(ChartDialogTest, DecMinusZeroDegreesAndThirtyMinutesIsHalfADegreeSouth) {
  Tabs(3);
  Type("-00\t30\t0");
  Key(kEnter);
  EXPECT_EQ(Run(false), tui::kCmOK);
  EXPECT_DOUBLE_EQ(de, -0.5);
  EXPECT_FLOAT_EQ(last.De, -0.5f);
  EXPECT_DOUBLE_EQ(ra, 5 + 34 / 60.0 + 30 / 3600.0);
  EXPECT_FLOAT_EQ(last.Ra, static_cast<float>(ra));
}

// Six tabs reach the field entry when the equinox row is absent. FieldX follows from FieldY,
// giving 26.66 here.
TEST_F(ChartDialogTest, OkStoresFieldRotationAndLimitInTheSettings) {
  Tabs(6);
  Type("20\t-90\t15.5");
  Key(kEnter);
  EXPECT_EQ(Run(false), tui::kCmOK);
  EXPECT_FLOAT_EQ(field, 20);
  EXPECT_FLOAT_EQ(init.FieldY, 20);
  EXPECT_NEAR(init.FieldX, 26.66, 1e-4);
  EXPECT_FLOAT_EQ(rot, -90);
  EXPECT_FLOAT_EQ(init.Rot, -90);
  EXPECT_FLOAT_EQ(mag, 15.5f);
  EXPECT_FLOAT_EQ(init.Mag, 15.5f);
}

// With the equinox row shown, six tabs reach the equinox. The shown centre, 5h 34m 30s and +22°
// 00' 52", is precessed from 1950.0 to J2000.
TEST_F(ChartDialogTest, ACentreForEquinox1950IsPrecessedToJ2000) {
  Tabs(6);
  Type("1950.0");
  Key(kEnter);
  EXPECT_EQ(Run(true), tui::kCmOK);
  const ChartCentre expected = PrecessToJ2000(5 + 34 / 60.0 + 30 / 3600.0, 22 + 52 / 3600.0, 1950.0);
  EXPECT_DOUBLE_EQ(ra, expected.ra_hours);
  EXPECT_DOUBLE_EQ(de, expected.de_deg);
  EXPECT_GT(ra - 5.575, 0.03);  // about 2.6 minutes of time in half a century
}

// 95° is rejected with the range message, and Enter dismisses it. Ctrl+Y clears the degrees so
// that 45 replaces them, while the 52" already present is kept.
TEST_F(ChartDialogTest, AValueOutOfRangeKeepsTheDialogOpen) {
  Tabs(3);
  Type("95");
  Key(kEnter);
  Later([&] { EXPECT_TRUE(Shows("-89")) << Row(11); });  // the range validator's message
  Key(kEnter);
  Key(CharacterKey('\x19'));  // Ctrl+Y empties the line
  Type("45");
  Key(kEnter);
  EXPECT_EQ(Run(false), tui::kCmOK);
  EXPECT_NEAR(de, 45 + 52 / 3600.0, 1e-9);
}

}  // namespace
}  // namespace qv
