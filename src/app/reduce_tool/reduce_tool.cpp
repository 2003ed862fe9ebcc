/*
 * Parses the quelvara-reduce command line into Options, then runs one of three things: making
 * calibration masters, the movers mode for every moving object of the night, or measuring one
 * object named by elements, a designation or pixel places. For one object it reads the settings
 * and resolves the object against the orbit store. It then expands the frames and sorts them by
 * mid-exposure, measures the series and prints a summary table per frame. Warnings and failures go
 * to the error stream before the report files are written. The exit status is 2 for a wrong
 * command line or settings, 1 when a frame or report fails, and 0 otherwise.
 */
#include "app/reduce_tool/reduce_tool.h"

#include "app/reduce_tool/movers_mode.h"
#include "app/reduce_tool/reduce_helpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "app/reduce_tool/calibration_options.h"
#include "catalogues/missing_catalogue_files.h"
#include "core/text_utils.h"
#include "ephem/orbits/known_objects.h"
#include "ephem/orbits/orbit_store.h"
#include "reports/ades_report.h"
#include "reports/report_journal.h"
#include "reports/report_lines.h"
#include "night/frame_patterns.h"
#include "night/series_measurement.h"
#include "platform/base/numeric.h"
#include "platform/host/files.h"
#include "platform/host/paths.h"

