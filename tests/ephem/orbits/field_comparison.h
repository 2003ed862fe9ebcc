// The known objects in a field against PyEphem, for stores of any size: the generated lines
// of every population and of comets, PyEphem's places of every object from the elements as
// the lines give them (a, e, M at the epoch for the minor planets; q, e, T for comets), read
// from their columns with no code of the program, and the comparison of the lists: the same
// objects, places within 1" (more for objects nearer than 0.8 AU, see PlaceTolerance),
// magnitudes within 0.05. Objects that lie within 2" of the field's edge or 0.05 of the
// magnitude limit may fall either way and are left out of the comparison of the lists.
#pragma once

#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ephem/constants.h"
#include "ephem/motion.h"
#include "ephem/orbits/field_objects.h"
#include "orbit_samples.h"
#include "pyephem_runner.h"

namespace qv::orbits {

inline constexpr double kFrameJd = 2461000.5 + 40.3;  // 2026 Jan 1, 7h TT: 40 days after the epoch

inline double Column(const std::string& line, std::size_t first, std::size_t last) {
  return std::stod(line.substr(first - 1, last - first + 1));
}

// The PyEphem request for a line, read from its columns.
inline std::string MinorPlanetRequest(const std::string& line, double jd) {
  std::ostringstream request;
  request.precision(12);
  request << "ellipse " << jd << " " << Column(line, 93, 103) << " " << Column(line, 71, 79)
          << " " << Column(line, 60, 68) << " " << Column(line, 49, 57) << " "
          << Column(line, 38, 46) << " " << Column(line, 27, 35) << " 2461000.5 "
          << Column(line, 9, 13) << " " << Column(line, 15, 19) << "\n";
  return request.str();
}

inline std::string CometRequest(const std::string& line, double jd) {
  double day1 = 0.0, day2 = 0.0;
  eraCal2jd(static_cast<int>(Column(line, 15, 18)), static_cast<int>(Column(line, 20, 21)), 1,
            &day1, &day2);
  const double perihelion = day1 + day2 + Column(line, 23, 29) - 1.0;
  std::ostringstream request;
  request.precision(12);
  request << "comet " << jd << " " << Column(line, 31, 39) << " " << Column(line, 42, 49) << " "
          << Column(line, 72, 79) << " " << Column(line, 62, 69) << " " << Column(line, 52, 59)
          << " " << perihelion << " " << Column(line, 92, 95) << " " << Column(line, 97, 100)
          << "\n";
  return request.str();
}

struct Reference {
  std::string packed;  // the 12 designation columns, as PackedColumns writes them
  double ra = 0.0, dec = 0.0, magnitude = 0.0;  // radians
};

// The store of the generated lines and PyEphem's place of each of its objects at kFrameJd.
struct ComparisonSet {
  OrbitStore store;
  std::vector<Reference> references;
};

inline void MakeComparisonSet(std::size_t minorPlanetCount, std::size_t cometCount, ComparisonSet& set) {
  std::vector<CatalogueOrbit> orbits;
  std::string requests;
  auto add = [&](const std::string& line, const DecodedLine& decoded, const std::string& request,
                 std::size_t designationColumns) {
    orbits.push_back(decoded.orbit);
    requests += request;
    const std::optional<Designation> designation = ReadPackedDesignation(line.substr(0, designationColumns));
    ASSERT_TRUE(designation) << line;
    set.references.push_back({*PackedColumns(*designation)});
  };
  for (const std::string& line : samples::GenerateMinorPlanetLines(minorPlanetCount, 35)) {
    add(line, DecodeMinorPlanetLine(line), MinorPlanetRequest(line, kFrameJd), 7);
  }
  for (const std::string& line : samples::GenerateCometLines(cometCount, 36)) {
    add(line, DecodeCometLine(line), CometRequest(line, kFrameJd), 12);
  }
  const std::vector<std::vector<double>> rows = testing::RunPyEphemScript("pyephem_orbit.py", requests);
  ASSERT_EQ(rows.size(), set.references.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    set.references[i].ra = rows[i][0] * kDegToRad;
    set.references[i].dec = rows[i][1] * kDegToRad;
    set.references[i].magnitude = rows[i][4];
  }
  set.store = OrbitStore::FromOrbits(orbits);
}

// 1", or for a near object what a difference of 4e-6 AU in the Earth's place makes: the
// program's Sun (a truncated VSOP87) and PyEphem's part by up to about 3e-6 AU, which exceeds
// 1" for objects nearer than 0.8 AU (the same bound as the ephemeris's own PyEphem test).
inline double PlaceTolerance(double deltaAU) {
  return std::max(1.0 * kArcsecToRad, std::atan(4e-6 / deltaAU));
}

inline double Separation(double ra1, double dec1, double ra2, double dec2) {
  double angle = 0.0, positionAngle = 0.0;
  MotionBetween(ra1, dec1, ra2, dec2, angle, positionAngle);
  return angle;
}

struct ComparedField {
  const char* where;
  double raDeg, decDeg, radiusDeg, limit;
};
// Near both poles, across 0 h on either side of the equator, and on the ecliptic.
inline constexpr ComparedField kComparedFields[] = {
    {"north pole", 0.0, 89.5, 6.0, 22.0},    {"south pole", 200.0, -89.8, 6.0, 22.0},
    {"across 0 h", 359.8, 1.0, 3.0, 19.0},   {"across 0 h, south", 0.4, -3.0, 2.0, 21.0},
    {"on the ecliptic", 290.0, -22.0, 1.5, 18.5}};

// Lists every field with the night's places of kFrameJd - 0.2 and compares the lists with
// PyEphem's; returns how many objects were compared.
template <std::size_t N>
std::size_t CompareFieldsWithPyEphem(const ComparisonSet& set, const ComparedField (&fields)[N]) {
  const NightPlaces night(set.store, kFrameJd - 0.2);
  std::size_t compared = 0;
  for (const ComparedField& field : fields) {
    FieldRequest request;
    request.centreRa = field.raDeg * kDegToRad;
    request.centreDec = field.decDeg * kDegToRad;
    request.radius = field.radiusDeg * kDegToRad;
    request.jd = kFrameJd;
    request.magnitudeLimit = field.limit;
    std::map<std::string, KnownObject> ours;
    for (const KnownObject& object : KnownObjectsInField(set.store, night, request)) {
      ours[*PackedColumns(object.designation)] = object;
    }
    std::size_t expected = 0;
    for (const Reference& reference : set.references) {
      const double fromCentre = Separation(request.centreRa, request.centreDec, reference.ra, reference.dec);
      const double edgeMargin = 2.0 * kArcsecToRad;
      const bool clearlyIn = fromCentre < request.radius - edgeMargin && reference.magnitude < field.limit - 0.05;
      const bool clearlyOut = fromCentre > request.radius + edgeMargin || reference.magnitude > field.limit + 0.05;
      const auto found = ours.find(reference.packed);
      if (clearlyOut) {
        EXPECT_EQ(found, ours.end()) << field.where << ": " << reference.packed << " is not in the field";
        continue;
      }
      if (!clearlyIn) continue;
      ++expected;
      if (found == ours.end()) {
        ADD_FAILURE() << field.where << ": " << reference.packed << " is missing";
        continue;
      }
      const KnownObject& object = found->second;
      EXPECT_LT(Separation(object.ra, object.dec, reference.ra, reference.dec), PlaceTolerance(object.delta))
          << field.where << ": " << reference.packed << " at " << object.delta << " AU";
      EXPECT_NEAR(object.magnitude, reference.magnitude, 0.05) << field.where << ": " << reference.packed;
      ++compared;
    }
    EXPECT_GT(expected, 0u) << field.where << " holds no object: the case tests nothing";
  }
  return compared;
}

}  // namespace qv::orbits
