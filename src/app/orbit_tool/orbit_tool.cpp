/*
 * Runs quelvara-orbit: it parses the command line, reads the settings and observatory codes into
 * the stations, reads every observation file, groups the observations by object and fits an orbit
 * to each group. For each object, FitObject prepares the observations, determines the orbit, and
 * prints the residuals, elements, element and MPCORB lines and the next nights' ephemeris,
 * optionally writing them to NAME.ELM and NAME.ORB. A failing file, group or object sets status 1
 * while the rest are still processed. A wrong option, settings file or code list stops at once
 * with status 2.
 */
#include "app/orbit_tool/orbit_tool.h"

#include <filesystem>
#include <optional>

#include "core/settings.h"
#include "core/text_utils.h"
#include "ephem/constants.h"
#include "ephem/element_file.h"
#include "orbit_fit/fitted_elements.h"
#include "orbit_fit/mpcorb_line.h"
#include "orbit_fit/observation_files.h"
#include "orbit_fit/observation_model.h"
#include "orbit_fit/orbit_determination.h"
#include "orbit_fit/orbit_report.h"
#include "platform/host/files.h"
#include "platform/host/paths.h"

namespace qv {

namespace {

using namespace orbit_fit;

constexpr int kDone = 0, kNotFitted = 1, kUsageError = 2;
constexpr const char* kUsage =
    "usage: quelvara-orbit [options] FILE...\n"
    "Fits an orbit to the observations of each object in the files (80-column reports such as\n"
    "CREPORT.TXT, or ADES PSV tables such as ADES.PSV; several nights and observatories), and\n"
    "prints the residuals, the elements with their 3-sigma ranges, the NEO score, the element\n"
    "file line, the MPCORB line and the ephemeris of the next nights with its uncertainty.\n"
    "One night gives the most probable orbit of a ranging over the distance; two or more a\n"
    "least squares fit of all six elements.\n"
    "Options:\n"
    "  -s, --settings FILE       the settings (default QUELVARA.INI): the observatory (its own\n"
    "                            code and XXX), Delta T\n"
    "      --obscodes FILE       the list of observatory codes (default ObsCodes.html beside\n"
    "                            the settings)\n"
    "  -d, --designation TEXT    only this object\n"
    "  -n, --nights N            the ephemeris for the next N nights (default 3)\n"
    "  -o, --output DIRECTORY    writes NAME.ELM (element file) and NAME.ORB (this text) there\n"
    "      --help, --version\n"
    "Exit status: 0 every object fitted, 1 an object not fitted (the message says why) or a\n"
    "file not written, 2 a wrong command line, settings or list of observatory codes.\n";

struct Options {
  std::vector<std::string> files;
  // Tells an explicit -s from the default, so that only an explicit settings file that cannot be
  // read is an error.
  std::string settings = kSettingsFileName;
  bool settingsGiven = false;
  std::string obsCodes;
  std::string designation;
  std::string output;
  int nights = 3;
};

// Walks args in order. value() consumes the next argument and advances k past it, so an option's
// value is never taken as a file. Any unknown argument starting with "-" is rejected, and every
// other one is a file name. On failure the message and the usage go to err and nullopt is
// returned.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::ostream& err) {
  Options options;
  auto fail = [&](const std::string& text) {
    err << "quelvara-orbit: " << text << "\n" << kUsage;
    return std::nullopt;
  };
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& a = args[k];
    auto value = [&](std::string& into) {
      if (k + 1 >= args.size()) return false;
      into = args[++k];
      return true;
    };
    if (a == "-s" || a == "--settings") {
      if (!value(options.settings)) return fail(a + " needs a file.");
      options.settingsGiven = true;
    } else if (a == "--obscodes") {
      if (!value(options.obsCodes)) return fail(a + " needs a file.");
    } else if (a == "-d" || a == "--designation") {
      if (!value(options.designation)) return fail(a + " needs a designation.");
    } else if (a == "-o" || a == "--output") {
      if (!value(options.output)) return fail(a + " needs a directory.");
    } else if (a == "-n" || a == "--nights") {
      std::string text;
      // The text must be one or two digits before stoi is called, so stoi gets no unparsable or
      // overlong input. It must then lie in 1..30: "45" fails and "07" gives 7.
      if (!value(text) || text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
          text.size() > 2 || std::stoi(text) < 1 || std::stoi(text) > 30) {
        return fail(a + " needs a number of nights from 1 to 30.");
      }
      options.nights = std::stoi(text);
    } else if (!a.empty() && a[0] == '-') {
      return fail("unknown option " + a + ".");
    } else {
      options.files.push_back(a);
    }
  }
  if (options.files.empty()) return fail("no file of observations named.");
  return options;
}