namespace qv {

namespace {

// A frame that fails does not stop the run: it only turns the final status into kFramesFailed
// while the reports of the other frames are still written.
constexpr int kDone = 0, kFramesFailed = 1, kUsageError = 2;
// Printed on --help and after every parse failure, each time followed by kCalibrationUsage.
constexpr const char* kUsage =
    "usage: quelvara-reduce [options] -o DIRECTORY FRAME|PATTERN...\n"
    "Measures one object on a night's frames (files, or patterns such as CCD/*.FIT) and writes\n"
    "CREPORT.TXT (the 80-column report with its header) and ADES.PSV to DIRECTORY.\n"
    "The object (one of):\n"
    "  -e, --elements FILE       its element file\n"
    "  -d, --designation TEXT    a known object of the orbit store (\"2026 VQ600\", \"433\")\n"
    "  -p, --places X1 Y1 X2 Y2  its pixel places on the first and on the last frame\n"
    "Or every moving object of the night (the default when no object is given):\n"
    "      --movers              the known objects of the orbit store on the frames and the\n"
    "                            unknown ones found on them, each with its own designation\n"
    "      --all-known           the known objects alone\n"
    "      --min-frames N        the fewest frames of an unknown mover's tracklet (default 3)\n"
    "      --mag-limit M         known objects predicted fainter are not looked for (default 20)\n"
    "Options:\n"
    "  -o, --output DIRECTORY    where the reports go (made when missing)\n"
    "  -s, --settings FILE       the settings (default QUELVARA.INI); QUELVARA.ADD beside it\n"
    "  -c, --catalogue FILE      a text catalogue (quelvara-catalog import) for the settings' one\n"
    "      --store FILE          the orbit store (default: that of the settings)\n"
    "  -n, --name TEXT           the object's temporary designation (at most 7 characters)\n"
    "      --every N             report every N-th measured frame only\n"
    "      --no-photometry       no magnitudes\n"
    "  -j N                      frames measured at once (default 1)\n"
    "      --help, --version\n"
    "Frames are taken in the order of their mid-exposure times. The report headers are dated\n"
    "by the last frame's mid-exposure, so the same frames give the same bytes. Exit status:\n"
    "0 every frame measured or deliberately left out, 1 a frame not measured (the messages\n"
    "name it and the cause) or a report not written, 2 a wrong command line or settings, or\n"
    "an object nothing names (give -n). CREPORT.TXT and ADES.PSV are replaced together;\n"
    "with --movers all five report files, one block of lines for each mover. Unknown movers\n"
    "are named by the prefix TemporaryPrefix of QUELVARA.ADD (default QV) and a number kept\n"
    "in MOVERS.NUM beside the settings, counted on from night to night.\n";

// All that the command line sets, with the defaults kUsage states; once ParseOptions succeeds, at
// most one of elements, designation and places is set.
struct Options {
  std::vector<std::string> frames;
  std::string output;
  std::string settings = kSettingsFileName;
  std::string store;
  std::string catalogue;
  std::string elements;
  std::string designation;
  // X1 Y1 X2 Y2 in command-line order; empty unless -p was given.
  std::optional<std::array<double, 4>> places;
  std::string name;
  // 1 reports every measured frame that is no outlier; N keeps every N-th of them.
  int every = 1;
  int threads = 1;
  bool photometry = true;
  CalibrationOptions calibration;
  // Never both true after parsing; movers is also switched on when no object is given.
  bool movers = false, allKnown = false;
  int minFrames = 3;
  double magnitudeLimit = 20.0;
};

// Refuses text ParseReal rejects and any non-finite result, so no NaN or infinity reaches a
// coordinate or magnitude.
std::optional<double> Number(const std::string& text) {
  const Conversion<double> value = ParseReal(text);
  if (!value.ok() || !std::isfinite(value.value)) return std::nullopt;
  return value.value;
}

// A whole number from 1 to 4096 written in any form ParseReal accepts: "3.0" gives 3, while "0",
// "2.5" and "5000" give nothing.
std::optional<int> PositiveInt(const std::string& text) {
  const std::optional<double> value = Number(text);
  if (!value || *value < 1 || *value > 4096 || *value != std::floor(*value)) return std::nullopt;
  return static_cast<int>(*value);
}

// The options of `args`; nothing after a message on `err`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::ostream& err) {
  // Every error path returns through `fail`, so each one prints its message, the usage and the
  // calibration usage once.
  Options options;
  const auto fail = [&](const std::string& text) -> std::optional<Options> {
    err << "quelvara-reduce: " << text << "\n" << kUsage << kCalibrationUsage;
    return std::nullopt;
  };
  std::string problem;
  // Calibration options are tried first, so their flags never fall through to "unknown option".
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // True means the calibration parser took the argument; a problem it leaves behind fails the
    // whole parse.
    if (TakeCalibrationOption(args, i, options.calibration, problem)) {
      if (!problem.empty()) return fail(problem);
      continue;
    }
    // Takes the next argument as the option's value and steps `i` past it; false at the end of
    // `args`. The value is not checked, so "-o -j" takes "-j" as the directory.
    const auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    if (a == "-o" || a == "--output") {
      if (!value(options.output)) return fail(a + " needs a directory.");
    } else if (a == "-s" || a == "--settings") {
      if (!value(options.settings)) return fail(a + " needs a file.");
    } else if (a == "-c" || a == "--catalogue") {
      if (!value(options.catalogue)) return fail(a + " needs a text catalogue.");
    } else if (a == "--store") {
      if (!value(options.store)) return fail(a + " needs a file.");
    } else if (a == "-e" || a == "--elements") {
      if (!value(options.elements)) return fail(a + " needs an element file.");
    } else if (a == "-d" || a == "--designation") {
      if (!value(options.designation)) return fail(a + " needs a designation.");
    } else if (a == "-n" || a == "--name") {
      if (!value(options.name)) return fail(a + " needs a name.");
    } else if (a == "-p" || a == "--places") {
      // The four values are read one after another; a missing or non-numeric one fails the whole
      // -p.
      std::array<double, 4> places{};
      for (double& place : places) {
        std::string text;
        const std::optional<double> n = value(text) ? Number(text) : std::nullopt;
        if (!n) return fail(a + " needs four pixel coordinates: X1 Y1 X2 Y2.");
        place = *n;
      }
      options.places = places;
    } else if (a == "-j" || a.rfind("-j", 0) == 0 || a == "--every") {
      // The number glued to -j is used as it stands: "-j8" gives "8". For "-j" and "--every" the
      // text stays empty and the next argument is taken; a[1] is '-' for "--every", so it never
      // gets a glued value.
      std::string text = a.size() > 2 && a[1] == 'j' ? a.substr(2) : "";
      if (text.empty() && !value(text)) return fail(a + " needs a number.");
      const std::optional<int> n = PositiveInt(text);
      if (!n) return fail("\"" + text + "\" is no number from 1 up for " + a + ".");
      (a == "--every" ? options.every : options.threads) = *n;
    } else if (a == "--movers") {
      options.movers = true;
    } else if (a == "--all-known") {
      options.allKnown = true;
    } else if (a == "--min-frames") {
      std::string text;
      const std::optional<int> n = value(text) ? PositiveInt(text) : std::nullopt;
      // PositiveInt already limits the value to 1..4096, so this narrows it to 3..4096.
      if (!n || *n < 3) return fail(a + " needs a number of frames from 3 up.");
      options.minFrames = *n;
    } else if (a == "--mag-limit") {
      std::string text;
      const std::optional<double> n = value(text) ? Number(text) : std::nullopt;
      if (!n) return fail(a + " needs a magnitude.");
      options.magnitudeLimit = *n;
    } else if (a == "--no-photometry") {
      options.photometry = false;
    } else if (a.size() > 1 && a[0] == '-') {
      return fail("unknown option \"" + a + "\".");
    } else {
      // Frame files and patterns are kept in the order given; they are sorted by mid-exposure only
      // later.
      options.frames.push_back(a);
    }
  }
  // Each option that names an object adds 1 through the bool-to-int conversion; for example -e
  // together with -p gives 2 and fails below.
  const int objects = !options.elements.empty() + !options.designation.empty() + options.places.has_value();
  if (options.movers && options.allKnown) return fail("give --movers or --all-known, not both.");
  if (objects > 0 && (options.movers || options.allKnown)) return fail("--movers and --all-known take no object.");
  if (objects > 1) return fail("give the object once: -e, -d or -p.");
  // Without an object, every mover of the night (unless the masters are to be made).
  if (objects == 0 && !options.allKnown && !options.calibration.makeMasters) options.movers = true;
  // Checked after the mode is settled, so making masters also needs -o and frames.
  if (options.output.empty()) return fail("give the output directory with -o.");
  if (options.frames.empty()) return fail("give the frames.");
  return options;
}

