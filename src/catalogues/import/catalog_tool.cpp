/*
 * Command-line front end of quelvara-catalog. RunCatalogTool dispatches on the first argument:
 * "import" and "source" are handled here, and "build", "orbits", "orbit" and "field" go to other
 * commands. Import parses its options into a request, runs the conversion with an optional
 * progress line on the error stream, and prints a summary table. Source maps a designation that
 * this tool wrote back to its source catalogue. Exit codes are 0 for success, 1 for failure and 2
 * for a usage error, which also prints the usage text to the error stream.
 */
#include "catalogues/import/catalog_tool.h"

#include <iomanip>
#include <optional>
#include <sstream>

#include "catalogues/import/catalogue_import_file.h"
#include "catalogues/import/catalogue_line_writer.h"
#include "catalogues/import/gaia_build_command.h"
#include "catalogues/import/orbit_commands.h"
#include "platform/base/numeric.h"

namespace qv::import {

namespace {

// Process exit codes: 2 means the arguments were wrong, 1 means the command itself failed.
constexpr int kUsageError = 2;
constexpr int kFailure = 1;

const char* const kUsage =
    "Usage:\n"
    "  quelvara-catalog import FILE -o FIELD.CAT [--mag-limit M] [--center RA DEC --radius DEG]\n"
    "      Converts a Gaia DR3 or UCAC4 table (CSV, tab-separated, ECSV or a VOTable with\n"
    "      TABLEDATA; FILE - reads the standard input) into a text catalogue for \"Other\n"
    "      (ASCII)\" in the catalogue dialog. Places are carried to the epoch 2000.0.\n"
    "      --mag-limit leaves out fainter stars; --center and --radius keep the stars within\n"
    "      RADIUS degrees of the centre (RA and DEC in degrees, or RA as hh:mm:ss and DEC as\n"
    "      dd:mm:ss).\n"
    "  quelvara-catalog source DESIGNATION\n"
    "      Names the star of the source catalogue that a designation of such a file stands for.\n";

// A number typed on the command line: decimal, or sexagesimal with colons (h:m:s or d:m:s,
// scaled by `sexagesimalScale` to degrees).
std::optional<double> ParseAngle(const std::string& text, double sexagesimalScale) {
  // Without a colon the text is a plain decimal in degrees and is not scaled.
  if (text.find(':') == std::string::npos) {
    const Conversion<double> value = ParseReal(text);
    if (!value.ok()) return std::nullopt;
    return value.value;
  }
  std::istringstream parts(text);
  std::string part;
  double total = 0.0, unit = 1.0;
  bool negative = false;
  int count = 0;
  // Each part counts one sixtieth of the one before it. Example: "12:30:00" with scale 15 gives 12
  // + 30/60 = 12.5, which becomes 187.5 degrees.
  while (std::getline(parts, part, ':')) {
    // Only the first part may carry a minus sign, and it applies to the whole sum. This way
    // "-0:30:00" gives -0.5 and the sign is not lost on a zero leading part.
    if (count == 0 && !part.empty() && part.front() == '-') {
      negative = true;
      part.erase(0, 1);
    }
    const Conversion<double> value = ParseReal(part);
    // A negative part after the sign, or a fourth part, rejects the whole text.
    if (!value.ok() || value.value < 0.0 || ++count > 3) return std::nullopt;
    total += value.value / unit;
    unit *= 60.0;
  }
  if (count == 0) return std::nullopt;
  return (negative ? -total : total) * sexagesimalScale;
}

struct ImportRequest {
  std::string input;
  std::string output;
  ImportOptions options;
};

// The arguments of "import"; nothing (with `error` set) when they are wrong.
std::optional<ImportRequest> ParseImport(const std::vector<std::string>& args,
                                         std::string& error) {
  ImportRequest request;
  std::optional<double> ra, dec, radius;
  // The loop starts at 1 because args[0] is the command word "import".
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Consumes the following argument by advancing i, so the loop skips it. When no argument is
    // left, it sets error and returns null.
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = arg + " needs " + what + ".";
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "-o" || arg == "--output") {
      const std::string* path = value("the name of the catalogue to write");
      if (!path) return std::nullopt;
      request.output = *path;
    } else if (arg == "--mag-limit") {
      const std::string* text = value("a magnitude");
      if (!text) return std::nullopt;
      const Conversion<double> limit = ParseReal(*text);
      if (!limit.ok()) {
        error = "--mag-limit: \"" + *text + "\" is not a magnitude.";
        return std::nullopt;
      }
      request.options.magnitudeLimit = limit.value;
    } else if (arg == "--center" || arg == "--centre") {
      // --center consumes two following arguments, RA and DEC.
      if (i + 2 >= args.size()) {
        error = arg + " needs RA and DEC.";
        return std::nullopt;
      }
      // An RA typed as h:m:s is scaled by 15 into degrees. A decimal RA is already in degrees.
      ra = ParseAngle(args[++i], 15.0);
      dec = ParseAngle(args[++i], 1.0);
      if (!ra || !dec || *ra < 0.0 || *ra > 360.0 || *dec < -90.0 || *dec > 90.0) {
        // args[i - 1] and args[i] are the two values just consumed.
        error = arg + ": \"" + args[i - 1] + " " + args[i] +
                "\" is no place (RA 0..360 degrees or 0:00:00..24:00:00, DEC -90..90).";
        return std::nullopt;
      }
    } else if (arg == "--radius") {
      const std::string* text = value("a radius in degrees");
      if (!text) return std::nullopt;
      radius = ParseAngle(*text, 1.0);
      if (!radius || *radius <= 0.0 || *radius > 180.0) {
        error = "--radius: \"" + *text + "\" is not a radius of 0..180 degrees.";
        return std::nullopt;
      }
    } else if (request.input.empty() && (arg == "-" || arg.front() != '-')) {
      request.input = arg;
    } else {
      error = "Unknown argument \"" + arg + "\".";
      return std::nullopt;
    }
  }
  if (request.input.empty()) {
    error = "import needs the table to convert.";
    return std::nullopt;
  }
  if (request.output.empty()) {
    error = "import needs -o and the name of the catalogue to write.";
    return std::nullopt;
  }
  // dec is always set together with ra, so this checks that --center and --radius are given both
  // or neither.
  if (ra.has_value() != radius.has_value()) {
    error = "--center and --radius go together.";
    return std::nullopt;
  }
  if (ra) request.options.field = ImportOptions::Field{*ra, *dec, *radius};
  return request;
}

