/*
 * Builds the text lines of the Information box from one set of plate constants and the image's
 * pixel sizes. The lines are the eight constants in pairs, a line naming the plate model and the
 * object's centroid, and, when gamma is positive, the contrast index and the sky surface
 * brightness. The effective focal length is computed once in InformationLines and feeds both its
 * own line and SkySurfaceBrightness, so a zero scale there also leaves the sky magnitude per pixel
 * unconverted.
 */
#include "observation/information_lines.h"

#include <cmath>

#include "platform/base/cp437.h"
#include "platform/base/numeric.h"
#include "core/angle_units.h"
#include "reduction/plate_constants.h"

namespace qv {

namespace {

// A constant with 8 decimals in width 11; one that rounds to zero shows no minus sign.
std::string Constant(double value) {
  // The cut-off is half of the last shown decimal. A value such as -0.000000004 would otherwise
  // print as -0.00000000, so it is zeroed first and shows as 0.00000000.
  return FormatReal(std::abs(value) < 0.5e-8 ? 0.0 : value, 11, 8);
}

// Two constants side by side, each 11 characters wide, behind four blanks and separated by three,
// so the a/b/c/d and e/f/g/h columns line up from row to row.
std::string ConstantPair(char left, double l, char right, double r) {
  return std::string("    ") + left + " = " + Constant(l) + "   " + right + " = " + Constant(r);
}

}  // namespace

std::string PlateModelLine(CrossTerms crossTerms) {
  switch (crossTerms) {
    case CrossTerms::kFitted:
      return "    8 constants (xy significant)";
    case CrossTerms::kNotSignificant:
      return "    6 constants (xy not significant)";
    case CrossTerms::kNotDetermined:
      return "    6 constants (xy not determined)";
    case CrossTerms::kTooFewStars:
      // kTooFewStars falls through to the line after the switch, which names the star count the
      // cross terms need.
      break;
  }
  return "    6 constants (fewer than " + std::to_string(kStarsForCrossTerms) + " stars)";
}

double EffectiveFocalLength(double pixelWide_mm, double pixelHigh_mm, const MeasureInfoType& plate) {
  const double determinant = std::abs(plate.a * plate.f - plate.e * plate.b);
  // The negated test also catches NaN, so a zero or undefined determinant yields 0, which prints
  // as 0mm.
  if (!(determinant > 0.0)) return 0.0;
  return std::sqrt(pixelWide_mm * pixelHigh_mm) / std::sqrt(determinant);
}

double FieldRotation(const MeasureInfoType& plate) {
  // A zero a or f takes its angle as 0 instead of dividing by zero, and the sum is still halved.
  const double first = plate.a != 0.0 ? std::atan(plate.b / plate.a) : 0.0;
  const double second = plate.f != 0.0 ? -std::atan(plate.e / plate.f) : 0.0;
  double rotation = (first + second) / 2.0 / kDegToRad;
  if (rotation > 180.0) rotation -= 360.0;
  return rotation;
}

double SkySurfaceBrightness(float skyMagPerPixel, double pixelWide_mm, double pixelHigh_mm,
                            double focalLength_mm) {
  // With no focal length (EffectiveFocalLength returned 0), the per-pixel magnitude is returned
  // unchanged.
  if (!(focalLength_mm > 0.0)) return skyMagPerPixel;
  const double wide_arcsec = pixelWide_mm * kArcsecPerRadian / focalLength_mm;
  const double high_arcsec = pixelHigh_mm * kArcsecPerRadian / focalLength_mm;
  const double area = wide_arcsec * high_arcsec;
  if (!(area > 0.0)) return skyMagPerPixel;
  // For example, 0.009 mm pixels at 1000 mm are 1.856 arcsec a side, an area of 3.446 square
  // arcsec, and 2.5 log10(3.446) = 1.34, so 18.0 mag per pixel becomes 19.3 mag per square arcsec.
  return skyMagPerPixel + 2.5 * std::log10(area);
}

std::vector<std::string> InformationLines(const InformationInput& input) {
  const MeasureInfoType& p = input.plate;
  // Photometry is recognised by a positive gamma alone, because ReduceMeasurement stores -10 there
  // when photometry was off.
  const bool photometry = p.gamma > 0.0;
  const double F = EffectiveFocalLength(input.pixelWide_mm, input.pixelHigh_mm, p);
  std::vector<std::string> lines = {
      "  Plate Constants:",
      "    X = a*x + b*y + c*xy + d",
      "    Y = e*x + f*y + g*xy + h",
      ConstantPair('a', p.a, 'e', p.e),
      ConstantPair('b', p.b, 'f', p.f),
      ConstantPair('c', p.c, 'g', p.g),
      ConstantPair('d', p.d, 'h', p.h),
  };
  lines.push_back(PlateModelLine(p.crossTerms));
  lines.push_back("  Object Centroid:");
  lines.push_back("    Number of Pixels used:   " + FormatInt(input.pixels, 8));
  lines.push_back("    Mean Pixel Intensity:   " + FormatReal(input.objSigmas, 8, 1) + kSigma);
  if (photometry) lines.push_back(std::string("  Contrast Index ") + kTau + ":          " + FormatReal(p.gamma, 8, 3));
  lines.push_back("  Effective Focal Length:  " + FormatReal(F, 8, 0) + "mm");
  lines.push_back("  Field Rotation:           " + FormatReal(FieldRotation(p), 0, 1) + kDegreeSign);
  if (photometry) {
    lines.push_back("  Sky Brightness:     " +
                    FormatReal(SkySurfaceBrightness(input.skyMagPerPixel, input.pixelWide_mm, input.pixelHigh_mm, F), 0, 1) +
                    "mag/arcsec" + kSquared);
  }
  return lines;
}

}  // namespace qv