// The object of the series; false after a message.
bool ReadObject(const Options& options, const std::string& storePath, SeriesObject& object, std::ostream& err) {
  // The name is set before the object is resolved, so it applies whichever way the object is
  // named; an empty name passes and is checked only when given.
  object.temporaryDesignation = options.name;
  if (!options.name.empty() && !IsTemporaryDesignation(options.name)) {
    err << "quelvara-reduce: \"" << options.name << "\" is no temporary designation (1 to 7 letters and digits).\n";
    return false;
  }
  if (!options.elements.empty()) {
    // Read returns a message on failure; a file that reads but yields invalid elements is refused
    // just below.
    if (const std::optional<std::string> message = object.elements.Read(options.elements)) {
      err << "quelvara-reduce: " << *message << "\n";
      return false;
    }
    if (!object.elements.Valid) {
      err << "quelvara-reduce: " << options.elements << " holds no elements.\n";
      return false;
    }
    return true;
  }
  if (!options.designation.empty()) {
    const std::optional<orbits::Designation> designation = orbits::ReadDesignation(options.designation);
    if (!designation) {
      err << "quelvara-reduce: \"" << options.designation << "\" is no designation.\n";
      return false;
    }
    std::string error;
    // A lookup error from the store wins over the general "not in the orbit store" text.
    const std::optional<orbits::CatalogueOrbit> orbit = orbits::TheKnownObjects().Find(storePath, *designation, error);
    if (!orbit) {
      err << "quelvara-reduce: " << (error.empty() ? options.designation + " is not in the orbit store " + storePath + "."
                                                    : error)
          << "\n";
      return false;
    }
    object.elements = orbits::ElementsOf(*orbit);
    object.designation = designation;
    return true;
  }
  // RunReduceTool calls this only with exactly one object given, so with neither a file nor a
  // designation the places are present.
  object.firstX = (*options.places)[0];
  object.firstY = (*options.places)[1];
  object.lastX = (*options.places)[2];
  object.lastY = (*options.places)[3];
  return true;
}

// A measured frame is an outlier first, and outliers are never reported; otherwise it is either
// reported or left out by --every.
std::string Outcome(const SeriesFrame& frame, bool reported) {
  switch (frame.outcome) {
    case FrameOutcome::kMeasured:
      return frame.outlier ? "outlier, not reported" : reported ? "reported" : "left out";
    case FrameOutcome::kUnreadable: return "unreadable";
    case FrameOutcome::kNotSolved: return "not solved";
    case FrameOutcome::kNotMeasured: return "not measured";
    case FrameOutcome::kStopped: return "stopped";
  }
  // Reached only for a value outside the enumerators handled above.
  return "";
}

