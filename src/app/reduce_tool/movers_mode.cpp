/*
 * Carries out the movers mode of quelvara-reduce. It reads the settings, the orbit store and the
 * frames, hands them to movers::FindNightMovers, prints three tables and writes the reports. The
 * temporary-designation counter is loaded before the search, reached through a callback during it,
 * and saved before anything is printed or written. Exit status 2 comes from unreadable settings,
 * catalogue or counter, a missing store under --all-known, or no matching frame. Status 1 comes
 * from frames not used, a counter or report not written, or a missing ADES file.
 */
#include "app/reduce_tool/movers_mode.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/reduce_tool/reduce_helpers.h"
#include "core/text_utils.h"
#include "movers/night_movers.h"
#include "movers/temporary_designations.h"
#include "platform/base/numeric.h"
#include "platform/host/files.h"
#include "platform/host/paths.h"
#include "reports/ades_report.h"
#include "reports/report_lines.h"

namespace qv {

namespace {

constexpr int kDone = 0, kFramesFailed = 1, kUsageError = 2;

// The frames and what became of each.
void PrintFrames(const movers::NightMoversResult& result, std::ostream& out) {
  out << "frame            mid-exposure (UT)        sources  result\n";
  for (const movers::NightFrame& frame : result.frames) {
    std::string name = FrameName(frame.path);
    // Names are padded to 16 columns to line up under the header; a longer name pushes its row
    // out.
    if (name.size() < 16) name.resize(16, ' ');
    // A frame without a mid-exposure time (jdUt not positive) gets 23 blanks, the width of
    // TimeText's "yyyy-mm-dd hh:mm:ss.mmm" for a four-digit year.
    out << name << " " << (frame.jdUt > 0 ? TimeText(frame.param.Date) : std::string(23, ' ')) << "  "
        << FormatInt(static_cast<int>(frame.sources.stars.size()), 7) << "  " << movers::NightFrameUseText(frame.use)
        << "\n";
  }
}

// What the linking saw: the candidates, and how many tracklets chance would give.
void PrintLinking(const movers::NightMoversResult& result, std::ostream& out) {
  const movers::NightCandidates& c = result.candidates;
  int candidates = 0;
  // The candidates are the detections left on the link frames, summed here. The other counts come
  // with the result.
  for (const movers::LinkFrame& frame : c.linkFrames) candidates += static_cast<int>(frame.detections.size());
  out << "sources " << c.sources << ": catalogue stars " << c.catalogueStars << ", static sky " << c.staticSky
      << ", detector defects " << c.detectorDefects << ", near bright stars " << c.nearBright << ", near the edges "
      << c.nearEdge << ", long trails " << c.longTrails << "; candidates " << candidates << "\n";
  const std::vector<double>& expected = result.link.expectedFalse;
  // expectedFalse is indexed by tracklet length, so fewer than four entries hold no length of 3 or
  // more to print.
  if (expected.size() < 4) return;
  out << "chance tracklets expected:";
  // Prints lengths 3 to 8 at most; for example, 6 entries print only 3, 4 and 5.
  for (std::size_t n = 3; n < expected.size() && n <= 8; ++n) out << " " << n << " frames " << FormatReal(expected[n], 0, 4) << ";";
  out << "\n";
  // A fewestFramesKept at or past the end of the table means no length was kept, which the message
  // says.
  if (result.link.fewestFramesKept < static_cast<int>(expected.size()))
    out << "a tracklet is kept from " << result.link.fewestFramesKept << " frames on\n";
  else
    out << "no tracklet can be kept: chance explains tracklets of every length on these frames\n";
}

// The mean residual (arcseconds) of the mover's reported frames against its orbit, or -1.
double MeanOrbitResidual(const movers::NightMover& mover) {
  double sum = 0;
  int count = 0;
  for (int i : mover.reported) {
    const SeriesFrame& f = mover.series.frames[i];
    // Frames without residuals against the elements are left out of both the sum and the count.
    // With none, the -1 leaves the table's column blank.
    if (!f.hasElementResiduals) continue;
    // The residual is the length of the (dRA, dDec) offset; for example, 0.3 and 0.4 give 0.5.
    sum += std::hypot(f.dRaElements, f.dDeElements);
    ++count;
  }
  return count > 0 ? sum / count : -1;
}

// "reported/looked for", seven characters wide.
std::string FramesText(const movers::NightMover& m) {
  std::string text = FormatInt(static_cast<int>(m.reported.size()), 3) + "/" +
                     FormatInt(static_cast<int>(m.series.frames.size()));
  // Padded to at least seven characters. For example, "  5/12" has six characters and gets one
  // blank.
  text.resize(std::max<std::size_t>(text.size(), 7), ' ');
  return text;
}

void PrintMovers(const movers::NightMoversResult& result, std::ostream& out) {
  out << "mover    kind     frames  rate\"/min  PA     mag   orbit\"  chance\n";
  for (const movers::NightMover& m : result.movers) {
    std::string name = m.name;
    if (name.size() < 8) name.resize(8, ' ');
    const double residual = MeanOrbitResidual(m);
    out << name << " " << (m.kind == movers::MoverKind::kKnown ? "known  " : "unknown") << " "
        << FramesText(m) << " " << FormatReal(m.rate_arcsecPerMin, 8, 3) << "  " << FormatReal(m.positionAngle_deg, 5, 1) << " "
        << (m.magnitude > 0 ? FormatReal(m.magnitude, 5, 1) : std::string(5, ' ')) << " "
        << (residual >= 0 ? FormatReal(residual, 6, 2) : std::string(6, ' ')) << "  "
        << (m.fromTracklet ? FormatReal(m.expectedFalse, 0, 6) : std::string("")) << "\n";
  }
  for (const movers::NotSeenMover& n : result.notSeen)
    out << n.name << ": not seen (predicted magnitude " << FormatReal(n.predictedMag, 0, 1) << ", S/N "
        << FormatReal(n.predictedSnr, 0, 1) << " at best, on " << n.framesOn << " frames)\n";
}

}  // namespace

int RunMoversMode(const MoversOptions& options, std::ostream& out, std::ostream& err, bool progressBar) {
  movers::NightMoversInput input;
  // ReadSettings has already said what is wrong.
  if (!ReadSettings(options.settings, input.settings, input.report, err)) return kUsageError;
  if (!options.catalogue.empty()) {
    if (!FileExists(options.catalogue)) {
      err << "quelvara-reduce: cannot read the catalogue " << options.catalogue << ".\n";
      return kUsageError;
    }
    // A catalogue given on the command line replaces the one named in the settings.
    input.settings.StarCatalog = options.catalogue;
  }
  const std::string storePath = StorePath(options.store, options.settings, input.report);
  if (FileExists(storePath)) {
    input.storePath = storePath;
  } else if (!options.unknown) {
    err << "quelvara-reduce: the orbit store " << storePath << " is missing; --all-known needs it.\n";
    return kUsageError;
  } else {
    err << "quelvara-reduce: no orbit store at " << storePath << ": the movers are not named after known objects.\n";
  }
  const std::vector<std::string> frames = ExpandFrames(options.frames);
  if (frames.empty()) {
    err << "quelvara-reduce: no frame matches the patterns given.\n";
    return kUsageError;
  }
  // Sorting by mid-exposure comes before DayOf, which dates the reports from the last of these
  // frames.
  input.frames = SortByMidExposure(frames, input.settings);
  input.day = DayOf(input.frames, input.settings);
  input.unknown = options.unknown;
  input.link.minFrames = options.minFrames;
  input.knownMagnitudeLimit = options.magnitudeLimit;
  input.photometry = options.photometry;
  input.threads = options.threads;
  input.calibration = options.calibration;

  // The counter of temporary designations lives in the working directory, beside the settings.
  const std::string counterPath = DirectoryOf(options.settings) + movers::kDesignationCounterName;
  std::string error;
  std::optional<movers::TemporaryDesignations> designations = movers::TemporaryDesignations::Load(counterPath, error);
  if (!designations) {
    err << "quelvara-reduce: " << error << "\n";
    return kUsageError;
  }
  bool designationsGiven = false;
  // The flag records that a number was given out, so the counter is saved only when it moved on.
  input.nextTemporaryDesignation = [&] {
    designationsGiven = true;
    return designations->Next(input.report.TemporaryPrefix);
  };

  // The progress callback draws the bar when there is one and returns true each time.
  const movers::NightMoversResult result = movers::FindNightMovers(input, [&](double share) {
    if (progressBar) ShowBar(err, share);
    return true;
  });
  // Ends the bar's line, which ShowBar keeps redrawing from its start.
  if (progressBar) err << "\n";
  // The numbers given are spent before anything is reported with them: a run that fails
  // later never gives the next one the same designations for other objects.
  if (designationsGiven && !designations->Save(error)) {
    err << "quelvara-reduce: " << error << " No report written.\n";
    return kFramesFailed;
  }

  PrintFrames(result, out);
  PrintLinking(result, out);
  PrintMovers(result, out);

  int status = kDone;
  for (const movers::NightFrame& frame : result.frames) {
    // Each frame not used is reported with its reason and sets status 1, but the tables and
    // reports still go out.
    if (frame.used()) continue;
    err << FrameName(frame.path) << ": " << movers::NightFrameUseText(frame.use) << ": " << frame.failure << "\n";
    status = kFramesFailed;
  }
  if (!result.storeError.empty()) err << "quelvara-reduce: " << result.storeError << "\n";
  if (!result.designationError.empty()) err << "quelvara-reduce: " << result.designationError << "\n";
  if (result.movers.empty()) {
    out << "no mover found; no report written\n";
    // The status here is 0 unless a frame went unused.
    return status;
  }
  // The indices 0..n-1 select every mover for the report files.
  std::vector<int> all(result.movers.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  const std::vector<ReportFileText> files = movers::MoverReportFiles(result, all);
  // Of the files made, only the five named here are written.
  if (!WriteReports(files, {ReportFileName, CReportFileName, AReportFileName, LogFileName, AdesFileName}, options.output,
                    err))
    status = kFramesFailed;
  // When no ADES file is among those made, the settings it needs are listed and the status becomes
  // 1.
  if (std::none_of(files.begin(), files.end(), [](const ReportFileText& file) { return file.name == AdesFileName; })) {
    err << "quelvara-reduce: ADES.PSV not written: it needs";
    for (const std::string& setting : AdesMissingSettings(input.settings, input.report, "")) err << " " << setting << ";";
    err << "\n";
    status = kFramesFailed;
  }
  return status;
}

}  // namespace qv