// The stations: the settings' own site (when there are settings) and the list of codes.
bool ReadStations(const Options& options, Stations& stations, double& deltaT_s, std::ostream& err) {
  InitDataType settings;
  settings.SetDefaults();
  // A missing default settings file is not an error: the defaults stand and no own site is set.
  const std::optional<std::string> contents = ReadWholeFile(options.settings);
  if (contents) {
    // Parse returns the numbers of damaged lines; each one is reported, and its default is used.
    for (int line : settings.Parse(*contents)) {
      err << "quelvara-orbit: " << options.settings << ", line " << line << ": damaged, its default taken.\n";
    }
    stations.own = OwnObservatory(settings.Long, settings.Lat, settings.Height);
    stations.ownCode = Trim(settings.ObsCode);
  } else if (options.settingsGiven) {
    err << "quelvara-orbit: cannot read the settings " << options.settings << ".\n";
    return false;
  }
  // Taken even when no settings file was read, in which case it is the default.
  deltaT_s = settings.DeltaT;
  std::string list = options.obsCodes;
  // Without --obscodes the list is looked for beside the settings. If none is found, the codes
  // stay empty, which is not an error here.
  if (list.empty()) list = ObservatoryCodesFile(DirectoryOf(options.settings)).value_or("");
  if (!list.empty()) {
    const std::optional<std::string> text = ReadWholeFile(list);
    if (!text) {
      err << "quelvara-orbit: cannot read the list of observatory codes " << list << ".\n";
      return false;
    }
    stations.codes = ReadObservatoryCodes(SplitLines(*text));
    // A list that yields no codes is treated as a wrong list.
    if (stations.codes.empty()) {
      err << "quelvara-orbit: " << list << " holds no observatory codes.\n";
      return false;
    }
  }
  return true;
}

// A file name for the object: its name with blanks and slashes as underscores.
std::string ObjectFileName(const std::string& name) {
  std::string file = name;
  for (char& c : file) {
    if (c == ' ' || c == '/') c = '_';
  }
  return file;
}

// Looks up the station of the last observation. It is the own site when one is set and the code is
// the own code or XXX, and otherwise the code list; an unknown station gives no lines. Night n is
// predicted at the last observation's UTC plus n days, converted to TT with Delta T. Nights whose
// prediction fails are left out.
std::vector<EphemerisLine> NextNights(const OrbitSolution& solution, const std::vector<PreparedObservation>& observations,
                                      const Stations& stations, const std::string& station, double deltaT_s, int nights) {
  std::vector<EphemerisLine> lines;
  const Observatory* observatory = stations.own && (station == stations.ownCode || station == "XXX")
                                       ? &*stations.own
                                       : (stations.codes.count(station) ? &stations.codes.at(station) : nullptr);
  if (!observatory) return lines;
  // The same time of night as the last observation, on each of the next nights.
  const double last = observations.back().observation.jdUtc;
  for (int night = 1; night <= nights; ++night) {
    EphemerisLine line;
    line.jdUtc = last + night;
    // Delta T in seconds becomes days: 69 s adds about 0.0008 d.
    const double jdTT = line.jdUtc + deltaT_s / kSecondsPerDay;
    if (Predict(solution, ObserverPosition(*observatory, jdTT, deltaT_s), jdTT, line.position)) lines.push_back(line);
  }
  return lines;
}

