// What one Enter measures at the measuring box: the sky background, the object's brightness,
// a position (and with photometry a star's brightness). The measuring screen calls these at
// each Enter and the headless measurement for each place it is given, so both fill the table
// with the same numbers.
#pragma once

#include <cstdint>

#include "core/pixel_source.h"
#include "measurement/measuring_box.h"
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
// Intens of the object (entry No + 1) above the sky: the box holds the whole object.
void MeasureObjectBrightnessAt(const PixelSource& frame, const MeasuringBox& box, ObjectsInfoType& table);

// The centroid of entry `entry` (0: the object, which is stored as entry No + 1, with its
// Pixels and ObjSigmas; 1..No: a reference star, with photometry also its Intens). The
// threshold is the sky level + 3 sigma, raised to `displayBackground` (the image's display
// background at the moment of measuring).
void MeasurePositionAt(const PixelSource& frame, const MeasuringBox& box, int entry, bool photometry,
                       std::uint16_t displayBackground, ObjectsInfoType& table);

}  // namespace qv
