// The measurement without a screen where it gives no result. Its results themselves are
// compared with those of the measuring commands in the walk tests.
#include "reports/headless_measurement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ephem/calendar.h"
#include "ephem/constants.h"
#include "fits_date_header.h"
#include "reports/ades_report.h"
#include "measurement/generated_field.h"

namespace qv {
namespace {

MeasuringBox BoxAt(double x, double y, int half) {
  return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), half, half};
}

class HeadlessMeasurementTest : public ::testing::Test {
 protected:
  HeadlessMeasurementTest() {
    field.SelectStars(stars);
    places.sky = BoxAt(255, 195, 15);
    places.object = places.objectBrightness = BoxAt(field.object.x, field.object.y, 7);
    setup.settings.SetDefaults();
    setup.param = frame->Param;
  }

  testing::GeneratedField field;
  std::unique_ptr<testing::TestImage> frame = field.MakeImage();
  ObjectsInfoType stars;
  MeasuringPlaces places;
  ObservationSetup setup;
};

// Every box on the same star puts all centroids on one point, which determines no plate.
TEST_F(HeadlessMeasurementTest, StarsOnOnePointReportNothing) {
  const testing::GeneratedStar& first = field.references[0];
  places.stars.assign(static_cast<std::size_t>(stars.No), BoxAt(first.x, first.y, 7));
  const MeasuredObservation result = MeasureObservation(ImagePixels(*frame), stars, places, setup, ReportDay{});
  EXPECT_NE(result.reduced.error.find("do not determine the plate"), std::string::npos) << result.reduced.error;
  EXPECT_TRUE(result.files.empty());
}

TEST_F(HeadlessMeasurementTest, AStarWithoutAPlaceReportsNothing) {
  for (std::size_t i = 0; i + 1 < field.references.size(); ++i) {
    places.stars.push_back(BoxAt(field.references[i].x, field.references[i].y, 7));
  }
  const MeasuredObservation result = MeasureObservation(ImagePixels(*frame), stars, places, setup, ReportDay{});
  EXPECT_FALSE(result.reduced.error.empty());
  EXPECT_TRUE(result.files.empty());
}

// Without elements, the known object at the measured place names the observation: its
// designation heads the result table and the report lines, with residuals against its place.
TEST_F(HeadlessMeasurementTest, TheKnownObjectAtThePlaceNamesTheObservation) {
  for (const testing::GeneratedStar& star : field.references) {
    places.stars.push_back(BoxAt(star.x, star.y, 7));
  }
  setup.settings.DeltaT = 69.0;
  double askedRa = 0, askedDec = 0, askedJd = 0;
  orbits::CatalogueOrbit known;
  known.designation = *orbits::ReadDesignation("2024 AB1");
  known.perihelionJd = 2461000.5;
  known.perihelionAU = 2.0;
  known.eccentricity = 0.1;
  known.absoluteMagnitude = 15.0;
  known.slope = 0.15;
  const NearestKnownOrbit nearest = [&](double ra, double dec, double jd) {
    askedRa = ra;
    askedDec = dec;
    askedJd = jd;
    return std::optional<orbits::CatalogueOrbit>(known);
  };
  const MeasuredObservation named =
      MeasureObservation(ImagePixels(*frame), stars, places, setup, ReportDay{}, nearest);
  ASSERT_TRUE(named.reduced.error.empty()) << named.reduced.error;
  // Asked at the measured place (within the centroid's error) and the mid-exposure (TT).
  EXPECT_NEAR(askedRa / kHoursToRad, field.object.ra, 1.0 / 3600.0);
  EXPECT_NEAR(askedDec / kDegToRad, field.object.de, 1.0 / 3600.0);
  EXPECT_NEAR(askedJd, JulianDate(2026, 3, 14, 21, 47.2) + 69.0 / 86400.0, 1e-9);
  EXPECT_EQ(named.knownObject, known.designation);
  std::string creport, table;
  for (const ReportFileText& file : named.files) {
    if (file.name == "CREPORT.TXT") creport = file.lines.at(0);
  }
  for (const std::string& line : named.reduced.table.header) table += line + "\n";
  for (const std::string& line : named.reduced.table.entries) table += line + "\n";
  EXPECT_EQ(creport.substr(0, 12), "     K24A01B");
  EXPECT_NE(table.find("2024 AB1"), std::string::npos) << table;

  // Nothing near: the observation keeps no designation, and no placeholder reaches a file ...
  const NearestKnownOrbit none = [](double, double, double) { return std::optional<orbits::CatalogueOrbit>(); };
  const MeasuredObservation unnamed = MeasureObservation(ImagePixels(*frame), stars, places, setup, ReportDay{}, none);
  EXPECT_FALSE(unnamed.knownObject);
  EXPECT_TRUE(unnamed.reduced.error.empty()) << unnamed.reduced.error;
  EXPECT_TRUE(unnamed.needsDesignation);
  EXPECT_TRUE(unnamed.files.empty());
  // ... until the observer's temporary designation names it.
  setup.temporaryDesignation = "QV0001";
  const MeasuredObservation temporary = MeasureObservation(ImagePixels(*frame), stars, places, setup, ReportDay{}, none);
  EXPECT_FALSE(temporary.needsDesignation);
  ASSERT_FALSE(temporary.files.empty());
  for (const ReportFileText& file : temporary.files) {
    if (file.name == "CREPORT.TXT") EXPECT_EQ(file.lines.at(0).substr(0, 12), "     QV0001 ");
  }
}