// Fits one object and prints (and writes) its results; false when it could not be fitted or
// its files not written.
bool FitObject(const std::string& name, const std::vector<Observation>& observations, const Stations& stations,
               double deltaT_s, const Options& options, std::ostream& out, std::ostream& err) {
  const Preparation prepared = Prepare(observations, stations, deltaT_s);
  // A preparation error or a failed fit ends only this object; the caller goes on with the others.
  if (!prepared.error.empty()) {
    err << "quelvara-orbit: " << name << ": " << prepared.error << "; no orbit fitted.\n";
    return false;
  }
  const OrbitSolution solution = DetermineOrbit(prepared.observations);
  if (!solution.ok) {
    err << "quelvara-orbit: " << name << ": " << solution.error << "; no orbit fitted.\n";
    return false;
  }
  const double h = AbsoluteMagnitude(solution, prepared.observations);
  const OrbitType elements = FittedElements(solution, name, h);
  std::vector<std::string> lines = {"Object " + name + ": " + std::to_string(observations.size()) + " observations"};
  // The residual lines, then the element lines, follow the header in this order.
  for (const std::vector<std::string>& part :
       {ResidualLines(solution, prepared.observations), ElementLines(solution, elements)}) {
    lines.insert(lines.end(), part.begin(), part.end());
  }
  lines.push_back("Element file line:");
  lines.push_back(ElementLine(elements));
  const std::optional<std::string> mpcorb =
      MinorPlanetOrbitLine(elements, name, h, kDefaultSlope, static_cast<int>(observations.size()), solution.arcDays,
                           solution.rms_arcsec);
  lines.push_back("MPCORB line:");
  // When no MPCORB line can be made, a note takes its place so the printed text keeps its layout.
  lines.push_back(mpcorb ? *mpcorb : "(none: the orbit is not an ellipse or the name does not fit MPCORB's columns)");
  const std::string station = prepared.observations.back().observation.station;
  const std::vector<std::string> ephemeris = EphemerisLines(
      NextNights(solution, prepared.observations, stations, station, deltaT_s, options.nights), station);
  lines.insert(lines.end(), ephemeris.begin(), ephemeris.end());
  lines.push_back("");
  for (const std::string& line : lines) out << line << "\n";
  // Without -o the printed text is the only output.
  if (options.output.empty()) return true;
  std::error_code error;
  // The directory's error is not checked; a failure shows when the files cannot be written.
  std::filesystem::create_directories(options.output, error);
  // For example, the name "2026 AB1/2" gives the base "DIR/2026_AB1_2".
  const std::string base = options.output + "/" + ObjectFileName(name);
  // The .ORB file holds exactly the printed lines, joined with CR LF.
  if (!WriteFileReplacing(base + ".ELM", ElementLine(elements) + kCrLf) ||
      !WriteFileReplacing(base + ".ORB", JoinedWithCrLf(lines))) {
    err << "quelvara-orbit: " << name << ": cannot write " << base << ".ELM or .ORB.\n";
    return false;
  }
  return true;
}

}  // namespace

int RunOrbitTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // --help or -h anywhere in args prints the usage before any other parsing.
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      out << kUsage;
      return kDone;
    }
  }
  const std::optional<Options> options = ParseOptions(args, err);
  if (!options) return kUsageError;
  Stations stations;
  double deltaT_s = 0.0;
  if (!ReadStations(*options, stations, deltaT_s, err)) return kUsageError;

  std::vector<Observation> observations;
  int status = kDone;
  // A file that cannot be read sets status 1, but the remaining files are still read; each line a
  // file could not use is reported.
  for (const std::string& path : options->files) {
    ObservationFile file = ReadObservationFile(path);
    if (!file.error.empty()) {
      err << "quelvara-orbit: " << file.error << ".\n";
      status = kNotFitted;
      continue;
    }
    for (const std::string& problem : file.problems) err << "quelvara-orbit: " << problem << ": line not used.\n";
    observations.insert(observations.end(), file.observations.begin(), file.observations.end());
  }
  // Observations from all files are grouped together, so an object seen in several files gets a
  // single fit.
  const ObjectGroups groups = GroupByObject(observations);
  for (const std::string& error : groups.errors) {
    err << "quelvara-orbit: " << error << "; no orbit fitted.\n";
    status = kNotFitted;
  }
  bool any = false;
  for (const auto& [name, objectObservations] : groups.objects) {
    // With -d, only the object of exactly that name is fitted.
    if (!options->designation.empty() && name != options->designation) continue;
    any = true;
    if (!FitObject(name, objectObservations, stations, deltaT_s, *options, out, err)) status = kNotFitted;
  }
  // No object fitted and no group error means nothing matched; this returns 1 even while status is
  // still 0.
  if (!any && groups.errors.empty()) {
    err << "quelvara-orbit: no observations" << (options->designation.empty() ? "" : " of " + options->designation)
        << " in the files.\n";
    return kNotFitted;
  }
  return status;
}

}  // namespace qv
