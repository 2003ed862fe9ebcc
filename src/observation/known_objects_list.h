// The list of the known objects on the loaded frame: the frame's field on the sky, the
// objects' marks on a solved frame, and the text the list is shown as (designation,
// predicted place, magnitude, motion, distance from the centre, and how far the frame's date
// lies from the epoch of the elements).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "astrometry/plate_solution.h"
#include "core/settings.h"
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

// The field of a solved frame of cols x rows pixels: centred on its middle pixel, reaching
// its farthest corner.
FrameField FieldOfSolvedFrame(const PlateSolution& plate, int cols, int rows);

// Whether a place (J2000.0 radians) lies on a solved frame of cols x rows pixels.
bool OnSolvedFrame(const PlateSolution& plate, int cols, int rows, double ra, double dec);

// The request for the known objects of `field` as the observatory of `settings` sees them at
// jd (TT), brighter than `limit`; the caller adds whether a place is on the frame itself.
orbits::FieldRequest ObservatoryFieldRequest(const FrameField& field, const InitDataType& settings, double jd,
                                             double limit);

// A known object's mark on the frame: its predicted place (pixels as the plate counts them)
// and the label beside it.
struct FrameMark {
  double x = 0.0, y = 0.0;
  std::string label;
};
// The marks of the `objects` that lie on a solved frame of cols x rows pixels, in their order.
std::vector<FrameMark> MarksOnFrame(const std::vector<orbits::KnownObject>& objects, const PlateSolution& plate,
                                    int cols, int rows);

// The text of the list of `objects`, those of `field` brighter than `limit`.
std::string KnownObjectsText(const std::vector<orbits::KnownObject>& objects, const FrameField& field,
                             double limit);

}  // namespace qv