TEST(ObservationNaming, TypedDesignationsAndTemporaryOnes) {
  ObservationSetup setup;
  EXPECT_TRUE(NeedsDesignation(setup));
  EXPECT_TRUE(TakeTypedDesignation(" 2024 AB1 ", setup));
  EXPECT_EQ(setup.designation, orbits::ReadDesignation("2024 AB1"));
  EXPECT_FALSE(NeedsDesignation(setup));
  EXPECT_TRUE(TakeTypedDesignation("QV0001", setup));
  EXPECT_FALSE(setup.designation);
  EXPECT_EQ(setup.temporaryDesignation, "QV0001");
  for (const char* refused : {"", "QV 0001", "QV0001234", "1Q"}) {
    ObservationSetup fresh;
    EXPECT_FALSE(TakeTypedDesignation(refused, fresh)) << refused;
    EXPECT_TRUE(NeedsDesignation(fresh)) << refused;
  }
  // Loaded elements with a short name name the object themselves.
  OrbitType elements;
  elements.ShortName = "    1998XB";
  ObservationSetup withElements;
  withElements.elements = &elements;
  EXPECT_FALSE(NeedsDesignation(withElements));
}

// DATE-OBS to the millisecond reaches the reports of the measuring road at the rounding of
// each format: the day's fraction rounded to five decimals in the 80-column line (six with
// the extra digit, which takes column 32; a time 0.4 s before midnight is the next day
// there), the milliseconds in ADES obsTime. The seconds were once cut: 0.86 s lost.
TEST_F(HeadlessMeasurementTest, MillisecondsOfDateObsReachTheReportsRounded) {
  for (const testing::GeneratedStar& star : field.references) places.stars.push_back(BoxAt(star.x, star.y, 7));
  setup.settings.ObsCode = "     A12";
  setup.settings.Name = "Anna Maria Observer";
  setup.settings.Scope = "0.35-m f/10 Schmidt-Cassegrain";
  setup.settings.StarCatalog = "*A2*";
  ASSERT_TRUE(TakeTypedDesignation("QV0001", setup));  // no elements name the object
  const struct {
    const char* dateObs;
    const char* expTime;
    const char* date5;
    const char* date6;
    const char* obsTime;
  } cases[] = {
      {"2026-03-14T21:47:12.858", "60", "2026 03 14.90813", "2026 03 14.908135", "2026-03-14T21:47:42.858Z"},
      {"2026-03-14T23:59:29.6", "60.0", "2026 03 15.00000", "2026 03 14.999995", "2026-03-14T23:59:59.600Z"},
  };
  for (const auto& c : cases) {
    setup.param.Date = testing::MidExposureOfFitsHeader(c.dateObs, c.expTime);
    for (const bool extraDigit : {false, true}) {
      setup.extraDigit = extraDigit;
      const MeasuredObservation measured = MeasureObservation(ImagePixels(*frame), stars, places, setup, ReportDay{});
      ASSERT_TRUE(measured.reduced.error.empty()) << measured.reduced.error;
      std::string creport, areport, report, ades;
      for (const ReportFileText& file : measured.files) {
        if (file.name == CReportFileName) creport = file.lines.at(0);
        if (file.name == AReportFileName) areport = file.lines.at(0);
        if (file.name == ReportFileName) report = file.lines.at(0);
        if (file.name == AdesFileName) ades = file.lines.at(0);
      }
      ASSERT_EQ(creport.size(), 80u) << creport;
      if (extraDigit) {
        EXPECT_EQ(creport.substr(15, 17), c.date6) << creport;
      } else {
        EXPECT_EQ(creport.substr(15, 17), std::string(c.date5) + " ") << creport;
      }
      EXPECT_EQ(areport.substr(15, 17), creport.substr(15, 17));
      EXPECT_NE(report.find(c.date5), std::string::npos) << report;
      EXPECT_NE(ades.find("|" + std::string(c.obsTime) + "|"), std::string::npos) << ades;
    }
  }
}

