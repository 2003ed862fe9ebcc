/*
 * Turns a frame's geometry and a list of known objects into what the known-objects list needs.
 * That is the field on the sky, the request for the orbit search, the marks that fall on the frame
 * and the printed table. The field is either estimated from focal length and pixel size or
 * measured through a solved plate's corners. FrameField carries centre and radius in radians
 * between these steps, while the plate's PixelToSky and SkyToPixel work in hours and degrees, so
 * each crossing converts with kHoursToRad and kDegToRad.
 */
#include "observation/known_objects_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/angle_units.h"
#include "ephem/constants.h"
#include "ephem/motion.h"
#include "ephem/orbits/designation.h"

namespace qv {

namespace {

// Degrees per radian for angles the list prints.
constexpr double kRadToDeg = 1.0 / kDegToRad;

// Formats hours or degrees as whole units, minutes and seconds with `decimals` places in the
// seconds; `sign` puts + or - in front.
std::string Sexagesimal(double value, int decimals, bool sign) {
  const bool negative = value < 0.0;
  double rest = std::fabs(value);
  const double scale = std::pow(10.0, decimals);
  // Rounded once, in the last unit, so that 59.996 s never shows as 60.00.
  const long long units = std::llround(rest * 3600.0 * scale);
  // For example, 12.5 hours with one decimal gives units = 450000, whole = 450000 / 36000 = 12,
  // minutes = 450000 / 600 % 60 = 30 and seconds = 0, which prints as 12 30 00.0.
  const long long whole = units / static_cast<long long>(3600.0 * scale);
  const long long minutes = units / static_cast<long long>(60.0 * scale) % 60;
  const double seconds = static_cast<double>(units % static_cast<long long>(60.0 * scale)) / scale;
  char text[32];
  // The width of decimals + 3 covers two digits, the point and the decimals, zero-filled, so 5.3 s
  // shows as 05.3; with no decimals the width is 2.
  std::snprintf(text, sizeof text, "%s%02lld %02lld %0*.*f", sign ? (negative ? "-" : "+") : "", whole,
                minutes, decimals > 0 ? decimals + 3 : 2, decimals, seconds);
  return text;
}

}  // namespace

std::optional<FrameField> FieldOfFrame(const ParamType& param, double centreRaHours,
                                       double centreDecDeg, std::string& error) {
  // The negated tests reject NaN as well as zero and negative sizes.
  if (!(param.FocLen > 0.0f) || !(param.PixelWide > 0.0f) || !(param.PixelHigh > 0.0f) ||
      param.cols == 0 || param.rows == 0) {
    error = "The frame's size on the sky is unknown:\rits focal length and pixel size\rare needed (Edit Parameters).";
    return std::nullopt;
  }
  const double halfWidth = param.cols * param.PixelWide / 2.0, halfHeight = param.rows * param.PixelHigh / 2.0;
  FrameField field;
  field.centreRa = centreRaHours * kHoursToRad;
  field.centreDec = centreDecDeg * kDegToRad;
  // The radius is the angle from the axis to a corner: half the diagonal in millimetres over the
  // focal length. For example, 1000 x 1000 pixels of 0.01 mm at 500 mm give hypot(5, 5) = 7.07 mm
  // and atan(0.01414), about 48.6 arcminutes.
  field.radius = std::atan(std::hypot(halfWidth, halfHeight) / param.FocLen);
  return field;
}

FrameField FieldOfSolvedFrame(const PlateSolution& plate, int cols, int rows) {
  // The middle in the plate's 1-based pixel count, so 1024 columns give x = 512.5.
  const double middleX = (cols + 1) / 2.0, middleY = (rows + 1) / 2.0;
  double ra = 0.0, de = 0.0;
  plate.PixelToSky(middleX, middleY, ra, de);
  FrameField field;
  field.centreRa = ra * kHoursToRad;
  field.centreDec = de * kDegToRad;
  // The radius becomes the largest distance from the centre to any of the four corner pixel
  // centres, so a skewed plate with unequal corner distances takes the farthest one.
  for (const double x : {1.0, static_cast<double>(cols)}) {
    for (const double y : {1.0, static_cast<double>(rows)}) {
      double cornerRa = 0.0, cornerDe = 0.0, distance = 0.0, positionAngle = 0.0;
      plate.PixelToSky(x, y, cornerRa, cornerDe);
      MotionBetween(field.centreRa, field.centreDec, cornerRa * kHoursToRad, cornerDe * kDegToRad, distance,
                    positionAngle);
      field.radius = std::max(field.radius, distance);
    }
  }
  return field;
}

bool OnSolvedFrame(const PlateSolution& plate, int cols, int rows, double ra, double dec) {
  // x and y are only compared when SkyToPixel succeeds; a place the plate cannot project counts as
  // off the frame.
  double x = 0.0, y = 0.0;
  // Pixel centres run from 1 to cols: the frame's edge lies half a pixel beyond them.
  return plate.SkyToPixel(ra / kHoursToRad, dec / kDegToRad, x, y) && x >= 0.5 && x <= cols + 0.5 && y >= 0.5 &&
         y <= rows + 0.5;
}

std::vector<FrameMark> MarksOnFrame(const std::vector<orbits::KnownObject>& objects, const PlateSolution& plate,
                                    int cols, int rows) {
  std::vector<FrameMark> marks;
  for (const orbits::KnownObject& object : objects) {
    // Filtering first means the SkyToPixel call below has already succeeded for this object.
    if (!OnSolvedFrame(plate, cols, rows, object.ra, object.dec)) continue;
    FrameMark mark;
    plate.SkyToPixel(object.ra / kHoursToRad, object.dec / kDegToRad, mark.x, mark.y);
    mark.label = orbits::DesignationText(object.designation);
    marks.push_back(mark);
  }
  return marks;
}

std::string KnownObjectsText(const std::vector<orbits::KnownObject>& objects, const FrameField& field,
                             double limit) {
  std::string text;
  char line[160];
  // The header gives the radius in arcminutes, RA with one decimal of a second and Dec in whole
  // arcseconds.
  std::snprintf(line, sizeof line, "Known objects within %.1f' of %s %s (J2000.0), brighter than %.1f\r\n\r\n",
                field.radius * kRadToDeg * 60.0, Sexagesimal(field.centreRa * kRadToDeg / 15.0, 1, false).c_str(),
                Sexagesimal(field.centreDec * kRadToDeg, 0, true).c_str(), limit);
  text += line;
  // An empty list still returns the header, followed by None.
  if (objects.empty()) return text + "None.\r\n";
  text += "Designation   RA (J2000.0)  Dec          Mag   \"/min    PA  Centre'  Epoch d\r\n";
  bool oldElements = false;
  for (const orbits::KnownObject& object : objects) {
    // Elements more than kEpochWarningDays from the frame put ! on their own line and add the
    // closing note once.
    const bool old = std::fabs(object.daysFromEpoch) > orbits::kEpochWarningDays;
    oldElements = oldElements || old;
    // An orbit without H has no predicted magnitude: its column stays blank.
    char magnitude[8] = "     ";
    if (!std::isnan(object.magnitude)) std::snprintf(magnitude, sizeof magnitude, "%5.1f", object.magnitude);
    std::snprintf(line, sizeof line, "%-13s %s %s %s %7.2f %5.0f %8.1f %7.0f%s\r\n",
                  orbits::DesignationText(object.designation).substr(0, 13).c_str(),
                  Sexagesimal(object.ra * kRadToDeg / 15.0, 2, false).c_str(),
                  Sexagesimal(object.dec * kRadToDeg, 1, true).c_str(), magnitude,
                  object.motionArcsecPerMinute, object.positionAngleDeg, object.centreDistanceArcmin,
                  object.daysFromEpoch, old ? " !" : "");
    text += line;
  }
  if (oldElements) {
    text += "\r\n! The frame lies more than a year from the epoch of these elements:\r\n"
            "  their places may be off; import a newer MPCORB.DAT.\r\n";
  }
  return text;
}

orbits::FieldRequest ObservatoryFieldRequest(const FrameField& field, const InitDataType& settings, double jd,
                                             double limit) {
  orbits::FieldRequest request;
  request.centreRa = field.centreRa;
  request.centreDec = field.centreDec;
  request.radius = field.radius;
  request.jd = jd;
  // The request is always topocentric: longitude and latitude go to radians, and height and DeltaT
  // pass as stored.
  request.topocentric = true;
  request.longitude = settings.Long * kDegToRad;
  request.latitude = settings.Lat * kDegToRad;
  request.height = settings.Height;
  request.deltaT = settings.DeltaT;
  request.magnitudeLimit = limit;
  return request;
}

}  // namespace qv
