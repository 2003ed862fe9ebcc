// A night's series measured at once, on generated nights written as files: the object's place
// on every frame against the truth at its mid-exposure, the frames a star crosses told, the
// motion fit's residuals, the frames that cannot be measured named with their cause, the same
// results on one thread and on two, and the report files of a chosen subset, also written
// after a stacked measure.
#include "night/series_measurement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "catalogues/angular_distance.h"
#include "core/angle_units.h"
#include "measurement/report_file_doubles.h"
#include "reports/ades_report.h"
#include "reports/report_lines.h"
#include "reports/report_observation.h"
#include "support/ades_psv_check.h"
#include "support/generated_night.h"

namespace qv {
namespace {

SeriesInput InputFor(const test::GeneratedNight& night, int threads = 1) {
  SeriesInput input;
  for (const test::NightFrameTruth& frame : night.frames) input.frames.push_back(frame.path);
  input.settings = night.settings;
  input.photometry = true;
  input.day = {2026, 11, 11, "2026-11-11 08:00:00"};
  input.threads = threads;
  // The observer's clicks on the first and the last frame, a little off the object.
  input.object.firstX = night.frames.front().objectX + 0.4;
  input.object.firstY = night.frames.front().objectY - 0.3;
  input.object.lastX = night.frames.back().objectX - 0.2;
  input.object.lastY = night.frames.back().objectY + 0.4;
  input.object.temporaryDesignation = "QV0001";
  return input;
}

double ErrorArcsec(const SeriesFrame& measured, const test::NightFrameTruth& truth) {
  return AngularDistance(measured.ra_hours, measured.de_deg, truth.objectRa, truth.objectDe) * kArcsecPerRadian;
}

TEST(SeriesMeasurement, MeasuresAMainBeltObjectOnEveryFrameAndTellsTheCrossedOnes) {
  test::NightPlan plan;
  plan.crossedFrames = {9, 21};
  testing::TempDir directory;
  const test::GeneratedNight night = test::WriteNight(plan, directory);
  std::vector<double> shares;
  const SeriesResult result = MeasureSeries(InputFor(night), [&](double share) {
    shares.push_back(share);
    return true;
  });
  ASSERT_EQ(result.frames.size(), night.frames.size());
  EXPECT_FALSE(result.stopped);
  ASSERT_FALSE(shares.empty());
  EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
  EXPECT_DOUBLE_EQ(shares.back(), 1.0);
  for (std::size_t k = 0; k < result.frames.size(); ++k) {
    const SeriesFrame& frame = result.frames[k];
    ASSERT_TRUE(frame.measured()) << k << ": " << frame.failure;
    EXPECT_NEAR(frame.jdUt, night.frames[k].midJdUt, 1e-8) << k;
    // How close the nearest crossing star stands to the object (star widths).
    double nearest = 1e9;
    for (const auto& [ra, de] : night.crossingStars) {
      double x = 0, y = 0;
      night.frames[k].field.SkyToPixel(ra, de, x, y);
      nearest = std::min(nearest, std::hypot(x - night.frames[k].objectX, y - night.frames[k].objectY) / plan.fwhm_px);
    }
    if (nearest < 1.0) {
      EXPECT_TRUE(frame.warnings & kNearStar) << k;
      EXPECT_TRUE(frame.outlier) << k;
    }
    if (nearest > 4.0) {
      EXPECT_EQ(frame.warnings, 0u) << k;
      EXPECT_LT(ErrorArcsec(frame, night.frames[k]), 0.1) << k;
      EXPECT_FALSE(frame.outlier) << k;
    }
    EXPECT_GT(frame.stars, 20) << k;
    EXPECT_GT(frame.mag, 0.0f) << k;
    EXPECT_TRUE(frame.hasFitResiduals) << k;
    EXPECT_FALSE(frame.hasElementResiduals);
    ASSERT_FALSE(frame.files.empty());
  }
  ASSERT_TRUE(result.fit.valid());
  EXPECT_EQ(result.fit.degree, 2);
  EXPECT_NEAR(result.fit.RateAt(night.frames[15].midJdUt), plan.objectRate_arcsecPerMin, 0.05);
  EXPECT_LT(result.fit.rmsRa_arcsec, 0.1);
  EXPECT_LT(result.fit.rmsDe_arcsec, 0.1);
}

TEST(SeriesMeasurement, FollowsAFastObjectOnTwoThreads) {
  test::NightPlan plan;
  plan.frames = 6;
  // A short exposure, as observers of fast objects take: the object trails by two widths.
  plan.exposure_s = 4;
  plan.objectRate_arcsecPerMin = 30;
  plan.seed = 5;
  testing::TempDir directory;
  const test::GeneratedNight night = test::WriteNight(plan, directory);
  const SeriesResult result = MeasureSeries(InputFor(night, 2));
  for (std::size_t k = 0; k < result.frames.size(); ++k) {
    const SeriesFrame& frame = result.frames[k];
    ASSERT_TRUE(frame.measured()) << k << ": " << frame.failure;
    EXPECT_LT(ErrorArcsec(frame, night.frames[k]), 0.1) << k;
  }
  ASSERT_TRUE(result.fit.valid());
  EXPECT_EQ(result.fit.degree, 1);
  EXPECT_NEAR(result.fit.RateAt(night.frames[0].midJdUt), 30, 0.1);
}

// A near-Earth object at 15"/min leaves a 15-pixel trail in a minute's exposure: the fit of
// its trail finds its place at mid-exposure within 0.3 pixels on every frame (the ends too,
// measured from the clicks before the motion on the sky is known), where a centroid in a box
// of a star's size slid along the trail by up to a pixel. The reported error is the fit's:
// larger along the trail than across it.
TEST(SeriesMeasurement, MeasuresTheTrailOfAFastObject) {
  test::NightPlan plan;
  plan.frames = 6;
  plan.objectRate_arcsecPerMin = 15;
  plan.objectSnr = 100;
  plan.seed = 7;
  testing::TempDir directory;
  const test::GeneratedNight night = test::WriteNight(plan, directory);
  const SeriesResult result = MeasureSeries(InputFor(night));
  for (std::size_t k = 0; k < result.frames.size(); ++k) {
    const SeriesFrame& frame = result.frames[k];
    ASSERT_TRUE(frame.measured()) << k << ": " << frame.failure;
    EXPECT_LT(std::hypot(frame.x - night.frames[k].objectX, frame.y - night.frames[k].objectY), 0.3) << k;
    EXPECT_LT(ErrorArcsec(frame, night.frames[k]), 0.3 * plan.arcsecPerPixel + 0.05) << k;
  }
  ASSERT_TRUE(result.fit.valid());
  EXPECT_NEAR(result.fit.RateAt(night.frames[0].midJdUt), 15, 0.1);
}

TEST(SeriesMeasurement, NamesTheFramesItCannotMeasureAndGivesTheSameOnEveryThreadCount) {
  test::NightPlan plan;
  plan.frames = 8;
  plan.damagedFrames = {2};
  plan.noPointingFrames = {3};
  plan.otherFieldFrames = {5};
  plan.undatedFrames = {7};
  plan.seed = 9;
  testing::TempDir directory;
  const test::GeneratedNight night = test::WriteNight(plan, directory);
  const SeriesResult one = MeasureSeries(InputFor(night, 1));
  const SeriesResult two = MeasureSeries(InputFor(night, 2));
  ASSERT_EQ(one.frames.size(), 8u);
  EXPECT_EQ(one.frames[2].outcome, FrameOutcome::kUnreadable);
  EXPECT_NE(one.frames[2].failure.find("N003.FIT"), std::string::npos) << one.frames[2].failure;
  EXPECT_EQ(one.frames[7].outcome, FrameOutcome::kUnreadable);
  EXPECT_NE(one.frames[7].failure.find("N008.FIT: the header gives no date"), std::string::npos)
      << one.frames[7].failure;
  EXPECT_EQ(one.frames[5].outcome, FrameOutcome::kNotSolved);
  EXPECT_FALSE(one.frames[5].failure.empty());
  // Without a pointing of its own the frame is found where the series points.
  ASSERT_TRUE(one.frames[3].measured()) << one.frames[3].failure;
  EXPECT_LT(ErrorArcsec(one.frames[3], night.frames[3]), 0.1);
  for (int k : {0, 1, 4, 6}) EXPECT_TRUE(one.frames[k].measured()) << k << ": " << one.frames[k].failure;

  // Measured anew where the observer points: the frame without pointing, found from the others.
  const SeriesFrame again = MeasureFrameAt(InputFor(night), 3, night.frames[3].objectX + 0.6,
                                           night.frames[3].objectY - 0.5, &one);
  ASSERT_TRUE(again.measured()) << again.failure;
  EXPECT_LT(ErrorArcsec(again, night.frames[3]), 0.1);
  EXPECT_EQ(MeasureFrameAt(InputFor(night), 3, 10, 10).outcome, FrameOutcome::kNotSolved);

  std::vector<int> all(8);
  for (int k = 0; k < 8; ++k) all[k] = k;
  const std::vector<ReportFileText> a = SeriesReportFiles(one, all), b = SeriesReportFiles(two, all);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].name, b[i].name);
    EXPECT_EQ(a[i].header, b[i].header);
    EXPECT_EQ(a[i].lines, b[i].lines);
  }
}

