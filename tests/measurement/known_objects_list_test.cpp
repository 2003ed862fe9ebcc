// The list of known objects on a frame: the frame's field from its parameters, and the text
// with the warning for elements far from the frame's date.
#include "observation/known_objects_list.h"

#include <gtest/gtest.h>

#include <limits>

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

// A solved 1000 x 800 frame of 1.5"/pixel about 23h 59m 40s, +10 degrees, turned by 30
// degrees: the field and the marks across 0 h.
PlateSolution TurnedPlate() {
  PlateSolution plate;
  plate.failure = SolveFailure::None;
  plate.cols = 1000;
  plate.rows = 800;
  plate.ra0 = 23.0 + 59.0 / 60 + 40.0 / 3600;
  plate.de0 = 10.0;
  plate.model.xCentre = 500.5;
  plate.model.yCentre = 400.5;
  plate.model.halfSize = 500.0;
  const double scale = 1.5 * kArcsecToRad * 500.0, turn = 30.0 * kDegToRad;
  plate.model.xTerms = {0.0, -scale * std::cos(turn), scale * std::sin(turn)};
  plate.model.yTerms = {0.0, -scale * std::sin(turn), -scale * std::cos(turn)};
  return plate;
}

orbits::KnownObject ObjectAt(const PlateSolution& plate, double x, double y, const char* designation) {
  double ra = 0.0, de = 0.0;
  plate.PixelToSky(x, y, ra, de);
  orbits::KnownObject object;
  object.designation = *orbits::ReadDesignation(designation);
  object.ra = ra * kHoursToRad;
  object.dec = de * kDegToRad;
  return object;
}

TEST(KnownObjectsList, TheFieldAndTheMarksOfASolvedFrame) {
  const PlateSolution plate = TurnedPlate();
  const FrameField field = FieldOfSolvedFrame(plate, 1000, 800);
  EXPECT_NEAR(field.centreRa, plate.ra0 * kHoursToRad, 1e-12);
  EXPECT_NEAR(field.centreDec, 10.0 * kDegToRad, 1e-12);
  // Half the diagonal of 999 x 799 pixel steps.
  EXPECT_NEAR(field.radius / kArcsecToRad, 1.5 * std::hypot(499.5, 399.5), 0.01);
  // East of 0 h, west of it, off the frame beyond a corner and beyond the far side.
  const std::vector<orbits::KnownObject> objects = {
      ObjectAt(plate, 120.25, 700.75, "2024 AB1"), ObjectAt(plate, 990.0, 15.0, "433"),
      ObjectAt(plate, -3.0, 400.0, "C/2025 A1"), ObjectAt(plate, 500.0, 801.5, "1P")};
  const std::vector<FrameMark> marks = MarksOnFrame(objects, plate, 1000, 800);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].label, "2024 AB1");
  EXPECT_NEAR(marks[0].x, 120.25, 1e-6);
  EXPECT_NEAR(marks[0].y, 700.75, 1e-6);
  EXPECT_EQ(marks[1].label, "433");
  EXPECT_NEAR(marks[1].x, 990.0, 1e-6);
  EXPECT_TRUE(OnSolvedFrame(plate, 1000, 800, objects[1].ra, objects[1].dec));
  EXPECT_FALSE(OnSolvedFrame(plate, 1000, 800, objects[2].ra, objects[2].dec));
  // The far side of the sky has no pixel.
  EXPECT_FALSE(OnSolvedFrame(plate, 1000, 800, objects[0].ra + kPi, -objects[0].dec));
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
  // The heading's declination in whole seconds, two digits (it once read "+14 42 050").
  const FrameField northern{(3.0 + 7.0 / 60 + 16.0 / 3600) * kHoursToRad, (14.0 + 42.0 / 60 + 5.0 / 3600) * kDegToRad,
                            0.25 * kDegToRad};
  EXPECT_EQ(KnownObjectsText({}, northern, 20.9).substr(0, 80),
            "Known objects within 15.0' of 03 07 16.0 +14 42 05 (J2000.0), brighter than 20.9");
  ceres.daysFromEpoch = -400.0;
  text = KnownObjectsText({ceres}, field, 19.0);
  EXPECT_NE(text.find("   -400 !\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("more than a year from the epoch"), std::string::npos);
  // An orbit without H: the magnitude column blank, not "nan".
  ceres.daysFromEpoch = 40.0;
  ceres.magnitude = std::numeric_limits<double>::quiet_NaN();
  text = KnownObjectsText({ceres}, field, 19.0);
  EXPECT_NE(text.find("1             01 02 03.46 -04 05 06.8          0.52   251     12.3      40\r\n"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace qv
