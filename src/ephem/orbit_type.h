// Heliocentric orbital elements of one minor planet or comet, with the vector constants that
// turn a position in the orbit into equatorial coordinates, and the magnitude parameters.
// The methods are defined by topic: the elements and their equinox in orbit_type.cpp, the
// element file in element_file.cpp, positions in orbit_position.cpp.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace qv {

// Largest lengths of the text fields.
inline constexpr std::size_t kElementNameLength = 10;
inline constexpr std::size_t kElementSourceLength = 80;
// Bounds of elements from which positions are computed. No body in the Sun's reach has a
// perihelion distance outside these (150 km from the Sun's centre to 16 light-years) or an
// eccentricity above 100; the perihelion time stays within 270000 years of J2000.0.
inline constexpr double kMinPerihelionDistance = 1e-6;   // AU
inline constexpr double kMaxPerihelionDistance = 1e6;    // AU
inline constexpr double kMaxEccentricity = 100.0;
inline constexpr double kMaxPerihelionTimeFromJ2000 = 1e8;  // days
// Equinoxes (years) an element file may hold; elements are given for 1950.0 or 2000.0, and
// older lists for 1900.0 or the date of their epoch.
inline constexpr double kMinEquinoxYear = 1800.0;
inline constexpr double kMaxEquinoxYear = 2100.0;
// Path of elements that were entered and have not been saved yet.
inline constexpr const char* kNewElementsPath = "* NEW *";

struct OrbitType {
  bool Valid = false;   // the object holds usable elements
  bool Comet = false;   // magnitude from m0 and k (comet) or from H and G (minor planet)
  double Tp = 0.0;      // time of perihelion passage, Julian Date (TT)
  double q = 0.0;       // perihelion distance (AU)
  double e = 0.0;       // eccentricity
  double i = 0.0;       // inclination (radians)
  double w = 0.0;       // argument of perihelion (radians)
  double o = 0.0;       // longitude of the ascending node (radians)
  double JDEpoch = 0.0; // epoch of osculation, Julian Date (TT); 0 when not given
  // Vector constants (derived from i, o and T0 by InitVectors): the heliocentric equatorial
  // coordinates at true anomaly nu and distance r are x = r a2 sin(A1 + w + nu), and the same
  // with b2, B1 for y and c2, C1 for z.
  double A1 = 0.0, B1 = 0.0, C1 = 0.0;  // radians
  double a2 = 0.0, b2 = 0.0, c2 = 0.0;
  float T0 = 2000.0f;   // equinox of i, w, o as a year
  float m0 = 0.0f;      // absolute magnitude: H, or the comet's absolute magnitude
  float kmag = 0.0f;    // slope parameter G, or the comet's coefficient k of log10 r
  std::string Name;       // at most 10 characters, no trailing blanks
  std::string ShortName;  // at most 10 characters, right-aligned
  std::string Source;     // at most 80 characters: reference of the elements
  std::string Path;       // file read from or saved to; kNewElementsPath; or empty

  // Recomputes A1, B1, C1, a2, b2, c2 from i, o and T0.
  void InitVectors();

  // Fills the object from the first line of the element file `fileName` (found whatever the
  // case of its name). Valid tells whether the line held elements a position can be
  // computed from. Returns the message the user must be shown when the file cannot be
  // opened (Valid is then false and nothing else changes); nothing otherwise, also for a
  // line that does not parse, which the callers report in their own words.
  std::optional<std::string> Read(const std::string& fileName);

  // Creates or overwrites `fileName` with the element line. ShortName keeps the leading
  // blanks it is padded with. False when the file could not be written (the callers have
  // nothing to tell the user then).
  bool Write(const std::string& fileName);

  // Refers i, w and o from the equinox jd0 to jd1 (Julian Dates), sets T0 to the year of
  // jd1 and recomputes the vector constants.
  void ChangeAequinox(double jd0, double jd1);

  // Whether a position can be computed: every number finite, q > 0 and e >= 0 (so that the
  // semimajor axis of an elliptic orbit is above 0 as well), and q, e and Tp within the
  // bounds below, so that no mean motion or time from perihelion can overflow. Elements
  // typed by hand can break this; Read and Position refuse them.
  bool HasComputableOrbit() const;

  // Light-time corrected right ascension and declination for J2000.0 at the TT Julian Date
  // jd, seen from the Earth's centre or (topocentric) from the observer at longitude
  // (radians, west positive), latitude (radians) and height (metres), whose place on the
  // turning Earth follows from UT, jd less deltaT_s (TT - UT, seconds). This is the
  // astrometric place, which reference stars of a catalogue share: the body where it was
  // when its light left it, seen from where the observer is when it arrives; the aberration
  // of the observer's motion, the same for the stars around it, is not applied.
  // Returned: ra, dec (radians); r, delta: heliocentric and observer distances (AU), and
  //   elongation (radians), geometric at jd; magnitude.
  // Elements for another equinox than 2000.0 are converted to J2000.0 first, in the object.
  // Returns false, with every result 0, for elements without a computable orbit.
  bool Position(bool topocentric, double jd, double longitude, double latitude, double height,
                double deltaT_s, double& ra, double& dec, double& r, double& delta,
                float& elongation, float& magnitude);
  bool TopocentricPos(double jd, double longitude, double latitude, double height,
                      double deltaT_s, double& ra, double& dec, double& r, double& delta,
                      float& elongation, float& magnitude);
  bool GeocentricPos(double jd, double& ra, double& dec, double& r, double& delta,
                     float& elongation, float& magnitude);
  // Position seen from the point where the Sun is at sunX, sunY, sunZ at jd (AU, equator and
  // equinox J2000.0): Position passes XYZSun's Sun, moved to the observer when topocentric; a
  // search that computes many instants can take the Sun from a SunTable instead.
  bool PositionFromSun(double jd, double sunX, double sunY, double sunZ, double& ra, double& dec,
                       double& r, double& delta, float& elongation, float& magnitude);
};

// The mean motion (radians per day) of an ellipse with the semimajor axis `a` (AU), by
// Kepler's third law with the Gaussian constant.
double MeanMotion(double a);

// The current elements: loaded, edited, saved and discarded by the element commands, used by
// the ephemeris, the measurement and the reports.
extern OrbitType Elem;

}  // namespace qv