// One row per frame in result order, then one line about the motion fit; `reported` holds indices
// into result.frames.
void PrintSummary(const SeriesResult& result, const std::vector<int>& reported, std::ostream& out) {
  out << "frame            mid-exposure (UT)        RA (J2000)    Dec          mag    rms\"  stars   dRA\"  dDec\"  "
         "result\n";
  for (std::size_t i = 0; i < result.frames.size(); ++i) {
    const SeriesFrame& f = result.frames[i];
    std::string name = FrameName(f.path);
    // Short names are padded to 16 columns; longer ones are not cut and push the rest of the row
    // to the right.
    if (name.size() < 16) name.resize(16, ' ');
    out << name << " ";
    if (f.measured()) {
      // The RA and Dec plate errors are combined as a hypotenuse: 0.3" and 0.4" give 0.5".
      const double rms = std::hypot(f.plateRmsRa_arcsec, f.plateRmsDe_arcsec);
      // A magnitude that is not above zero is printed as five blanks.
      out << TimeText(f.date) << "  " << Sexagesimal(f.ra_hours, 2, false) << " " << Sexagesimal(f.de_deg, 1, true)
          << " " << (f.mag > 0 ? FormatReal(f.mag, 5, 1) : std::string(5, ' ')) << " " << FormatReal(rms, 5, 2) << " "
          << FormatInt(f.stars, 6) << " "
          << (f.hasFitResiduals ? FormatReal(f.dRaFit, 6, 2) + " " + FormatReal(f.dDeFit, 6, 2) : std::string(13, ' '))
          << "  ";
    } else {
      // Blanks in place of the measured columns keep the result column aligned.
      out << std::string(89, ' ');
    }
    const bool isReported = std::find(reported.begin(), reported.end(), static_cast<int>(i)) != reported.end();
    out << Outcome(f, isReported) << "\n";
  }
  // Degree 1 is named linear and any other degree quadratic; the rate is the fit's rate at its own
  // epoch jd0.
  if (result.fit.valid()) {
    out << "motion fit: " << (result.fit.degree == 1 ? "linear" : "quadratic") << " in time, " << result.fit.fitted
        << " frames, " << FormatReal(result.fit.RateAt(result.fit.jd0), 0, 2) << "\"/min, rms "
        << FormatReal(result.fit.rmsRa_arcsec, 0, 2) << "\" " << FormatReal(result.fit.rmsDe_arcsec, 0, 2) << "\"\n";
  } else {
    out << "motion fit: too few frames measured\n";
  }
}

}  // namespace

