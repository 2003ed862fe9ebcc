/*
 * Turns a stack and the object measured on it into text. That text covers a row per frame, two
 * summary lines, a one-line result table and the report files. StackResultTable and
 * StackObservationFiles take the setup by value and set its date to the stack's, so the caller's
 * setup keeps its own time.
 */
#include "night/stack_report.h"

#include <algorithm>
#include <cmath>

#include "core/median.h"
#include "core/text_utils.h"
#include "ephem/date_string.h"
#include "images/image_date.h"
#include "observation/measurement_reduction.h"
#include "observation/observation_naming.h"
#include "observation/observation_reduction.h"
#include "reduction/reduce_data.h"
#include "reports/report_lines.h"
#include "reports/report_observation.h"
#include "platform/base/numeric.h"
#include "platform/host/paths.h"

namespace qv {

namespace {

// File names are cut or padded to 16 characters so the rows line up; a whole row is cut at 76.
constexpr int kNameWidth = 16;
constexpr std::size_t kRowWidth = 76;

std::string CombinationText(const FrameStack& stack) {
  // Any combination other than median is described as a clipped mean with its limit.
  if (stack.combination == StackCombination::kMedian) return "median";
  return "mean clipped at " + FormatReal(stack.clipSigma, 0, 1) + " sigma";
}

std::string StackDate(const FrameStack& stack) {
  const ImageDateTime& d = stack.date;
  return DateString(d.Year, d.Month, d.Day, d.Hour, d.Min, SecondsOf(d), 5);
}

std::string UsedText(const FrameStack& stack) {
  const int all = static_cast<int>(stack.frames.size());
  std::string text = std::to_string(stack.framesUsed) + " of " + std::to_string(all) + " frames stacked ";
  // The motion is named only for a stack aligned on the object; a stack on the stars has none to
  // show.
  if (stack.alignment == StackAlignment::kOnStars) return text + "on the stars";
  return text + "on the object, moving " + SignedDecimal(stack.motionRa_arcsec_min, 2) + "\" RA, " +
         SignedDecimal(stack.motionDe_arcsec_min, 2) + "\" Dec per minute";
}

}  // namespace

std::string StackFrameRow(const StackedFrame& frame, bool reference) {
  // The reference frame is marked by a star between the name and the status.
  std::string row = WithBlanks(FileNameOf(frame.path).substr(0, kNameWidth), kNameWidth) + (reference ? " * " : "   ");
  if (frame.used) {
    row += "used";
    if (frame.rejectedPixels > 0) row += ", " + std::to_string(frame.rejectedPixels) + " pixels clipped";
  } else {
    // An empty reason still gives the row a reason to show.
    row += "left out: " + (frame.reason.empty() ? std::string("no reason given") : frame.reason);
  }
  if (!frame.note.empty()) row += "; " + frame.note;
  // A long reason or note may be cut here; StackFrameDetail gives its whole text.
  return row.substr(0, kRowWidth);
}

std::string StackFrameDetail(const StackedFrame& frame) { return frame.used ? frame.note : frame.reason; }

std::vector<std::string> StackSummaryLines(const FrameStack& stack) {
  return {UsedText(stack), "Time " + StackDate(stack) + " UT (mean mid-exposure), " + CombinationText(stack)};
}

ResultTable StackResultTable(const FrameStack& stack, const StackMeasurement& measured, ObservationSetup setup) {
  setup.param.Date = stack.date;
  ResultEntry entry;
  entry.number = " ";
  entry.name = ObjectName(setup);
  entry.ra_hours = measured.ra_hours;
  entry.de_deg = measured.de_deg;
  entry.magnitude = setup.photometry;
  entry.mag = measured.mag;
  entry.x = measured.x;
  entry.y = measured.y;
  double predictedRa = 0, predictedDe = 0;
  // A residual is shown only when valid elements are given and the prediction succeeds; otherwise
  // the entry keeps its default and shows none.
  if (setup.elements != nullptr && setup.elements->Valid &&
      PredictedPosition(ReductionInputFor(setup), predictedRa, predictedDe)) {
    entry.residual = true;
    PositionResidual(measured.ra_hours, measured.de_deg, predictedRa, predictedDe, entry.dRa, entry.dDe);
  }
  ResultTable table;
  table.header = ResultHeader(setup.photometry);
  table.entries = {ResultLine(entry, setup.photometry, setup.extraDigit)};
  return table;
}

std::vector<ReportFileText> StackObservationFiles(const FrameStack& stack, const StackMeasurement& measured,
                                                  ObservationSetup setup, const ResultTable& table,
                                                  const ReportDay& day) {
  setup.param.Date = stack.date;
  setup.stacked = true;
  const ReportedObject object = ObjectToReport(setup, measured.ra_hours, measured.de_deg, measured.mag);
  std::vector<std::string> log = LogEntry(object, table, 0, 0.0F);
  // The stack's lines go before the two blank lines that end the block.
  std::vector<std::string> about = StackSummaryLines(stack);
  about.push_back("S/N " + FormatReal(measured.snr, 0, 1) + ", place error " + FormatReal(measured.errRa_arcsec, 0, 2) +
                  "\" RA, " + FormatReal(measured.errDe_arcsec, 0, 2) + "\" Dec");
  for (std::string& line : about) line = "    " + line;
  // The log must hold at least two lines, since the stack's lines go in before its last two.
  log.insert(log.end() - 2, about.begin(), about.end());
  // The mean residuals are of the stars the stack's plate rests on: the reference frame's.
  std::vector<double> dRa, dDe;
  // Only stars used in the plate's solution enter the mean residuals.
  for (const StarMatch& match : stack.plate.matches)
    if (match.used) {
      dRa.push_back(match.dRa_arcsec);
      dDe.push_back(match.dDe_arcsec);
    }
  return ObservationFiles(
      object, {MeanAbsolute(dRa), MeanAbsolute(dDe), measured.errRa_arcsec, measured.errDe_arcsec, log}, setup, day);
}

}  // namespace qv
