/*
 * Provides three command-line commands for the orbit store: `orbits` imports MPC files, `orbit`
 * prints one object's elements, and `field` lists the known objects near a point at a given JD.
 * Each takes its arguments with the command name first. Each returns 0 on success, 1 when the work
 * fails and 2 for a wrong command line. The store path defaults to the report settings' OrbitStore
 * when no option names one.
 */
#include "catalogues/import/orbit_commands.h"

#include <cmath>
#include <iomanip>
#include <optional>
#include <sstream>

#include "core/report_settings.h"
#include "ephem/calendar.h"
#include "ephem/constants.h"
#include "ephem/orbits/known_objects.h"
#include "platform/base/numeric.h"
#include "ephem/orbits/orbit_import.h"
#include "ephem/orbits/orbit_store.h"

namespace qv::import {

const char* const kOrbitUsage =
    "  quelvara-catalog orbits [MPCORB.DAT[.gz]] [CometEls.txt[.gz]] [--comets FILE] [-o STORE]\n"
    "                          [--accept-damaged]\n"
    "      Imports the MPC's orbit files as downloaded (gzipped or not) into the orbit store\n"
    "      from which the program lists and names the known objects of a frame. The first\n"
    "      file holds minor planets (MPCORB.DAT or an extract in its format), the second (or\n"
    "      the one after --comets) comets. STORE defaults to the OrbitStore setting of\n"
    "      QUELVARA.ADD in the current directory (ORBITS.QVO). A failed import keeps the old\n"
    "      store. A file that ends inside a line was cut short (a download that did not\n"
    "      finish) and fails the import; with --accept-damaged the orbits before the cut are\n"
    "      imported and the cut line is counted among the refused ones.\n"
    "  quelvara-catalog orbit DESIGNATION [-s STORE]\n"
    "      Shows the stored elements of one object (\"433\", \"2024 AB1\", \"C/2025 A1\", \"1P\").\n"
    "  quelvara-catalog field RA DEC RADIUS JD [-s STORE] [--limit M]\n"
    "      Lists the known objects within RADIUS arcminutes of RA, DEC (degrees, J2000.0) at\n"
    "      the Julian Date JD (TT), seen from the Earth's centre, brighter than M (20).\n";

namespace {

// Exit status for a wrong command line; kFailure is for a store or import that failed.
constexpr int kUsageError = 2;
constexpr int kFailure = 1;
// Width of the progress bar (characters) and how many epochs the summary names.
constexpr int kProgressBarWidth = 40;
constexpr std::size_t kEpochsShown = 5;

std::string DefaultStorePath() {
  ReportSettingsType settings;
  // The settings are read again each time a store path is needed.
  settings.Read();
  return settings.OrbitStore;
}

std::string CalendarDate(double jd) {
  float year = 0, month = 0;
  // The year, month and fractional day come from the JD. The day is floored, so day 5.75 prints as
  // "05"; month and day are padded to two digits, the year is not.
  const double day = DateWithDayFraction(jd, year, month);
  std::ostringstream text;
  text << static_cast<int>(year) << "-" << std::setw(2) << std::setfill('0')
       << static_cast<int>(month) << "-" << std::setw(2) << static_cast<int>(std::floor(day));
  return text.str();
}

void PrintSummary(std::ostream& out, const std::string& store,
                  const orbits::OrbitImportSummary& s) {
  auto row = [&out](const std::string& what, std::uint64_t count) {
    out << "  " << std::left << std::setw(44) << what << std::right << std::setw(12) << count
        << "\n";
  };
  out << "Wrote " << store << ".\n";
  row("minor planets read", s.minorPlanets);
  row("comets read", s.comets);
  row("designations listed twice (first kept)", s.repeated);
  row("orbits in the store", s.stored);
  // Fault 0 is never printed: the loop starts at 1, giving one row to each other fault kind.
  for (std::size_t fault = 1; fault < s.refused.size(); ++fault) {
    row(std::string("lines refused: ") +
            orbits::LineFaultText(static_cast<orbits::LineFault>(fault)),
        s.refused[fault]);
  }
  for (const std::string& refusal : s.namedRefusals) out << "    " << refusal << "\n";
  out << "Epochs of the elements:\n";
  // At most five epochs are named, in the order the summary holds them; the rest are only counted.
  for (std::size_t i = 0; i < s.epochs.size() && i < kEpochsShown; ++i) {
    out << "  " << CalendarDate(s.epochs[i].first) << " (JD " << std::fixed
        << std::setprecision(1) << s.epochs[i].first << " TT)" << std::setw(12)
        << s.epochs[i].second << " orbits\n";
  }
  if (s.epochs.size() > kEpochsShown) {
    out << "  and " << s.epochs.size() - kEpochsShown << " other epochs\n";
  }
}

// The heading of a look-up: a comet's readable name begins with its designation ("1P/Halley",
// "C/2025 A1 (Lemmon)") and stands alone; a minor planet's stored name is what follows its
// designation ("1 Ceres").
std::string Heading(const orbits::CatalogueOrbit& orbit) {
  const std::string designation = orbits::DesignationText(orbit.designation);
  if (orbit.name.empty()) return designation;
  // A comet name such as "1P/Halley" already begins with "1P", so it is used alone; a minor planet
  // with designation "1" and name "Ceres" gives "1 Ceres".
  if (orbit.name.rfind(designation, 0) == 0) return orbit.name;
  return designation + " " + orbit.name;
}

// H with 2 decimals, or "unknown" for a line that left it blank.
std::string MagnitudeText(double magnitude) {
  // A blank H is held as NaN and printed as "unknown", not "nan".
  if (std::isnan(magnitude)) return "unknown";
  std::ostringstream text;
  text << std::fixed << std::setprecision(2) << magnitude;
  return text.str();
}

}  // namespace

int ImportOrbits(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 bool progressLine) {
  std::string minorPlanets, comets, store;
  std::vector<std::string> files;
  bool acceptDamaged = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--accept-damaged") {
      acceptDamaged = true;
      continue;
    }
    const bool takesValue = arg == "-o" || arg == "--output" || arg == "--comets";
    // A value option in last place is a usage error, not an option silently ignored.
    if (takesValue && i + 1 >= args.size()) {
      err << "quelvara-catalog: " << arg << " needs a file name.\n" << kOrbitUsage;
      return kUsageError;
    }
    if (arg == "-o" || arg == "--output") {
      store = args[++i];
    } else if (arg == "--comets") {
      comets = args[++i];
    } else if (!arg.empty() && arg.front() != '-') {
      files.push_back(arg);
    } else {
      err << "quelvara-catalog: unknown argument \"" << arg << "\".\n" << kOrbitUsage;
      return kUsageError;
    }
  }
  // At most two files; a second file and --comets both name the comets, so they cannot be
  // combined; and at least one input is needed.
  if (files.size() > 2 || (files.size() == 2 && !comets.empty()) ||
      (files.empty() && comets.empty())) {
    err << "quelvara-catalog: orbits needs MPCORB.DAT, CometEls.txt or both.\n" << kOrbitUsage;
    return kUsageError;
  }
  // A single positional file is always taken as minor planets, even if its name is CometEls.txt.
  if (!files.empty()) minorPlanets = files[0];
  if (files.size() == 2) comets = files[1];
  if (store.empty()) store = DefaultStorePath();

  std::function<bool(double)> progress;
  if (progressLine) {
    progress = [&err](double part) {
      // For a share of 0.5, 20 of the 40 cells are filled and "50%" is shown; the leading "\r"
      // redraws the same terminal line.
      const int filled = static_cast<int>(part * kProgressBarWidth);
      err << "\r[" << std::string(filled, '#') << std::string(kProgressBarWidth - filled, ' ')
          << "] " << std::setw(3) << static_cast<int>(part * 100.0) << "%" << std::flush;
      // Returning true lets the import go on after each report.
      return true;
    };
  }
  const orbits::OrbitImportOutcome outcome =
      orbits::ImportOrbitFiles(minorPlanets, comets, store, progress, acceptDamaged);
  // Ends the progress line so the messages that follow start on a line of their own.
  if (progressLine) err << "\n";
  if (!outcome.ok) {
    err << "quelvara-catalog: " << outcome.error << "\nThe orbit store " << store
        << " was left as it was.\n";
    // The download hint is shown only when the failure came from a cut-short file without
    // --accept-damaged.
    if (outcome.cutShort && !acceptDamaged) {
      err << "Download the file again, or add --accept-damaged to import the orbits before "
             "the cut.\n";
    }
    return kFailure;
  }
  // With --accept-damaged, a cut-short file still succeeds but warns that only part of it was
  // imported.
  if (outcome.cutShort) {
    err << "quelvara-catalog: warning: a file was cut short; only the orbits before the cut "
           "were imported.\n";
  }
  PrintSummary(out, store, outcome.summary);
  return 0;
}

