// The known objects in a field against PyEphem on a generated store of every population and
// of comets (field_comparison.h): the same objects, places and magnitudes in fields near both
// poles, across 0 h and on the ecliptic; the motion, the distance from the epoch, and which
// frames a night's places serve. The store at the size of today's MPCORB.DAT is compared in
// tests/ephem/orbits_full.
#include "ephem/orbits/field_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ephem/constants.h"
#include "ephem/motion.h"
#include "field_comparison.h"

namespace qv::orbits {
namespace {

class FieldAgainstPyEphem : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { MakeComparisonSet(20000, 400, *set_); }
  static ComparisonSet* set_;
};
ComparisonSet* FieldAgainstPyEphem::set_ = new ComparisonSet;

TEST_F(FieldAgainstPyEphem, SameObjectsPlacesAndMagnitudes) {
  EXPECT_GT(CompareFieldsWithPyEphem(*set_, kComparedFields), 20u);
}

TEST_F(FieldAgainstPyEphem, MotionAndEpochDistanceOfTheListedObjects) {
  // A field on the ecliptic opposite the Sun: main-belt objects move west about 0.25 deg/day.
  FieldRequest request;
  request.centreRa = 290.0 * kDegToRad;
  request.centreDec = -22.0 * kDegToRad;
  request.radius = 1.5 * kDegToRad;
  request.jd = kFrameJd;
  request.magnitudeLimit = 22.0;
  const NightPlaces night(set_->store, kFrameJd);
  const std::vector<KnownObject> listed = KnownObjectsInField(set_->store, night, request);
  ASSERT_FALSE(listed.empty());
  for (std::size_t i = 1; i < listed.size(); ++i) {
    EXPECT_LE(listed[i - 1].magnitude, listed[i].magnitude);
  }
  for (const KnownObject& object : listed) {
    if (object.designation.IsComet()) continue;
    EXPECT_NEAR(object.daysFromEpoch, 40.3, 1e-9);
    EXPECT_LE(object.centreDistanceArcmin, 90.0);
    // The motion from PyEphem's places an hour apart.
    OrbitType elements = ElementsOf(set_->store.Orbit(object.index));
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
  const NightPlaces night(set_->store, kFrameJd);
  EXPECT_TRUE(night.Covers(kFrameJd + 0.7));
  EXPECT_FALSE(night.Covers(kFrameJd + 1.0));
  FieldRequest request;
  request.jd = kFrameJd + 2.0;
  request.radius = kPi;
  EXPECT_TRUE(KnownObjectsInField(set_->store, night, request).empty());
  // A stopped night covers nothing.
  const NightPlaces stopped(set_->store, kFrameJd, [](double) { return false; });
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

// MPCORB.DAT leaves H blank for some objects: they are listed whatever the limit, with their
// magnitude unknown and after the objects whose magnitude is known.
TEST(KnownObjectsInField, AnOrbitWithoutHIsListedWithItsMagnitudeUnknown) {
  std::vector<CatalogueOrbit> orbits;
  for (const std::string& line : samples::GenerateMinorPlanetLines(300, 35)) {
    orbits.push_back(DecodeMinorPlanetLine(line).orbit);
  }
  FieldRequest wholeSky;
  wholeSky.radius = kPi;
  wholeSky.jd = kFrameJd;
  wholeSky.magnitudeLimit = 40.0;
  const OrbitStore known = OrbitStore::FromOrbits(orbits);
  const std::vector<KnownObject> all = KnownObjectsInField(known, NightPlaces(known, kFrameJd), wholeSky);
  ASSERT_GE(all.size(), 3u);
  const KnownObject faintest = all.back();

  for (CatalogueOrbit& orbit : orbits) {
    if (orbit.designation == faintest.designation) orbit.absoluteMagnitude = std::numeric_limits<double>::quiet_NaN();
  }
  const OrbitStore blank = OrbitStore::FromOrbits(orbits);
  FieldRequest field = wholeSky;
  field.centreRa = faintest.ra;
  field.centreDec = faintest.dec;
  field.radius = 1.0 * kDegToRad;
  field.magnitudeLimit = all.front().magnitude - 1.0;  // brighter than anything known
  const std::vector<KnownObject> listed = KnownObjectsInField(blank, NightPlaces(blank, kFrameJd), field);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].designation, faintest.designation);
  EXPECT_TRUE(std::isnan(listed[0].magnitude));
  EXPECT_NEAR(listed[0].ra, faintest.ra, 1e-9);

  // Among known magnitudes the unknown one goes last.
  const std::vector<KnownObject> sky = KnownObjectsInField(blank, NightPlaces(blank, kFrameJd), wholeSky);
  ASSERT_EQ(sky.size(), all.size());
  EXPECT_TRUE(std::isnan(sky.back().magnitude));
  for (std::size_t i = 1; i + 1 < sky.size(); ++i) EXPECT_LE(sky[i - 1].magnitude, sky[i].magnitude);
}

TEST(DefaultListMagnitudeLimit, TwoFainterThanTheFrameElseTwenty) {
  EXPECT_EQ(DefaultListMagnitudeLimit(17.5), 19.5);
  EXPECT_EQ(DefaultListMagnitudeLimit(std::nullopt), 20.0);
}

}  // namespace
}  // namespace qv::orbits
