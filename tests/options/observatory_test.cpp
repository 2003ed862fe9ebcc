// Options > Observatory: the range messages of the real fields, the observatory code and
// tracking unit right-aligned, and the units just right of their fields.
#include "options/observatory_dialog.h"
#include "options_fixture.h"

namespace qv {
namespace {

class ObservatoryTest : public OptionsTest {};

TEST_F(ObservatoryTest, ShowsTheValuesWithTheirUnitsRightOfTheFields) {
  InitData.Long = -123.4567f;
  InitData.Lat = 48.5f;
  InitData.ObsCode = "568";
  InitData.TrackUnit = " ms";
  InitData.TrackFreq = 12.5f;
  Later([&] {
    const int row = RowOf(" Western Long.:");
    ASSERT_GE(row, 0) << Screen();
    // The field (10 wide) covers the label's blanks; the degree sign follows it.
    const int label = ColumnOf(row, " Western Long.:");
    EXPECT_NE(Row(row).find("123.4567"), std::string::npos) << Row(row);
    EXPECT_EQ(ColumnOf(row, "°"), label + 26) << Row(row);
    EXPECT_TRUE(Shows(" 48.5000")) << Screen();
    EXPECT_TRUE(Shows("     568")) << Screen();
    const int tracking = RowOf("Tracking Freq.:");
    EXPECT_NE(Row(tracking).find("12.5"), std::string::npos) << Row(tracking);
    EXPECT_NE(Row(tracking).find(" ms"), std::string::npos) << Row(tracking);
    EXPECT_NE(Row(tracking).find("at 1\"/min"), std::string::npos) << Row(tracking);
  });
  Cancel();
  DoSetObs();
  EXPECT_EQ(InitData.Long, -123.4567f);
}

TEST_F(ObservatoryTest, AnUntouchedLongitudeWiderThanItsFieldSurvivesOk) {
  InitData.Long = -123.4567f;
  Ok();
  DoSetObs();
  EXPECT_FLOAT_EQ(InitData.Long, -123.4567f);
}

TEST_F(ObservatoryTest, RangeMessagesKeepTheDialogOpenUntilTheValuesAreMended) {
  Fill("360.5");
  Ok();
  ExpectBox("Value not in the Range -180.0 to 360.0.");
  Key(CharacterKey(25));  // the refused field has the focus again
  Type("-180");
  Key(CharacterKey('\t'));
  Fill("90");
  Ok();
  Later([&] {  // the box names the field on the line above
    const int message = RowOf("Value not in the Range -89.9");
    ASSERT_GT(message, 0) << Screen();
    EXPECT_NE(Row(message - 1).find("Northern Lat.:"), std::string::npos) << Screen();
  });
  ExpectBox("Value not in the Range -89.9 to 89.9.");
  Key(CharacterKey(25));
  Type("-89.9");
  Ok();
  DoSetObs();
  EXPECT_EQ(InitData.Long, -180.0f);
  EXPECT_EQ(InitData.Lat, -89.9f);
}

TEST_F(ObservatoryTest, CodeAndTrackingUnitAreStoredRightAligned) {
  Tab(4);
  Fill("568");
  Fill("25");
  Fill("ms");
  Fill("Sormano");
  Fill("0.5-m reflector");
  Ok();
  DoSetObs();
  EXPECT_EQ(InitData.ObsCode, "     568");
  EXPECT_EQ(InitData.TrackFreq, 25.0f);
  EXPECT_EQ(InitData.TrackUnit, " ms");
  EXPECT_EQ(InitData.ObsName, "Sormano");
  EXPECT_EQ(InitData.Scope, "0.5-m reflector");
}

TEST_F(ObservatoryTest, OnlyNumberCharactersGoIntoARealField) {
  const float before = InitData.Long;
  Fill("1x2,5e");
  Later([&] {
    const int row = RowOf(" Western Long.:");
    EXPECT_NE(Row(row).find("125"), std::string::npos) << Row(row);
    EXPECT_EQ(Row(row).find("1x"), std::string::npos) << Row(row);
  });
  Cancel();
  DoSetObs();
  EXPECT_EQ(InitData.Long, before);
}

TEST_F(ObservatoryTest, ABarInTheCodeIsRefusedNamingTheField) {
  InitData.ObsCode = "     A12";
  Tab(4);  // to the observatory code
  Fill("A|2");
  Ok();
  ExpectBox("The observatory code may hold no control characters and no \"|\".");
  Key(CharacterKey(25));  // the refused field has the focus again
  Type("B12");
  Ok();
  DoSetObs();
  EXPECT_EQ(InitData.ObsCode, "     B12");
}

}  // namespace
}  // namespace qv