void PrintSummary(std::ostream& out, const ImportRequest& request, const ImportSummary& s) {
  // Each row has its label left-aligned in 44 columns and its count right-aligned in 12.
  auto row = [&out](const std::string& what, std::uint64_t count) {
    out << "  " << std::left << std::setw(44) << what << std::right << std::setw(12) << count
        << "\n";
  };
  out << "Wrote " << request.output << ".\n";
  row("rows read", s.rows);
  row("stars written", s.written);
  row("  of them without proper motion: none given", s.withoutMotion);
  row("  of them without proper motion: beyond 20", s.motionOutOfRange);
  row("  of them with the magnitude clipped to 20", s.clippedMagnitude);
  row("skipped: empty position", s.noPosition);
  row("skipped: no magnitude", s.noMagnitude);
  // The magnitude-limit and field rows appear only when those options were given.
  if (request.options.magnitudeLimit) {
    std::ostringstream limit;
    limit << "skipped: fainter than " << *request.options.magnitudeLimit;
    row(limit.str(), s.fainter);
  }
  if (request.options.field) row("skipped: outside the field", s.outsideField);
  row("skipped: star listed before", s.repeated);
  for (const std::string& warning : s.warnings) out << "Warning: " << warning << "\n";
  if (s.repeatedElsewhere > 0)
    out << "Warning: " << s.repeatedElsewhere
        << " of the stars listed before are listed at another place; the first place was written.\n";
}

int Import(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           bool progressLine) {
  std::string error;
  const std::optional<ImportRequest> request = ParseImport(args, error);
  if (!request) {
    err << "quelvara-catalog: " << error << "\n" << kUsage;
    return kUsageError;
  }
  std::function<void(std::uint64_t)> progress;
  if (progressLine) {
    // The carriage return rewrites the same terminal line on each report. The newline after the
    // import ends that line.
    progress = [&err](std::uint64_t lines) { err << "\rLines read: " << lines << std::flush; };
  }
  const ImportOutcome outcome =
      ImportCatalogueFile(request->input, request->output, request->options, progress);
  if (progressLine) err << "\n";
  if (!outcome.ok) {
    err << "quelvara-catalog: " << request->input << ": " << outcome.error << "\n"
        << "Nothing was written.\n";
    return kFailure;
  }
  PrintSummary(out, *request, outcome.summary);
  return 0;
}

int Source(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Takes exactly the command word and one designation. A designation containing spaces, such as
  // one starting "U4 ", must be quoted as a single argument.
  if (args.size() != 2) {
    err << "quelvara-catalog: source needs one designation.\n" << kUsage;
    return kUsageError;
  }
  const std::string& designation = args[1];
  // rfind at position 0 tests for the "U4 " prefix. The UCAC4 number after the prefix is printed
  // back only if Ucac4Designation accepts it.
  if (designation.rfind("U4 ", 0) == 0 && Ucac4Designation(designation.substr(3))) {
    out << "UCAC4 " << designation.substr(3) << "\n";
    return 0;
  }
  // Any other designation is tried as a Gaia DR3 source id.
  if (const std::optional<std::uint64_t> id = GaiaSourceId(designation)) {
    out << "Gaia DR3 " << *id << "\n";
    return 0;
  }
  err << "quelvara-catalog: \"" << designation
      << "\" is not a designation written by quelvara-catalog.\n";
  return kFailure;
}

}  // namespace

int RunCatalogTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   bool progressLine) {
  // With no command at all, every usage text goes to the error stream with the usage-error code.
  if (args.empty()) {
    err << kUsage << kGaiaBuildUsage << kOrbitUsage;
    return kUsageError;
  }
  const std::string& command = args.front();
  // Help requests print the same usage text to the output stream and succeed.
  if (command == "--help" || command == "-h" || command == "help") {
    out << kUsage << kGaiaBuildUsage << kOrbitUsage;
    return 0;
  }
  if (command == "import") return Import(args, out, err, progressLine);
  if (command == "source") return Source(args, out, err);
  if (command == "build") return BuildGaia(args, out, err, progressLine);
  if (command == "orbits") return ImportOrbits(args, out, err, progressLine);
  if (command == "orbit") return ShowOrbit(args, out, err);
  if (command == "field") return ListField(args, out, err);
  err << "quelvara-catalog: unknown command \"" << command << "\".\n" << kUsage << kGaiaBuildUsage << kOrbitUsage;
  return kUsageError;
}

}  // namespace qv::import
