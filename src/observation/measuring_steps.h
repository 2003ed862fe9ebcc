// What one Enter measures at the measuring box: the sky background, the object's brightness,
// a position (and with photometry a star's brightness). The measuring screen calls these at
// each Enter and the headless measurement for each place it is given, so both fill the table
// with the same numbers.
#pragma once

#include <cstdint>

#include "core/pixel_source.h"
#include "observation/measuring_box.h"
#include "reduction/objects_info.h"

namespace qv {

// The mean absolute deviation of normal noise per standard deviation: the measure of Sigma.
inline constexpr double kMeanDeviationPerSigma = 0.7979;

// The threshold of the centroid: the sky level + 3 sigma of the table.
float CentroidThreshold(const ObjectsInfoType& table);

// Intens[0] and Sigma from a star-free box.
void MeasureSkyAt(const PixelSource& frame, const MeasuringBox& box, ObjectsInfoType& table);

// Intens[0] and Sigma from the sky of a ring around the box, for a measurement without a
// background step: the threshold then follows the sky where the box stands.
void MeasureLocalSkyAt(const PixelSource& frame, const MeasuringBox& box, ObjectsInfoType& table);
// What a position measurement at a box gives: the box moved onto the star by the threshold
// centroid, that centroid's numbers, and the place that is stored.
struct StarPlace {
  MeasuringBox box;         // the box re-centred on the star, where its light is summed
  double x = 0, y = 0;      // the stored place (pixels): the profile fit's, else the centroid's
  bool fitted = false;      // the profile fit settled on the star
  double error_px = 0;      // 1 sigma per axis of the fitted place; 0 when not fitted
  double centroidX = 0, centroidY = 0;  // the threshold centroid of the re-centred box
  double S = 0;             // its sum of value - threshold (counts)
  int N = 0;                // its number of pixels
};

// The place of the star at `box`: the threshold centroid (the sky level + 3 sigma, raised to
// `displayBackground`) with the box moved onto it, then a fit of the star's profile in that
// box, started from the centroid (FitStarProfile); the centroid stands where the fit fails.
StarPlace MeasureStarPlace(const PixelSource& frame, const MeasuringBox& box, const ObjectsInfoType& table,
                           std::uint16_t displayBackground);

// Intens of the object (entry No + 1) above the sky: the box holds the whole object, and is
// moved onto it as for its position before the light is summed.
void MeasureObjectBrightnessAt(const PixelSource& frame, const MeasuringBox& box, std::uint16_t displayBackground,
                               ObjectsInfoType& table);

// The place of entry `entry` (MeasureStarPlace; 0: the object, which is stored as entry
// No + 1, with its Pixels and ObjSigmas from the threshold centroid and its position error;
// 1..No: a reference star, with photometry also its Intens, summed in the re-centred box).
// `displayBackground` is the image's display background at the moment of measuring.
void MeasurePositionAt(const PixelSource& frame, const MeasuringBox& box, int entry, bool photometry,
                       std::uint16_t displayBackground, ObjectsInfoType& table);

}  // namespace qv
