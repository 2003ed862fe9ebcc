// The list of known objects on a frame: the frame's field from its parameters, and the text
// with the warning for elements far from the frame's date.
#include "measurement/known_objects_list.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephem/constants.h"

namespace qv {
namespace {

TEST(KnownObjectsList, TheFieldFromFocalLengthAndPixels) {
  ParamType param;
  param.cols = 3000;
  param.rows = 2000;
  param.PixelWide = param.PixelHigh = 0.004F;  // 4 micrometres
  param.FocLen = 1000.0F;
  std::string error;
  const std::optional<FrameField> field = FieldOfFrame(param, 6.0, -30.0, error);
  ASSERT_TRUE(field) << error;
  EXPECT_NEAR(field->centreRa, 90.0 * kDegToRad, 1e-12);
  EXPECT_NEAR(field->centreDec, -30.0 * kDegToRad, 1e-12);
  // Half of the 12 x 8 mm chip's diagonal over 1 m.
  EXPECT_NEAR(field->radius, std::atan(std::hypot(6.0, 4.0) / 1000.0), 1e-7);
  param.FocLen = 0.0F;
  EXPECT_FALSE(FieldOfFrame(param, 6.0, -30.0, error));
  EXPECT_NE(error.find("focal length"), std::string::npos);
}

TEST(KnownObjectsList, TextWithPlacesAndTheWarningForOldElements) {
  FrameField field{0.0, 0.0, 0.5 * kDegToRad};
  EXPECT_NE(KnownObjectsText({}, field, 19.0).find("None."), std::string::npos);
  orbits::KnownObject ceres;
  ceres.designation = *orbits::ReadDesignation("1");
  ceres.ra = (1.0 + 2.0 / 60 + 3.456 / 3600) * kHoursToRad;
  ceres.dec = -(4.0 + 5.0 / 60 + 6.78 / 3600) * kDegToRad;
  ceres.magnitude = 8.73;
  ceres.motionArcsecPerMinute = 0.52;
  ceres.positionAngleDeg = 251.0;
  ceres.centreDistanceArcmin = 12.3;
  ceres.daysFromEpoch = 40.0;
  std::string text = KnownObjectsText({ceres}, field, 19.0);
  EXPECT_NE(text.find("1             01 02 03.46 -04 05 06.8   8.7    0.52   251     12.3      40\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("more than a year"), std::string::npos);
  ceres.daysFromEpoch = -400.0;
  text = KnownObjectsText({ceres}, field, 19.0);
  EXPECT_NE(text.find("   -400 !\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("more than a year from the epoch"), std::string::npos);
}

}  // namespace
}  // namespace qv
