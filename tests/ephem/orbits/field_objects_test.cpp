// The known objects in a field against PyEphem: a generated store of every population and of
// comets, fields near both poles, across 0 h and on the ecliptic. PyEphem computes every
// object of the store from the elements as the lines give them (a, e, M at the epoch for the
// minor planets; q, e, T for comets), and its list must be ours: the same objects, places
// within 1" (more for objects nearer than 0.8 AU, see PlaceTolerance), magnitudes within 0.05. Objects that lie within 2" of the field's edge or 0.05
// of the magnitude limit may fall either way and are left out of the comparison of the lists.
#include "ephem/orbits/field_objects.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "ephem/constants.h"
#include "ephem/motion.h"
#include "orbit_samples.h"
#include "pyephem_runner.h"

namespace qv::orbits {
namespace {

constexpr double kFrameJd = 2461000.5 + 40.3;  // 2026 Jan 1, 7h TT: 40 days after the epoch

double Column(const std::string& line, std::size_t first, std::size_t last) {
  return std::stod(line.substr(first - 1, last - first + 1));
}

// The PyEphem request for a line, read from its columns with no code of the program.
std::string MinorPlanetRequest(const std::string& line, double jd) {
  std::ostringstream request;
  request.precision(12);
  request << "ellipse " << jd << " " << Column(line, 93, 103) << " " << Column(line, 71, 79)
          << " " << Column(line, 60, 68) << " " << Column(line, 49, 57) << " "
          << Column(line, 38, 46) << " " << Column(line, 27, 35) << " 2461000.5 "
          << Column(line, 9, 13) << " " << Column(line, 15, 19) << "\n";
  return request.str();
}

std::string CometRequest(const std::string& line, double jd) {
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
  std::string packed;  // the line's designation columns
  double ra = 0.0, dec = 0.0, magnitude = 0.0;  // radians
};

class FieldAgainstPyEphem : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::vector<std::string> minorPlanets = samples::GenerateMinorPlanetLines(20000, 35);
    const std::vector<std::string> comets = samples::GenerateCometLines(400, 36);
    std::vector<CatalogueOrbit> orbits;
    std::string requests;
    for (const std::string& line : minorPlanets) {
      orbits.push_back(DecodeMinorPlanetLine(line).orbit);
      requests += MinorPlanetRequest(line, kFrameJd);
      references_->push_back({line.substr(0, 7)});
    }
    for (const std::string& line : comets) {
      orbits.push_back(DecodeCometLine(line).orbit);
      requests += CometRequest(line, kFrameJd);
      references_->push_back({line.substr(0, 12)});
    }
    const std::vector<std::vector<double>> rows = testing::RunPyEphemScript("pyephem_orbit.py", requests);
    ASSERT_EQ(rows.size(), references_->size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      (*references_)[i].ra = rows[i][0] * kDegToRad;
      (*references_)[i].dec = rows[i][1] * kDegToRad;
      (*references_)[i].magnitude = rows[i][4];
    }
    *store_ = OrbitStore::FromOrbits(orbits);
  }

  static std::vector<Reference>* references_;
  static OrbitStore* store_;
};
std::vector<Reference>* FieldAgainstPyEphem::references_ = new std::vector<Reference>;
OrbitStore* FieldAgainstPyEphem::store_ = new OrbitStore;

// 1", or for a near object what a difference of 4e-6 AU in the Earth's place makes: the
// program's Sun (a truncated VSOP87) and PyEphem's part by up to about 3e-6 AU, which exceeds
// 1" for objects nearer than 0.8 AU (the same bound as the ephemeris's own PyEphem test).
double PlaceTolerance(double deltaAU) {
  return std::max(1.0 * kArcsecToRad, std::atan(4e-6 / deltaAU));
}

double Separation(double ra1, double dec1, double ra2, double dec2) {
  double angle = 0.0, positionAngle = 0.0;
  MotionBetween(ra1, dec1, ra2, dec2, angle, positionAngle);
  return angle;
}

