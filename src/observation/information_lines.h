// The lines of the Information box: the plate constants of the last measurement, the
// object's centroid, and what follows from the constants and the image's pixel sizes.
#pragma once

#include <string>
#include <vector>

#include "reduction/measure_info.h"

namespace qv {

struct InformationInput {
  MeasureInfoType plate;
  float pixelWide_mm = 0, pixelHigh_mm = 0;
  int pixels = 0;          // Pixels of the object's centroid
  float objSigmas = 0;     // ObjSigmas
  float skyMagPerPixel = 0;  // magObs[0]
};

// The line under the constants that says which plate model they are and why.
std::string PlateModelLine(CrossTerms crossTerms);

// Given: the pixel sizes (millimetres) and the plate constants a, b, e, f (radians per
// pixel). Returns: the effective focal length sqrt(PixelWide PixelHigh) / sqrt(|a f - e b|)
// (millimetres); 0 when the constants give no scale.
double EffectiveFocalLength(double pixelWide_mm, double pixelHigh_mm, const MeasureInfoType& plate);

// The mean of arctan(b/a) and -arctan(e/f) (degrees), less 360 above 180.
double FieldRotation(const MeasureInfoType& plate);

// The sky surface brightness (magnitudes per square arcsecond) from the sky magnitude of one
// pixel: a pixel covers (PixelWide 206264.8 / F) x (PixelHigh 206264.8 / F) square
// arcseconds, so a square arcsecond is fainter by 2.5 log10 of that area:
//   mu = m_pixel + 2.5 log10(area_arcsec2).
double SkySurfaceBrightness(float skyMagPerPixel, double pixelWide_mm, double pixelHigh_mm,
                            double focalLength_mm);

// The lines of the box (photometry when plate.gamma > 0).
std::vector<std::string> InformationLines(const InformationInput& input);

}  // namespace qv
