// The ephemeris table of the current elements: its header, one line per instant, its footer,
// and the loop that writes a whole table for the evening twilight, a selected time or the
// morning twilight.
#pragma once

#include <string>

#include "core/settings.h"
#include "core/shared_types.h"
#include "ephem/orbit_type.h"

namespace qv {

// Everything one line of the table shows, before it is formatted.
struct EphemerisLine {
  double t = 0.0;  // the instant (Julian Date, TT)
  // The printed time: UT plus 18 seconds, so that the minute is rounded to the nearest.
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double ra = 0.0, dec = 0.0;         // J2000.0 (radians)
  double r = 0.0, delta = 0.0;        // from the Sun, from the observer (AU)
  float elongation = 0.0f;            // radians
  float magnitude = 0.0f;
  double altitude = 0.0, azimuth = 0.0;  // radians, refraction included
  float airMass = 0.0f;
  float moonDistance = 0.0f;          // radians
  float moonIllumination = 0.0f;      // percent
  float moonAltitude = 0.0f;          // radians
  double tailOrPhase = 0.0;           // comet: tail position angle; else phase angle (radians)
  double dRa = 0.0, dDec = 0.0;       // variation for Tp + 1 day (minutes of time, arcminutes)
  double motion = 0.0;                // radians per hour
  double motionPA = 0.0;              // radians
};

// One line for the start instant `jd` (UT; 0 h of the date in the twilight modes): the instant
// is the evening or morning twilight of that date, or jd itself. With `variation` the place
// for a perihelion passage one day later is computed as well.
// The sidereal time of the hour angles is taken at UT, the instant less Delta T.
EphemerisLine ComputeEphemerisLine(EphemerisMode mode, double jd, bool variation,
                                   OrbitType& elements, const InitDataType& settings);

// The eight header lines, each with its line end.
std::string EphemerisHeader(EphemerisMode mode, const OrbitType& elements, bool variation,
                            const InitDataType& settings);
// One table line without its line end.
std::string FormatEphemerisLine(const EphemerisLine& line, bool variation,
                                const InitDataType& settings);
// Two line ends and " Calculated from " with the elements' file name (or "* NEW *") and
// their source in brackets; no line end at the end.
std::string EphemerisFooter(const OrbitType& elements);

struct EphemerisRequest {
  EphemerisMode mode = selTime;
  double jd = 0.0;    // first instant (UT)
  double step = 0.0;  // days
  int lines = 1;
  bool variation = false;
};

// What the table's loop reports while it runs, and how it learns to stop.
class EphemerisProgress {
 public:
  virtual ~EphemerisProgress() = default;
  // Line `i` of `lines` (1-based) is computed for the start instant `jd` (UT).
  virtual void Line(int i, int lines, double jd) = 0;
  // Asked after every line: true ends the table after it.
  virtual bool StopRequested() = 0;
};

// The whole table: header, the lines and the footer.
std::string EphemerisTable(const EphemerisRequest& request, OrbitType& elements,
                           const InitDataType& settings, EphemerisProgress& progress);

}  // namespace qv
