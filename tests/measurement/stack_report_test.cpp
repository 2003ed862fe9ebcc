/*
 * Tests how a stack of frames is reported. ThreeFrames builds one stack of three frames, one of
 * them left out, and the tests feed it to StackFrameRow and StackSummaryLines for the printed
 * rows, to StackResultTable for the object's row, and to StackObservationFiles for the five report
 * files. Throughout, the stack's own date must win over the setup's reference-frame date. The ADES
 * rows are parsed back with CheckAdesPsv rather than compared as text.
 */
#include "night/stack_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/angle_units.h"
#include "core/text_utils.h"
#include "ephem/orbit_type.h"
#include "observation/measurement_reduction.h"
#include "observation/observation_reduction.h"
#include "reports/ades_report.h"
#include "reports/report_lines.h"
#include "support/ades_psv_check.h"

namespace qv {
namespace {

FrameStack ThreeFrames() {
  FrameStack stack;
  // Frame 0 has 12 clipped pixels; frame 1 is unused with a reason and no time; framesUsed is set
  // to 2 to agree with that.
  stack.frames = {{"/night/F01.FIT", true, "", 2460000.5, 60, 12},
                  {"/night/F02.FIT", false, "no plate: too few stars", 0, 60, 0},
                  {"/night/F03.FIT", true, "", 2460000.51, 60, 0}};
  stack.frames[2].note = "a trail clipped";
  stack.framesUsed = 2;
  stack.referenceIndex = 0;
  stack.motionRa_arcsec_min = 4.5;
  stack.motionDe_arcsec_min = -2.25;
  // 03:20:30.5 is 12030.5 s, or 0.139242 of a day, which is printed as 02.13924 in the summary and
  // the observation line.
  stack.date = {2024, 1, 2, 3, 20, 30, 500};
  stack.clipSigma = 2.5;
  return stack;
}

TEST(StackReportTest, FramesUsedAndLeftOutWithTheirReasons) {
  const FrameStack stack = ThreeFrames();
  // The true second argument marks the reference frame, which adds the '*' after the name.
  EXPECT_EQ(StackFrameRow(stack.frames[0], true), "F01.FIT          * used, 12 pixels clipped");
  EXPECT_EQ(StackFrameRow(stack.frames[1], false), "F02.FIT            left out: no plate: too few stars");
  EXPECT_EQ(StackFrameRow(stack.frames[2], false), "F03.FIT            used; a trail clipped");
  const std::vector<std::string> lines = StackSummaryLines(stack);
  ASSERT_EQ(lines.size(), 2u);
  // With alignment and combination left at their defaults, the stack is aligned on the object with
  // its motion shown and combined by clipped mean.
  EXPECT_EQ(lines[0], "2 of 3 frames stacked on the object, moving +4.50\" RA, -2.25\" Dec per minute");
  EXPECT_EQ(lines[1], "Time 2024 01 02.13924 UT (mean mid-exposure), mean clipped at 2.5 sigma");
  FrameStack onStars = ThreeFrames();
  onStars.alignment = StackAlignment::kOnStars;
  onStars.combination = StackCombination::kMedian;
  // Aligned on the stars, the summary leaves out the motion.
  EXPECT_EQ(StackSummaryLines(onStars)[0], "2 of 3 frames stacked on the stars");
  EXPECT_NE(StackSummaryLines(onStars)[1].find(", median"), std::string::npos);
}

// The files of a measure on the stack: the stack's time even where the setup holds the
// reference frame's, note K in the observation line and ADES, the place's error as the
// uncertainties, the mean residuals of the plate's stars used, the stack's lines in the log.
TEST(StackReportTest, TheObservationCarriesTheNoteAndTheStacksTime) {
  FrameStack stack = ThreeFrames();
  const auto star = [](double dRa, double dDe, bool used) {
    StarMatch match;
    match.dRa_arcsec = dRa;
    match.dDe_arcsec = dDe;
    match.used = used;
    return match;
  };
  // The third star's 5" residual is marked unused. Only the first two stars should count, so the
  // mean absolute residuals are (0.2+0.4)/2 = 0.30 and (0.1+0.3)/2 = 0.20.
  stack.plate.matches = {star(0.2, -0.1, true), star(-0.4, 0.3, true), star(5, 5, false)};
  StackMeasurement measured;
  measured.ra_hours = 5.5;
  measured.de_deg = 20.25;
  measured.mag = 19.4F;
  measured.snr = 12.3;
  measured.errRa_arcsec = 0.12;
  measured.errDe_arcsec = 0.15;
  ObservationSetup setup;
  setup.settings.SetDefaults();
  setup.settings.ObsCode = "     A12";
  setup.settings.Name = "Anna Maria Observer";
  setup.settings.Scope = "0.35-m f/10 Schmidt-Cassegrain";
  setup.settings.StarCatalog = "*A2*";
  setup.param.Observer = "A. M. Observer";
  setup.param.Date = {2024, 1, 2, 3, 10, 0};  // the reference frame's own time
  setup.temporaryDesignation = "QV0001";
  setup.photometry = true;
  const ResultTable table = StackResultTable(stack, measured, setup);
  ASSERT_EQ(table.entries.size(), 1u);
  // 5.5 h prints as 05 30 00.00 and 20.25 deg as +20 15 00.0.
  EXPECT_EQ(table.entries[0], "   Object           05 30 00.00        +20 15 00.0        19.40        ");
  const std::vector<ReportFileText> files = StackObservationFiles(stack, measured, setup, table, {2024, 1, 3, "x"});
  ASSERT_EQ(files.size(), 5u);
  const std::string line = files[1].lines.at(0);
  // K follows the designation, and the time is the stack's 03:20:30.5 rather than the setup's
  // 03:10.
  EXPECT_EQ(line.substr(0, 32), "     QV0001  KC2024 01 02.13924 ");
  // These are the two means worked out at the star list above, not errRa and errDe.
  EXPECT_EQ(files[2].lines.at(0).substr(56), "   0.30  0.20");
  std::vector<std::string> ades = files[4].header;
  ades.insert(ades.end(), files[4].lines.begin(), files[4].lines.end());
  const testing::AdesPsvCheck check = testing::CheckAdesPsv(ades);
  // front() is only reached when faults is not empty, so it names the first fault.
  EXPECT_TRUE(check.faults.empty()) << check.faults.front();
  ASSERT_EQ(check.rows.size(), 1u);
  EXPECT_EQ(check.rows[0].at("notes"), "K");
  EXPECT_EQ(check.rows[0].at("obsTime"), "2024-01-02T03:20:30.500Z");
  // rmsDec takes errDe_arcsec directly.
  EXPECT_EQ(check.rows[0].at("rmsDec"), "0.15");
  const std::vector<std::string>& log = files[3].lines;
  ASSERT_GE(log.size(), 4u);
  // The S/N line sits third from the end of the log, and the log ends with a blank line.
  EXPECT_EQ(log[log.size() - 3].rfind("    S/N 12.3", 0), 0u) << log[log.size() - 3];
  EXPECT_EQ(log.back(), "");
}

// With elements loaded the object's line shows its residual against the place they predict at
// the stack's time (not the reference frame's).
TEST(StackReportTest, TheObjectsResidualIsAgainstTheElementsAtTheStacksTime) {
  const FrameStack stack = ThreeFrames();
  OrbitType elements;
  elements.Valid = true;
  elements.Tp = 2460100.5;
  elements.q = 2.1;
  elements.e = 0.15;
  elements.i = 0.2;
  elements.w = 1.1;
  elements.o = 2.3;
  elements.InitVectors();
  ObservationSetup setup;
  setup.settings.SetDefaults();
  setup.param.Date = {2024, 1, 2, 3, 10, 0};  // the reference frame's own time
  setup.elements = &elements;
  setup.temporaryDesignation = "QV0001";
  ObservationSetup atStack = setup;
  // The prediction is made at the stack's time, so a residual taken at 03:10 would not come out to
  // +1.5 and -0.8.
  atStack.param.Date = stack.date;
  double ra = 0, de = 0;
  ASSERT_TRUE(PredictedPosition(ReductionInputFor(atStack), ra, de));
  StackMeasurement measured;
  // 1.5" is 1.5/3600/15 = 1.5/54000 hours of RA. Dividing by cos(de) makes it 1.5" on the sky.
  measured.ra_hours = ra + 1.5 / 54000 / std::cos(de * kDegToRad);  // 1.5" east
  measured.de_deg = de - 0.8 / 3600;                                 // 0.8" south
  const ResultTable table = StackResultTable(stack, measured, setup);
  ASSERT_EQ(table.entries.size(), 1u);
  EXPECT_NE(table.entries[0].find("+1.5"), std::string::npos) << table.entries[0];
  EXPECT_NE(table.entries[0].find("-0.8"), std::string::npos) << table.entries[0];
  // Without elements, the object's row shows no residual.
  setup.elements = nullptr;
  EXPECT_EQ(StackResultTable(stack, measured, setup).entries[0].find("+1.5"), std::string::npos);
}

}  // namespace
}  // namespace qv
