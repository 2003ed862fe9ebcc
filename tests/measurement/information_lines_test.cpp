#include "observation/information_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace qv {
namespace {

// A plate of 2"/pixel turned by 30 degrees: a = s cos, b = s sin, e = s sin, f = -s cos.
MeasureInfoType TurnedPlate() {
  const double s = 2.0 / 206264.8;
  const double r = 30.0 * std::acos(-1.0) / 180.0;
  MeasureInfoType p;
  p.a = s * std::cos(r);
  p.b = s * std::sin(r);
  p.e = s * std::sin(r);
  p.f = -s * std::cos(r);
  p.c = -1e-12;  // rounds to zero: no "-0.00000000"
  p.d = -0.00123456;
  p.h = 0.00098765;
  return p;
}

TEST(InformationLinesTest, WithPhotometry) {
  InformationInput input;
  input.plate = TurnedPlate();
  input.plate.gamma = 1.0234;
  input.pixelWide_mm = 0.009F;
  input.pixelHigh_mm = 0.009F;
  input.pixels = 37;
  input.objSigmas = 12.34F;
  input.skyMagPerPixel = 17.0F;
  const std::vector<std::string> expected = {
      "  Plate Constants:",
      "    X = a*x + b*y + c*xy + d",
      "    Y = e*x + f*y + g*xy + h",
      "    a =  0.00000840   e =  0.00000485",
      "    b =  0.00000485   f = -0.00000840",
      "    c =  0.00000000   g =  0.00000000",
      "    d = -0.00123456   h =  0.00098765",
      "    6 constants (fewer than 8 stars)",
      "  Object Centroid:",
      "    Number of Pixels used:         37",
      "    Mean Pixel Intensity:       12.3\xE5",
      "  Contrast Index \xE7:             1.023",
      // 0.009 mm x 206264.8 / 2" per pixel.
      "  Effective Focal Length:       928mm",
      "  Field Rotation:           30.0\xF8",
      // A pixel covers 4 square arcseconds: 17.0 + 2.5 log10(4) = 18.5.
      "  Sky Brightness:     18.5mag/arcsec\xFD",
  };
  EXPECT_EQ(InformationLines(input), expected);
}

TEST(InformationLinesTest, WithoutPhotometryTheModelStillSaid) {
  InformationInput input;
  input.plate = TurnedPlate();
  input.plate.crossTerms = CrossTerms::kNotDetermined;
  input.pixelWide_mm = 0.009F;
  input.pixelHigh_mm = 0.009F;
  const std::vector<std::string> lines = InformationLines(input);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[7], "    6 constants (xy not determined)");
  EXPECT_EQ(lines.back(), "  Field Rotation:           30.0\xF8");
}

TEST(InformationLinesTest, PlateModelLineSaysWhyTheCrossTermsAreInOrOut) {
  EXPECT_EQ(PlateModelLine(CrossTerms::kFitted), "    8 constants (xy significant)");
  EXPECT_EQ(PlateModelLine(CrossTerms::kNotSignificant), "    6 constants (xy not significant)");
  EXPECT_EQ(PlateModelLine(CrossTerms::kTooFewStars), "    6 constants (fewer than 8 stars)");
  // Every line fits the box of 42 columns within its frame.
  for (CrossTerms c : {CrossTerms::kFitted, CrossTerms::kNotSignificant, CrossTerms::kNotDetermined,
                       CrossTerms::kTooFewStars}) {
    EXPECT_LE(PlateModelLine(c).size(), 40u);
  }
}

TEST(InformationLinesTest, SkySurfaceBrightnessFromThePixelArea) {
  // A pixel of 1 x 1 square arcsecond changes nothing; 2 x 3 arcseconds fainter by 2.5 log10(6).
  EXPECT_NEAR(SkySurfaceBrightness(18.0F, 0.01, 0.01, 2062.648), 18.0, 1e-6);
  EXPECT_NEAR(SkySurfaceBrightness(18.0F, 0.02, 0.03, 2062.648), 18.0 + 2.5 * std::log10(6.0), 1e-6);
  EXPECT_EQ(EffectiveFocalLength(0.009, 0.009, MeasureInfoType{}), 0.0);  // no scale
}

}  // namespace
}  // namespace qv