TEST(SeriesMeasurement, StopsWhenTheObserverSaysSo) {
  test::NightPlan plan;
  plan.frames = 4;
  plan.seed = 3;
  testing::TempDir directory;
  const test::GeneratedNight night = test::WriteNight(plan, directory);
  int calls = 0;
  // The first and the last frame give the motion; the stop comes before the others.
  const SeriesResult result = MeasureSeries(InputFor(night), [&](double) { return ++calls < 2; });
  EXPECT_TRUE(result.stopped);
  EXPECT_TRUE(result.frames[0].measured());
  EXPECT_EQ(result.frames[1].outcome, FrameOutcome::kStopped);
  EXPECT_EQ(result.frames[2].outcome, FrameOutcome::kStopped);
}

// The report files of a subset: each file's header once, the chosen frames' lines in order.
TEST(SeriesReportFiles, JoinsTheChosenFramesUnderOneHeader) {
  SeriesResult result;
  for (int k = 0; k < 4; ++k) {
    SeriesFrame frame;
    frame.outcome = k == 2 ? FrameOutcome::kNotSolved : FrameOutcome::kMeasured;
    frame.outlier = k == 3;
    frame.files = {{CReportFileName, {"COD XXX"}, {"line " + std::to_string(k)}},
                   {LogFileName, {}, {"log " + std::to_string(k), ""}}};
    result.frames.push_back(frame);
  }
  const std::vector<ReportFileText> files = SeriesReportFiles(result, {3, 0, 2, 7});
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].name, CReportFileName);
  EXPECT_EQ(files[0].header, std::vector<std::string>{"COD XXX"});
  EXPECT_EQ(files[0].lines, (std::vector<std::string>{"line 3", "line 0"}));
  EXPECT_EQ(files[1].lines, (std::vector<std::string>{"log 3", "", "log 0", ""}));
  EXPECT_TRUE(SeriesReportFiles(result, {2}).empty());

  EXPECT_EQ(EveryNthFrame(result, 1), (std::vector<int>{0, 1}));
  EXPECT_EQ(EveryNthFrame(result, 2), (std::vector<int>{0}));
}