int ShowOrbit(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string designationText, store;
  for (std::size_t i = 1; i < args.size(); ++i) {
    // A "-s" in last place, having no value, is taken as part of the designation.
    if ((args[i] == "-s" || args[i] == "--store") && i + 1 < args.size()) {
      store = args[++i];
    } else if (designationText.empty()) {
      designationText = args[i];
    } else {
      // The other words are joined with single spaces, so "2024 AB1" can be given as one argument
      // or two.
      designationText += " " + args[i];
    }
  }
  const std::optional<orbits::Designation> designation = orbits::ReadDesignation(designationText);
  if (!designation) {
    err << "quelvara-catalog: \"" << designationText << "\" is no designation.\n" << kOrbitUsage;
    return kUsageError;
  }
  if (store.empty()) store = DefaultStorePath();
  std::string error;
  const std::optional<orbits::OrbitStore> opened = orbits::OrbitStore::Open(store, error);
  if (!opened) {
    err << "quelvara-catalog: " << error << "\n";
    return kFailure;
  }
  const std::optional<std::size_t> index = opened->Find(*designation);
  if (!index) {
    err << "quelvara-catalog: " << orbits::DesignationText(*designation) << " is not in "
        << store << ".\n";
    return kFailure;
  }
  const orbits::CatalogueOrbit orbit = opened->Orbit(*index);
  out << std::fixed << Heading(orbit) << "\n  packed            " << *orbits::PackedColumns(orbit.designation) << "\n"
      << std::setprecision(6) << "  perihelion (TT)   JD " << orbit.perihelionJd << "  "
      << CalendarDate(orbit.perihelionJd) << "\n"
      << std::setprecision(7) << "  q                 " << orbit.perihelionAU << " AU\n"
      << "  e                 " << orbit.eccentricity << "\n"
      << std::setprecision(5) << "  i                 " << orbit.inclinationDeg << "\n"
      << "  node              " << orbit.nodeDeg << "\n"
      << "  perihelion arg.   " << orbit.perihelionArgDeg << "  (J2000.0)\n"
      << std::setprecision(2) << "  H, "
      << (orbit.designation.IsComet() ? "K" : "G") << "              "
      << MagnitudeText(orbit.absoluteMagnitude) << ", " << orbit.slope << "\n";
  // The epoch line is printed only when the stored epoch is positive.
  if (orbit.epochJd > 0.0) {
    out << std::setprecision(1) << "  epoch (TT)        JD " << orbit.epochJd << "  "
        << CalendarDate(orbit.epochJd) << "\n";
  }
  return 0;
}