TEST_F(FieldAgainstPyEphem, SameObjectsPlacesAndMagnitudes) {
  struct Field {
    const char* where;
    double raDeg, decDeg, radiusDeg, limit;
  };
  const Field fields[] = {
      {"north pole", 0.0, 89.5, 6.0, 22.0},    {"south pole", 200.0, -89.8, 6.0, 22.0},
      {"across 0 h", 359.8, 1.0, 3.0, 19.0},   {"across 0 h, south", 0.4, -3.0, 2.0, 21.0},
      {"on the ecliptic", 290.0, -22.0, 1.5, 18.5}};
  const NightPlaces night(*store_, kFrameJd - 0.2);
  std::size_t compared = 0;
  for (const Field& field : fields) {
    FieldRequest request;
    request.centreRa = field.raDeg * kDegToRad;
    request.centreDec = field.decDeg * kDegToRad;
    request.radius = field.radiusDeg * kDegToRad;
    request.jd = kFrameJd;
    request.magnitudeLimit = field.limit;
    const std::vector<KnownObject> listed = KnownObjectsInField(*store_, night, request);
    std::map<std::string, KnownObject> ours;
    for (const KnownObject& object : listed) {
      const std::string packed = *PackedColumns(object.designation);
      ours[packed] = object;
    }
    std::size_t expected = 0;
    for (const Reference& reference : *references_) {
      const std::optional<Designation> designation = ReadPackedDesignation(reference.packed);
      ASSERT_TRUE(designation);
      const std::string packed = *PackedColumns(*designation);
      const double fromCentre =
          Separation(request.centreRa, request.centreDec, reference.ra, reference.dec);
      const double edgeMargin = 2.0 * kArcsecToRad;
      const bool clearlyIn = fromCentre < request.radius - edgeMargin &&
                             reference.magnitude < field.limit - 0.05;
      const bool clearlyOut = fromCentre > request.radius + edgeMargin ||
                              reference.magnitude > field.limit + 0.05;
      const auto found = ours.find(packed);
      if (clearlyOut) {
        EXPECT_EQ(found, ours.end()) << field.where << ": " << packed << " is not in the field";
        continue;
      }
      if (!clearlyIn) continue;
      ++expected;
      ASSERT_NE(found, ours.end()) << field.where << ": " << packed << " is missing";
      const KnownObject& object = found->second;
      EXPECT_LT(Separation(object.ra, object.dec, reference.ra, reference.dec),
                PlaceTolerance(object.delta))
          << field.where << ": " << packed << " at " << object.delta << " AU";
      EXPECT_NEAR(object.magnitude, reference.magnitude, 0.05) << field.where << ": " << packed;
      ++compared;
    }
    EXPECT_GT(expected, 0u) << field.where << " holds no object: the case tests nothing";
  }
  EXPECT_GT(compared, 20u);
}

TEST_F(FieldAgainstPyEphem, MotionAndEpochDistanceOfTheListedObjects) {
  // A field on the ecliptic opposite the Sun: main-belt objects move west about 0.25 deg/day.
  FieldRequest request;
  request.centreRa = 290.0 * kDegToRad;
  request.centreDec = -22.0 * kDegToRad;
  request.radius = 1.5 * kDegToRad;
  request.jd = kFrameJd;
  request.magnitudeLimit = 22.0;
  const NightPlaces night(*store_, kFrameJd);
  const std::vector<KnownObject> listed = KnownObjectsInField(*store_, night, request);
  ASSERT_FALSE(listed.empty());
  for (std::size_t i = 1; i < listed.size(); ++i) {
    EXPECT_LE(listed[i - 1].magnitude, listed[i].magnitude);
  }
  for (const KnownObject& object : listed) {
    if (object.designation.IsComet()) continue;
    EXPECT_NEAR(object.daysFromEpoch, 40.3, 1e-9);
    EXPECT_LE(object.centreDistanceArcmin, 90.0);
    // The motion from PyEphem's places an hour apart.
    OrbitType elements = ElementsOf(store_->Orbit(object.index));
    double ra1, dec1, ra2, dec2, r, delta;
    float elongation, magnitude;
    elements.GeocentricPos(kFrameJd - 1.0 / 48.0, ra1, dec1, r, delta, elongation, magnitude);
    elements.GeocentricPos(kFrameJd + 1.0 / 48.0, ra2, dec2, r, delta, elongation, magnitude);
    double angle, positionAngle;
    MotionBetween(ra1, dec1, ra2, dec2, angle, positionAngle);
    EXPECT_NEAR(object.motionArcsecPerMinute, angle / kArcsecToRad / 60.0, 0.01);
    EXPECT_NEAR(object.positionAngleDeg, positionAngle / kDegToRad, 0.5);
  }
}

TEST_F(FieldAgainstPyEphem, ANightCoversOnlyItsOwnFrames) {
  const NightPlaces night(*store_, kFrameJd);
  EXPECT_TRUE(night.Covers(kFrameJd + 0.7));
  EXPECT_FALSE(night.Covers(kFrameJd + 1.0));
  FieldRequest request;
  request.jd = kFrameJd + 2.0;
  request.radius = kPi;
  EXPECT_TRUE(KnownObjectsInField(*store_, night, request).empty());
  // A stopped night covers nothing.
  const NightPlaces stopped(*store_, kFrameJd, [](double) { return false; });
  EXPECT_FALSE(stopped.Covers(kFrameJd));
}

TEST(NearestKnownObject, TakesTheNearestWithinTheDistance) {
  std::vector<KnownObject> objects(3);
  objects[0].ra = 1.0;
  objects[0].dec = 0.2;
  objects[1].ra = 1.0 + 20.0 * kArcsecToRad;
  objects[1].dec = 0.2;
  objects[2].ra = 1.0 + 10.0 * kArcsecToRad;
  objects[2].dec = 0.2;
  objects[2].index = 7;
  const double limit = 30.0 * kArcsecToRad;
  const std::optional<KnownObject> nearest =
      NearestKnownObject(objects, 1.0 + 12.0 * kArcsecToRad, 0.2, limit);
  ASSERT_TRUE(nearest);
  EXPECT_EQ(nearest->index, 7u);
  EXPECT_FALSE(NearestKnownObject(objects, 1.0 + 60.0 * kArcsecToRad, 0.2, limit));
  EXPECT_FALSE(NearestKnownObject({}, 1.0, 0.2, limit));
}

TEST(DefaultListMagnitudeLimit, TwoFainterThanTheFrameElseTwenty) {
  EXPECT_EQ(DefaultListMagnitudeLimit(17.5), 19.5);
  EXPECT_EQ(DefaultListMagnitudeLimit(std::nullopt), 20.0);
}

}  // namespace
}  // namespace qv::orbits