// The uncertainty reported with the place is the place's actual 1-sigma scatter: on frames
// of independent noise, the object's errors against the truth scatter as much as the
// reported rmsRA and rmsDec say (within the spread of 40 samples and of the estimate), and
// never less than a floor. It once was the mean residual of the reference stars alone.
TEST_F(HeadlessMeasurementTest, ReportedUncertaintyMatchesTheScatterOfThePlaces) {
  for (const testing::GeneratedStar& star : field.references) places.stars.push_back(BoxAt(star.x, star.y, 7));
  constexpr int kFrames = 40;
  for (const double noise : {15.0, 60.0}) {
    double actual2 = 0, reported2 = 0;
    for (int k = 0; k < kFrames; ++k) {
      const std::unique_ptr<testing::TestImage> noisy = field.MakeImage(noise, 100 + k);
      const MeasuredObservation measured = MeasureObservation(ImagePixels(*noisy), stars, places, setup, ReportDay{});
      ASSERT_TRUE(measured.reduced.error.empty()) << measured.reduced.error;
      const ObjectsInfoType& t = measured.table;
      const int object = t.No + 1;
      const double dRa = (t.RaObs[object] - field.object.ra) * 15 * 3600 * std::cos(field.object.de * kDegToRad);
      const double dDe = (t.DeObs[object] - field.object.de) * 3600;
      actual2 += (dRa * dRa + dDe * dDe) / 2;
      const ReductionSummary& s = measured.reduced.summary;
      EXPECT_GT(s.rmsRA_arcsec, 0.01);
      EXPECT_GT(s.rmsDec_arcsec, 0.01);
      reported2 += (s.rmsRA_arcsec * s.rmsRA_arcsec + s.rmsDec_arcsec * s.rmsDec_arcsec) / 2;
    }
    const double actual = std::sqrt(actual2 / kFrames), reported = std::sqrt(reported2 / kFrames);
    EXPECT_GT(reported, 0.6 * actual) << "noise " << noise << ": reported " << reported << "\" actual " << actual;
    EXPECT_LT(reported, 1.7 * actual) << "noise " << noise << ": reported " << reported << "\" actual " << actual;
  }
}

}  // namespace
}  // namespace qv
