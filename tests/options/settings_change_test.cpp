// What each change of the settings discards and what it keeps, decided in one place.
#include "options/settings_change.h"

#include "core/road_state.h"
#include "images/camera_images.h"
#include "options_fixture.h"

namespace qv {
namespace {

struct ChangeCase {
  SettingsChange change;
  bool imageKept, starsKept, chartKept;
};

class SettingsChangeTest : public OptionsTest, public ::testing::WithParamInterface<ChangeCase> {
 protected:
  ~SettingsChangeTest() override { Road = RoadState{}; }
};

TEST_P(SettingsChangeTest, DiscardsWhatDependsOnTheChange) {
  const ChangeCase& c = GetParam();
  NewCCD(Image, InitData, false);
  Image->Valid = true;
  ObjInfo.No = 5;
  Road.chartToRecall = true;

  ApplySettingsChange(c.change);

  ASSERT_TRUE(Image);
  EXPECT_EQ(Image->Valid, c.imageKept);
  EXPECT_EQ(ObjInfo.No, c.starsKept ? 5 : 0);
  EXPECT_EQ(Road.chartToRecall, c.chartKept);
}

INSTANTIATE_TEST_SUITE_P(Changes, SettingsChangeTest,
                         ::testing::Values(ChangeCase{SettingsChange::kCameraType, false, false, true},
                                           ChangeCase{SettingsChange::kCameraOptics, false, false, true},
                                           ChangeCase{SettingsChange::kGraphicsMode, true, false, false}));

}  // namespace
}  // namespace qv