// Returns the exit status after printing the table on `out` and every message on `err`.
int RunReduceTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool progressBar) {
  for (const std::string& a : args) {
    // --help is looked for before parsing, so it works even on an otherwise wrong command line.
    if (a == "--help" || a == "-h") {
      out << kUsage << kCalibrationUsage;
      return kDone;
    }
  }
  const std::optional<Options> options = ParseOptions(args, err);
  if (!options) return kUsageError;
  // Making masters needs only the settings: no object is read and no report is written.
  if (options->calibration.makeMasters) {
    InitDataType settings;
    ReportSettingsType report;
    if (!ReadSettings(options->settings, settings, report, err)) return kUsageError;
    return MakeMastersInto(options->calibration, ExpandFrames(options->frames), options->output, settings,
                           options->threads, out, err);
  }
  if (options->movers || options->allKnown) {
    MoversOptions movers;
    movers.frames = options->frames;
    movers.output = options->output;
    movers.settings = options->settings;
    movers.store = options->store;
    movers.catalogue = options->catalogue;
    // --all-known leaves this false, so only the known objects of the store are looked for.
    movers.unknown = options->movers;
    movers.minFrames = options->minFrames;
    movers.magnitudeLimit = options->magnitudeLimit;
    movers.threads = options->threads;
    movers.photometry = options->photometry;
    movers.calibration = CalibratorOf(options->calibration);
    return RunMoversMode(movers, out, err, progressBar);
  }

  SeriesInput input;
  if (!ReadSettings(options->settings, input.settings, input.report, err)) return kUsageError;
  // -c replaces the settings' star catalogue, and the file must exist before any frame is
  // measured.
  if (!options->catalogue.empty()) {
    if (!FileExists(options->catalogue)) {
      err << "quelvara-reduce: cannot read the catalogue " << options->catalogue << ".\n";
      return kUsageError;
    }
    input.settings.StarCatalog = options->catalogue;
  }
  const std::string storePath = StorePath(options->store, options->settings, input.report);
  if (!ReadObject(*options, storePath, input.object, err)) return kUsageError;
  // With pixel places alone there are no elements, so the nearest known objects are taken from the
  // store when its file exists.
  if (!input.object.HasElements() && FileExists(storePath)) input.nearest = NearestInOrbitStore(storePath);
  input.photometry = options->photometry;
  input.threads = options->threads;
  input.calibration = CalibratorOf(options->calibration);

  // Expanded after the object is read, so a bad object is reported before any pattern is searched;
  // no match is a usage error.
  const std::vector<std::string> frames = ExpandFrames(options->frames);
  if (frames.empty()) {
    err << "quelvara-reduce: no frame matches the patterns given.\n";
    return kUsageError;
  }
  // Frames are measured and reported in mid-exposure order, whatever the order on the command
  // line.
  input.frames = SortByMidExposure(frames, input.settings);

  input.day = DayOf(input.frames, input.settings);
  // While `skippingMissing` lives, missing catalogue files are collected rather than stopping the
  // measurement; their names are printed once it is done.
  MissingCatalogueFiles missing(ActiveCatalogueUi());
  const ScopedCatalogueUi skippingMissing(missing);
  // The callback always returns true, so the measurement is never stopped from here.
  const SeriesResult result = MeasureSeries(input, [&](double share) {
    if (progressBar) ShowBar(err, share);
    return true;
  });
  // Ends the line of the progress bar before the messages that follow.
  if (progressBar) err << "\n";
  for (const std::string& name : missing.names())
    err << "quelvara-reduce: catalogue file " << name << " not found: its stars are left out.\n";

  // Measured frames that are no outliers, every n-th of them.
  const std::vector<int> reported = EveryNthFrame(result, options->every);
  // The report texts are built before the summary is printed; they are written only after the
  // checks below.
  const std::vector<ReportFileText> files = SeriesReportFiles(result, reported);
  PrintSummary(result, reported, out);

  // Only lowered to kFramesFailed below; it never returns to kDone.
  int status = kDone;
  for (const SeriesFrame& frame : result.frames) {
    if (frame.measured()) {
      for (const std::string& warning : frame.warningTexts) {
        std::string text = warning;
        // A carriage return inside a warning would send the terminal cursor back to the line
        // start, so it becomes a space.
        std::replace(text.begin(), text.end(), '\r', ' ');
        err << FrameName(frame.path) << ": " << text << "\n";
      }
      if (frame.outlier)
        err << FrameName(frame.path) << ": off the night's motion by "
            << FormatReal(std::hypot(frame.dRaFit, frame.dDeFit), 0, 2) << "\": not reported.\n";
      continue;
    }
    // A frame not measured prints its cause and lowers the status, but the loop goes on so that
    // every failing frame is named.
    err << FrameName(frame.path) << ": " << frame.failure << "\n";
    status = kFramesFailed;
  }

  // If any reported frame lacks a designation, nothing is written and the run ends as a usage
  // error, even when other frames were measured.
  if (std::any_of(reported.begin(), reported.end(), [&](int i) { return result.frames[i].needsDesignation; })) {
    err << "quelvara-reduce: no known object is at the object's place: give its temporary designation with -n.\n";
    return kUsageError;
  }
  // No report text means no frame could be reported, which is a failed run rather than a usage
  // error.
  if (files.empty()) {
    err << "quelvara-reduce: no frame measured, no report written.\n";
    return kFramesFailed;
  }
  // A failed write lowers the status but does not stop the ADES check below.
  if (!WriteReports(files, {CReportFileName, AdesFileName}, options->output, err)) status = kFramesFailed;
  // When SeriesReportFiles produced no ADES text, CREPORT.TXT may still be written; the settings
  // ADES needs are listed and the status becomes 1.
  if (std::none_of(files.begin(), files.end(), [](const ReportFileText& file) { return file.name == AdesFileName; })) {
    err << "quelvara-reduce: ADES.PSV not written: it needs";
    for (const std::string& setting : AdesMissingSettings(input.settings, input.report, ""))
      err << " " << setting << ";";
    err << "\n";
    status = kFramesFailed;
  }
  return status;
}

}  // namespace qv
