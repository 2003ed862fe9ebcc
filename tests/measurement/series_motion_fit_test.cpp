// The night's motion fit: exact for places on a line or a parabola, the kind of fit chosen by
// the number of places, an outlier found and left out, dropped places ignored.
#include "night/series_motion_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/angle_units.h"
#include "reduction/standard_coordinates.h"

namespace qv {
namespace {

// Places every two minutes on the curve x = vx t + ax t^2, y = vy t + ay t^2 (arcseconds, t in
// days) about (ra0, de0), each moved by `scatter` (arcseconds, normal per axis).
std::vector<TimedPlace> Places(int count, double ra0, double de0, double vx, double vy, double ax, double ay,
                               double scatter = 0, unsigned seed = 1) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0, scatter > 0 ? scatter : 1);
  std::vector<TimedPlace> places;
  for (int i = 0; i < count; ++i) {
    const double t = i * 2.0 / 1440;
    double x = vx * t + ax * t * t, y = vy * t + ay * t * t;
    if (scatter > 0) {
      x += noise(random);
      y += noise(random);
    }
    TimedPlace place;
    place.jd = 2461355.5 + t;
    RaDecl(ra0, de0, x / kArcsecPerRadian, y / kArcsecPerRadian, place.ra_hours, place.de_deg);
    places.push_back(place);
  }
  return places;
}

TEST(SeriesMotionFit, DegreeFollowsTheNumberOfPlaces) {
  const struct {
    int places, degree;
  } cases[] = {{0, 0}, {2, 0}, {3, 1}, {kFewestQuadraticPlaces - 1, 1}, {kFewestQuadraticPlaces, 2}, {30, 2}};
  for (const auto& c : cases) {
    std::vector<MotionResidual> residuals;
    const MotionFit fit = FitMotion(Places(c.places, 3.0, 20.0, 40000, -20000, 0, 0), residuals);
    EXPECT_EQ(fit.degree, c.degree) << c.places << " places";
    EXPECT_EQ(residuals.size(), static_cast<std::size_t>(c.places));
  }
}

TEST(SeriesMotionFit, FollowsALineAndAParabolaExactly) {
  // A fast object (about 30"/min) near the pole and across 0 h, on a curving track.
  const struct {
    double ra0, de0, ax, ay;
    int count;
  } cases[] = {{0.001, 10.0, 0, 0, 5}, {23.999, -40.0, 0, 0, 6}, {12.0, 88.0, 3e5, -2e5, 30}, {6.0, 0.0, -1e5, 5e4, 12}};
  for (const auto& c : cases) {
    const std::vector<TimedPlace> places = Places(c.count, c.ra0, c.de0, 43200, 3000, c.ax, c.ay);
    std::vector<MotionResidual> residuals;
    const MotionFit fit = FitMotion(places, residuals);
    ASSERT_TRUE(fit.valid());
    // Not to rounding: the curve about another tangent point (the mean place) is not quite a
    // polynomial in time over the half degree a fast object covers.
    EXPECT_LT(fit.rmsRa_arcsec, 0.01);
    EXPECT_LT(fit.rmsDe_arcsec, 0.01);
    for (const MotionResidual& r : residuals) {
      EXPECT_NEAR(r.dRa_arcsec, 0, 0.01);
      EXPECT_NEAR(r.dDe_arcsec, 0, 0.01);
      EXPECT_FALSE(r.outlier);
    }
    // The rate at the start: 43200"/day plus the curve's share.
    EXPECT_NEAR(fit.RateAt(places.front().jd), std::hypot(43200, 3000) / 1440, 0.5);
  }
}

TEST(SeriesMotionFit, MarksAnOutlierAndFitsWithoutIt) {
  std::vector<TimedPlace> places = Places(20, 5.0, 30.0, 10000, 5000, 0, 0, 0.1, 7);
  // One frame 2" off in declination (a star blended with the object).
  places[9].de_deg += 2.0 / kArcsecPerDeg;
  std::vector<MotionResidual> residuals;
  const MotionFit fit = FitMotion(places, residuals);
  ASSERT_TRUE(fit.valid());
  for (std::size_t i = 0; i < places.size(); ++i) EXPECT_EQ(residuals[i].outlier, i == 9) << i;
  EXPECT_NEAR(residuals[9].dDe_arcsec, 2.0, 0.3);
  EXPECT_LT(fit.rmsDe_arcsec, 0.2);
  EXPECT_EQ(fit.fitted, 19);
}

TEST(SeriesMotionFit, KeepsEveryPlaceOfANormalScatter) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::vector<MotionResidual> residuals;
    const MotionFit fit = FitMotion(Places(30, 5.0, 30.0, 10000, 5000, 0, 0, 0.1, seed), residuals);
    ASSERT_TRUE(fit.valid());
    EXPECT_EQ(fit.fitted, 30) << "seed " << seed;
    EXPECT_NEAR(fit.rmsRa_arcsec, 0.1, 0.05);
  }
}

TEST(SeriesMotionFit, LeavesDroppedPlacesOutButGivesTheirResiduals) {
  std::vector<TimedPlace> places = Places(6, 5.0, 30.0, 10000, 5000, 0, 0);
  places[2].ra_hours += 5.0 / kArcsecPerHour;
  places[2].use = false;
  std::vector<MotionResidual> residuals;
  const MotionFit fit = FitMotion(places, residuals);
  EXPECT_EQ(fit.fitted, 5);
  EXPECT_LT(fit.rmsRa_arcsec, 1e-3);
  // Judged by the scatter of the others all the same.
  EXPECT_TRUE(residuals[2].outlier);
  EXPECT_FALSE(residuals[1].outlier);
  EXPECT_NEAR(residuals[2].dRa_arcsec, 5.0 * std::cos(30 * kDegToRad), 0.01);
}

TEST(SeriesMotionFit, PlacesAllAtOneTimeGiveNoFit) {
  std::vector<TimedPlace> places = Places(4, 5.0, 30.0, 10000, 5000, 0, 0);
  for (TimedPlace& p : places) p.jd = places[0].jd;
  std::vector<MotionResidual> residuals;
  EXPECT_FALSE(FitMotion(places, residuals).valid());
}

}  // namespace
}  // namespace qv