// A series accepted after a stacked measure: the stack gave ADES.PSV the notes column (in the
// header of a file it started, or added to a file of single frames), so every row of the
// series takes an empty note and the file stays one valid table.
TEST(SeriesReportFiles, FollowTheNotesColumnAStackedMeasureGaveTheAdesFile) {
  ObservationSetup setup;
  setup.settings.SetDefaults();
  setup.settings.ObsCode = "     A12";
  setup.settings.Name = "Anna Maria Observer";
  setup.settings.Scope = "0.35-m f/10 Schmidt-Cassegrain";
  setup.settings.StarCatalog = "*A2*";
  setup.param.Observer = "A. M. Observer";
  setup.temporaryDesignation = "QV0001";
  setup.photometry = true;
  const ReportDay day{2024, 1, 3, "2024-01-03 10:00:00"};
  // The files of one accepted measure at minute `minute` past 03h, on a stack or not.
  const auto filesAt = [&](int minute, bool stacked) {
    setup.stacked = stacked;
    setup.param.Date = {2024, 1, 2, 3, minute, 0};
    const ReportedObject object = ObjectToReport(setup, 5.1 + minute * 1e-5, -0.5, 17.5F);
    return ObservationFiles(object, {0.1, 0.2, 0.3, 0.4, {"log"}}, setup, day);
  };
  for (const bool singleFrameFirst : {false, true}) {
    SCOPED_TRACE(singleFrameFirst ? "a single frame, the stack, the series" : "the stack, the series");
    testing::MemoryReportFiles fs;
    testing::ScriptedQuestions questions;
    bool firstSave = true;
    if (singleFrameFirst) ASSERT_TRUE(WriteReportFiles(filesAt(0, false), firstSave, fs, questions));
    ASSERT_TRUE(WriteReportFiles(filesAt(10, true), firstSave, fs, questions));
    SeriesResult series;
    for (int minute : {20, 30, 40}) {
      SeriesFrame frame;
      frame.outcome = FrameOutcome::kMeasured;
      frame.files = filesAt(minute, false);
      series.frames.push_back(frame);
    }
    ASSERT_TRUE(WriteReportFiles(SeriesReportFiles(series, {0, 1, 2}), firstSave, fs, questions));

    const testing::AdesPsvCheck check = testing::CheckAdesPsv(SplitLines(fs.files[AdesFileName]));
    for (const std::string& fault : check.faults) ADD_FAILURE() << fault;
    const std::size_t stackRow = singleFrameFirst ? 1 : 0;
    ASSERT_EQ(check.rows.size(), stackRow + 4);
    EXPECT_EQ(check.rows[stackRow].at("notes"), "K");
    for (std::size_t k = stackRow + 1; k < check.rows.size(); ++k) {
      EXPECT_FALSE(check.rows[k].count("notes")) << k;
      EXPECT_EQ(check.rows[k].at("obsTime"), "2024-01-02T03:" + std::to_string(10 * (k - stackRow + 1)) + ":00.000Z");
    }
  }
}

}  // namespace
}  // namespace qv
