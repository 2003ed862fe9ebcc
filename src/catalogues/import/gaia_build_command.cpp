/*
 * Runs the build command. ParseBuild turns the arguments after the command word into
 * GaiaBuildOptions. BuildGaia hands them, with an optional progress-bar callback, to
 * BuildGaiaStore and times the call. PrintSummary then prints the outcome's counts. The exit
 * status is 2 for a bad command line, 1 for a failed build and 0 otherwise.
 */
#include "catalogues/import/gaia_build_command.h"

#include <chrono>
#include <iomanip>
#include <optional>

#include "catalogues/import/gaia_store_build.h"
#include "platform/base/numeric.h"

namespace qv::import {

const char* const kGaiaBuildUsage =
    "  quelvara-catalog build FILE|DIRECTORY... [-o STORE_DIRECTORY] [--mag-limit G] [--new]\n"
    "      Builds the Gaia DR3 store GAIA3.DAT for the catalogue \"Gaia DR3\" from the Gaia\n"
    "      archive's bulk files (GaiaSource_*.csv.gz; a directory stands for all of them in it)\n"
    "      or from Gaia DR3 extracts as import reads them, keeping the stars to G 18 (or\n"
    "      --mag-limit). An existing store is extended: files it was built from are left out,\n"
    "      a star it holds is not added twice. --new builds it afresh. A failed build keeps\n"
    "      the old store. STORE_DIRECTORY defaults to the current directory.\n";

namespace {

constexpr int kUsageError = 2;
constexpr int kFailure = 1;
constexpr int kProgressBarWidth = 40;

std::optional<GaiaBuildOptions> ParseBuild(const std::vector<std::string>& args, std::string& error) {
  GaiaBuildOptions options;
  // Starts at 1 because args[0] is the command word. hasValue lets -o and --mag-limit take the
  // next argument only when there is one; a lone trailing "-o" falls through to the error branch.
  // A bare "-" counts as an input, since only longer arguments starting with a dash are rejected.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "-o" && hasValue) {
      options.storeDirectory = args[++i];
    } else if (arg == "--mag-limit" && hasValue) {
      const Conversion<double> limit = ParseReal(args[++i]);
      // ParseReal's value is used only when ok(), and the limit must lie in -2..30.
      if (!limit.ok() || limit.value < -2.0 || limit.value > 30.0) {
        error = "--mag-limit needs a G magnitude from -2 to 30.";
        return std::nullopt;
      }
      options.magnitudeLimit = limit.value;
    } else if (arg == "--new") {
      options.fresh = true;
    } else if (arg == "-o" || arg == "--mag-limit" || (arg.size() > 1 && arg[0] == '-')) {
      error = "build: \"" + arg + "\" is not an option of build, or its value is missing.";
      return std::nullopt;
    } else {
      options.inputs.push_back(arg);
    }
  }
  if (options.inputs.empty()) {
    error = "build needs at least one Gaia file or directory.";
    return std::nullopt;
  }
  return options;
}

void PrintSummary(std::ostream& out, const GaiaBuildSummary& s, double seconds) {
  auto row = [&out](const std::string& what, std::uint64_t count) {
    out << "  " << std::left << std::setw(44) << what << std::right << std::setw(12) << count << "\n";
  };
  // Guards the division for an empty store, which prints 0.0 bytes a star.
  const double bytesPerStar =
      s.storeStars > 0 ? static_cast<double>(s.storeBytes) / static_cast<double>(s.storeStars) : 0.0;
  out << std::fixed << std::setprecision(1) << "Wrote " << s.storePath << ": " << s.storeStars
      << " stars to G " << std::setprecision(2) << s.magnitudeLimit << " in " << s.cellsUsed
      << " cells, " << std::setprecision(1) << bytesPerStar << " bytes a star, " << seconds
      << " s.\n";
  row("files read", s.filesRead);
  if (s.filesAlreadyStored > 0) row("files left out: the store holds them", s.filesAlreadyStored);
  row("rows read", s.rows);
  row("stars added", s.added);
  row("skipped: fainter than the limit", s.fainter);
  row("skipped: no place", s.noPosition);
  row("skipped: no G magnitude", s.noMagnitude);
  if (s.motionTooLarge > 0) row("skipped: proper motion beyond 12.5''/yr", s.motionTooLarge);
  row("skipped: star already read or stored", s.repeated);
}

}  // namespace

int BuildGaia(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              bool progressLine) {
  std::string error;
  const std::optional<GaiaBuildOptions> options = ParseBuild(args, error);
  if (!options) {
    err << "quelvara-catalog: " << error << "\nUsage:\n" << kGaiaBuildUsage;
    return kUsageError;
  }
  std::function<void(double)> progress;
  // shown holds the number of filled cells last drawn, so the bar is redrawn only when that number
  // changes: at most 41 times. The lambda captures err and shown by reference, so it must not
  // outlive this call.
  int shown = -1;
  if (progressLine) {
    progress = [&err, &shown](double share) {
      // A share of 0.37 gives 14.8, truncated to 14 cells, shown as 14*100/40 = 35%; shares
      // outside 0..1 are clamped first.
      const int filled = static_cast<int>(std::clamp(share, 0.0, 1.0) * kProgressBarWidth);
      if (filled == shown) return;
      shown = filled;
      err << "\r[" << std::string(filled, '#') << std::string(kProgressBarWidth - filled, ' ')
          << "] " << std::setw(3) << filled * 100 / kProgressBarWidth << "%" << std::flush;
    };
  }
  const auto start = std::chrono::steady_clock::now();
  const GaiaBuildOutcome outcome = BuildGaiaStore(*options, progress);
  // Ends the bar, which was redrawn in place with "\r", so later messages start on their own line.
  if (progressLine) err << "\n";
  if (!outcome.ok) {
    err << "quelvara-catalog: " << outcome.error << "\n";
    return kFailure;
  }
  // Measured with steady_clock, so clock adjustments during a long build do not distort the
  // reported seconds.
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  PrintSummary(out, outcome.summary, elapsed.count());
  return 0;
}

}  // namespace qv::import