int ListField(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string store;
  double limit = orbits::kDefaultListMagnitudeLimit;
  std::vector<double> numbers;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if ((args[i] == "-s" || args[i] == "--store") && i + 1 < args.size()) {
      store = args[++i];
      continue;
    }
    const bool isLimit = args[i] == "--limit" && i + 1 < args.size();
    // "--limit" takes the next argument as its value; every other argument must itself be a
    // number, in the order RA, DEC, radius, JD.
    const Conversion<double> value = ParseReal(isLimit ? args[++i] : args[i]);
    if (!value.ok()) {
      err << "quelvara-catalog: \"" << args[i] << "\" is not a number.\n" << kOrbitUsage;
      return kUsageError;
    }
    if (isLimit) {
      limit = value.value;
    } else {
      numbers.push_back(value.value);
    }
  }
  // Dec must lie between -90 and 90. The radius must be greater than zero, a test NaN also fails;
  // RA is not range-checked.
  if (numbers.size() != 4 || numbers[1] < -90.0 || numbers[1] > 90.0 || !(numbers[2] > 0.0)) {
    err << "quelvara-catalog: field needs RA and DEC (degrees), a radius (arcminutes) and a JD.\n"
        << kOrbitUsage;
    return kUsageError;
  }
  if (store.empty()) store = DefaultStorePath();
  orbits::FieldRequest request;
  request.centreRa = numbers[0] * kDegToRad;
  request.centreDec = numbers[1] * kDegToRad;
  // Arcminutes to radians: 30' is 0.5 degrees, about 0.008727 radians.
  request.radius = numbers[2] / 60.0 * kDegToRad;
  request.jd = numbers[3];
  request.magnitudeLimit = limit;
  std::string error;
  const std::optional<std::vector<orbits::KnownObject>> objects =
      orbits::TheKnownObjects().InField(store, request, nullptr, error);
  if (!objects) {
    err << "quelvara-catalog: " << error << "\n";
    return kFailure;
  }
  out << std::fixed;
  for (const orbits::KnownObject& object : *objects) {
    // RA and Dec are printed in degrees again, after the request used radians.
    out << std::left << std::setw(14) << orbits::DesignationText(object.designation) << std::right
        << std::setprecision(5) << std::setw(10) << object.ra / kDegToRad << std::setw(10)
        << object.dec / kDegToRad << std::setprecision(1) << std::setw(6) << object.magnitude
        << std::setprecision(2) << std::setw(8) << object.motionArcsecPerMinute << "\"/min"
        << std::setprecision(0) << std::setw(5) << object.positionAngleDeg << std::setprecision(1)
        << std::setw(7) << object.centreDistanceArcmin << "'\n";
  }
  out << objects->size() << " known objects.\n";
  return 0;
}

}  // namespace qv::import
