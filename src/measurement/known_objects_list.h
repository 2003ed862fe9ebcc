// The list of the known objects on the loaded frame: the frame's field on the sky and the
// text the list is shown as (designation, predicted place, magnitude, motion, distance from
// the centre, and how far the frame's date lies from the epoch of the elements).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ephem/orbits/field_objects.h"
#include "images/image_param.h"

namespace qv {

struct FrameField {
  double centreRa = 0.0, centreDec = 0.0;  // J2000.0 (radians)
  double radius = 0.0;                     // the frame's half diagonal (radians)
};

// The field of a frame of `param` centred on the chart's centre (hours, degrees): its radius
// from the focal length and the pixel size. Nothing, with `error` set, when these are unknown.
std::optional<FrameField> FieldOfFrame(const ParamType& param, double centreRaHours,
                                       double centreDecDeg, std::string& error);

// The text of the list of `objects`, those of `field` brighter than `limit`.
std::string KnownObjectsText(const std::vector<orbits::KnownObject>& objects, const FrameField& field,
                             double limit);

}  // namespace qv
