// The object's place from the plate of every matched star, on generated frames whose truth is
// known: exact without noise, near the photon limit with it, and the result table and
// report lines of every matched star.
#include "observation/all_stars_reduction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "astrometry/detected_image_stars.h"
#include "astrometry/solve_plate.h"
#include "catalogues/angular_distance.h"
#include "core/angle_units.h"
#include "observation/measuring_steps.h"
#include "fits_date_header.h"
#include "reports/ades_report.h"
#include "reports/report_lines.h"
#include "reports/report_observation.h"
#include "support/generated_sky_frame.h"

namespace qv {
namespace {

constexpr double kClearance_px = 12;

struct Observed {
  AllStarsObservation observation;
  double error_arcsec = 0, dRa_arcsec = 0, dDe_arcsec = 0;
  bool solved = false;
};

// A frame of `seed` with an uncatalogued object at (objectX, objectY) of the given flux,
// solved, the object measured with the road's box (half size 3) where it lies, reduced with
// all stars.
Observed MeasureObject(unsigned seed, bool noise, double objectX, double objectY, double objectFlux) {
  test::SkyFrameLimits limits;
  limits.sizes = {{1024, 768}};
  limits.smallestScale = limits.largestScale = 1.0;
  limits.fewestStars = 150;
  limits.mostStars = 250;
  limits.noise = noise;
  test::GeneratedSkyFrame generated = test::GenerateSkyFrame(seed, limits);
  // The object stands clear of other stars, hot pixels and cosmic rays: what is measured is
  // its noise, not a neighbour.
  const auto near = [&](double x, double y) { return std::hypot(x - objectX, y - objectY) < kClearance_px; };
  const test::SyntheticFrameRecipe& recipe = generated.recipe;
  while (std::any_of(recipe.stars.begin(), recipe.stars.end(), [&](const auto& s) { return near(s.x, s.y); }) ||
         std::any_of(recipe.hotPixels.begin(), recipe.hotPixels.end(), [&](const auto& h) { return near(h.x, h.y); }) ||
         std::any_of(recipe.cosmicRays.begin(), recipe.cosmicRays.end(),
                     [&](const auto& c) { return near(c.x0, c.y0) || near(c.x1, c.y1); })) {
    objectX = 20 + std::fmod(objectX + 37, 980.0);
  }
  generated.recipe.stars.push_back({objectX, objectY, objectFlux});
  const test::SyntheticStarFrame frame(generated.recipe);

  SolvedFrame solved;
  solved.detection = DetectStars(frame, DetectionSettings{});
  for (const CatalogueStar& star : generated.catalogue) {
    FieldStar field;
    field.record.Design = "S" + std::to_string(solved.catalogue.stars.size());
    field.record.Ra = field.raAtEpoch = star.ra;
    field.record.De = field.deAtEpoch = star.de;
    field.record.mag = static_cast<float>(star.mag);
    solved.catalogue.stars.push_back(field);
  }
  solved.plate = SolvePlate(ImageStarsOf(solved.detection), frame.cols(), frame.rows(), generated.catalogue,
                            generated.hint);
  Observed result;
  result.solved = solved.plate.solved();
  if (!result.solved) return result;
  solved.matches = MatchedStars(solved.plate, solved.detection);

  ObjectsInfoType table;
  table.No = 0;
  const MeasuringBox box{static_cast<int>(std::lround(objectX)), static_cast<int>(std::lround(objectY)), 3, 3};
  MeasureLocalSkyAt(frame, box, table);
  MeasurePositionAt(frame, box, 0, false, 0, table);

  ObservationSetup setup;
  setup.settings.SetDefaults();
  setup.param.cols = static_cast<Word>(frame.cols());
  setup.param.rows = static_cast<Word>(frame.rows());
  setup.param.Date = {2026, 12, 13, 22, 0, 30};
  setup.photometry = true;
  result.observation = ReduceWithAllStars(frame, solved, table, setup);

  double ra = 0, de = 0;
  generated.truth.PixelToSky(objectX, objectY, ra, de);
  const ObjectsInfoType& t = result.observation.table;
  result.error_arcsec = AngularDistance(t.RaObs[1], t.DeObs[1], ra, de) * kArcsecPerRadian;
  result.dRa_arcsec = (t.RaObs[1] - ra) * 15 * 3600 * std::cos(de * kDegToRad);
  result.dDe_arcsec = (t.DeObs[1] - de) * 3600;
  return result;
}

TEST(AllStarsReduction, PlacesTheObjectExactlyWithoutNoise) {
  for (unsigned seed = 11; seed <= 16; ++seed) {
    const double x = 300.37 + 40 * seed, y = 250.81 + 17 * seed;
    const Observed observed = MeasureObject(seed, false, x, y, 20000);
    ASSERT_TRUE(observed.solved) << "seed " << seed;
    EXPECT_LT(observed.error_arcsec, 0.02) << "seed " << seed;
  }
}

// With noise the object's scatter stays within what its S/N allows: the simple estimate of
// the centroid error, FWHM / (S/N) per axis.
TEST(AllStarsReduction, ScattersNoMoreThanTheObjectsSignalToNoiseAllows) {
  constexpr int kObjects = 30;
  constexpr double kSnr = 30;
  double sum2 = 0, bound2 = 0;
  int measured = 0;
  for (int k = 0; k < kObjects; ++k) {
    const unsigned seed = 100 + k;
    test::SkyFrameLimits limits;
    limits.sizes = {{1024, 768}};
    limits.smallestScale = limits.largestScale = 1.0;
    test::GeneratedSkyFrame generated = test::GenerateSkyFrame(seed, limits);
    const double noise = test::SkyPixelNoise(generated.recipe);
    const double flux = test::FluxForSnr(kSnr, generated.recipe.fwhm, noise);
    const Observed observed = MeasureObject(seed, true, 400.3 + 7.1 * k, 380.6 - 3.3 * k, flux);
    if (!observed.solved) continue;
    ++measured;
    sum2 += (observed.dRa_arcsec * observed.dRa_arcsec + observed.dDe_arcsec * observed.dDe_arcsec) / 2;
    bound2 += std::pow(generated.recipe.fwhm / kSnr, 2);  // pixels of 1"
  }
  ASSERT_GE(measured, kObjects - 1);
  EXPECT_LT(std::sqrt(sum2 / measured), std::sqrt(bound2 / measured));
}

// The reported 1-sigma error of the place against the actual scatter of the places of
// objects at S/N 30 on independent frames: within the spread of 30 samples.
TEST(AllStarsReduction, ReportedUncertaintyMatchesTheScatterOfThePlaces) {
  constexpr int kObjects = 30;
  constexpr double kSnr = 30;
  double actual2 = 0, reported2 = 0;
  int measured = 0;
  for (int k = 0; k < kObjects; ++k) {
    const unsigned seed = 200 + k;
    test::SkyFrameLimits limits;
    limits.sizes = {{1024, 768}};
    limits.smallestScale = limits.largestScale = 1.0;
    test::GeneratedSkyFrame generated = test::GenerateSkyFrame(seed, limits);
    const double flux = test::FluxForSnr(kSnr, generated.recipe.fwhm, test::SkyPixelNoise(generated.recipe));
    const Observed observed = MeasureObject(seed, true, 600.3 - 7.1 * k, 300.6 + 5.3 * k, flux);
    if (!observed.solved) continue;
    ++measured;
    actual2 += (observed.dRa_arcsec * observed.dRa_arcsec + observed.dDe_arcsec * observed.dDe_arcsec) / 2;
    const ReductionSummary& s = observed.observation.reduced.summary;
    reported2 += (s.rmsRA_arcsec * s.rmsRA_arcsec + s.rmsDec_arcsec * s.rmsDec_arcsec) / 2;
  }
  ASSERT_GE(measured, kObjects - 1);
  const double actual = std::sqrt(actual2 / measured), reported = std::sqrt(reported2 / measured);
  EXPECT_GT(reported, 0.6 * actual) << "reported " << reported << "\" actual " << actual;
  EXPECT_LT(reported, 1.7 * actual) << "reported " << reported << "\" actual " << actual;
}

// Without noise the place is exact, and still its uncertainty is reported: the floor of the
// centroid's error (it was left out as 0.00).
TEST(AllStarsReduction, AnExactPlateStillReportsAnUncertainty) {
  const Observed observed = MeasureObject(12, false, 420.4, 270.2, 20000);
  ASSERT_TRUE(observed.solved);
  const ReductionSummary& s = observed.observation.reduced.summary;
  EXPECT_GT(s.rmsRA_arcsec, 0.005);
  EXPECT_LT(s.rmsRA_arcsec, 0.05);
  EXPECT_GT(s.rmsDec_arcsec, 0.005);
  EXPECT_LT(s.rmsDec_arcsec, 0.05);
}

TEST(AllStarsReduction, TableListsEveryMatchedStarAndReportsTheObject) {
  const Observed observed = MeasureObject(21, true, 512.2, 384.7, 30000);
  ASSERT_TRUE(observed.solved);
  const AllStarsObservation& o = observed.observation;
  // The centre, every matched star, the object.
  EXPECT_GT(o.reduced.table.entries.size(), 2u + 20u);
  EXPECT_GT(o.table.magObs[1], 0.0f);
  ASSERT_EQ(o.solutionLines.size(), 3u);
  EXPECT_NE(o.solutionLines[0].find("Plate Solution:"), std::string::npos);

  ObservationSetup setup;
  setup.settings.SetDefaults();
  setup.settings.ObsCode = "     A12";
  setup.settings.Name = "Anna Maria Observer";
  setup.settings.Scope = "0.35-m f/10 Schmidt-Cassegrain";
  setup.settings.StarCatalog = "*A2*";
  // The time of a current capture program's header, to the millisecond.
  setup.param.Date = testing::MidExposureOfFitsHeader("2026-12-13T22:00:15.4567", "30");
  setup.photometry = true;
  setup.extraDigit = true;
  const std::vector<ReportFileText> files = ObservationFiles(o.table, o.reduced, setup, ReportDay{2026, 12, 14, "x"});
  ASSERT_FALSE(files.empty());
  // 22:00:30.457 is 0.91701918 day; ADES carries the milliseconds and the rms.
  for (const ReportFileText& file : files) {
    if (file.name == CReportFileName) EXPECT_EQ(file.lines.at(0).substr(15, 17), "2026 12 13.917019");
    if (file.name == AdesFileName) {
      EXPECT_NE(file.lines.at(0).find("|2026-12-13T22:00:30.457Z|"), std::string::npos) << file.lines.at(0);
      EXPECT_NE(file.lines.at(0).find("|" + AdesUncertainty(o.reduced.summary.rmsRA_arcsec) + "|"), std::string::npos);
    }
  }
  // The log repeats the result table: every matched star is in it.
  const ReportFileText* log = nullptr;
  for (const ReportFileText& file : files)
    if (file.name == LogFileName) log = &file;
  ASSERT_NE(log, nullptr);
  EXPECT_GE(log->lines.size(), o.reduced.table.entries.size());
}

}  // namespace
}  // namespace qv
