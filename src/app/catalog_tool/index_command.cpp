/*
 * Runs the "index" command: it parses the options, reads the Gaia store's stars to the magnitude
 * limit, builds the blind index from them and prints a summary. Both steps report through one
 * progress callback that draws a 40-character bar on err and returns false once SIGINT has set the
 * flag, asking the step to stop. The read fills the first 40% of the bar and the build the rest.
 * The previous SIGINT handler is put back before any result is reported.
 */
#include "index_command.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iomanip>

#include "blind/blind_index_build.h"
#include "blind/gaia_index_source.h"
#include "catalogues/gaia_store.h"
#include "platform/base/numeric.h"

namespace qv {

const char* const kBlindIndexUsage =
    "  quelvara-catalog index [-s STORE_DIRECTORY] [-o INDEX] [--mag-limit G]\n"
    "      Builds the blind index QVBLIND.IDX from the Gaia DR3 store GAIA3.DAT of\n"
    "      STORE_DIRECTORY (default: the current directory), with the stars to G 12 (or\n"
    "      --mag-limit), and writes it beside the store (or to INDEX). With it, Match\n"
    "      Reference Stars solves frames whose pointing is not known. The index belongs to\n"
    "      the store it was made from: build it again after the store is built again.\n"
    "      Ctrl+C stops the build and keeps the old index.\n";

namespace {

constexpr int kUsageError = 2;
constexpr int kFailure = 1;
constexpr int kProgressBarWidth = 40;
constexpr double kDefaultIndexLimit = 12.0;
// Reading the store takes this share of the progress, the build the rest.
constexpr double kReadShare = 0.4;

// Set only by OnInterrupt and read by the progress callback; it is atomic because the handler can
// run at any point of the work.
std::atomic<bool> interrupted{false};

extern "C" void OnInterrupt(int) { interrupted = true; }

struct IndexRequest {
  std::string storeDirectory = ".";
  std::string output;  // empty: beside the store
  double magnitudeLimit = kDefaultIndexLimit;
};

// Options start at args[1], after the command's name. An option whose value is missing falls to
// the last branch, so "-s" given last is reported as an unknown option. An unparsable limit, or
// one outside 3 to 21, fails.
bool ParseIndex(const std::vector<std::string>& args, IndexRequest& request, std::string& error) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "-s" && hasValue) {
      request.storeDirectory = args[++i];
    } else if (arg == "-o" && hasValue) {
      request.output = args[++i];
    } else if (arg == "--mag-limit" && hasValue) {
      const Conversion<double> limit = ParseReal(args[++i]);
      if (!limit.ok() || limit.value < 3.0 || limit.value > 21.0) {
        error = "--mag-limit needs a G magnitude from 3 to 21.";
        return false;
      }
      request.magnitudeLimit = limit.value;
    } else {
      error = "index: \"" + arg + "\" is not an option of index, or its value is missing.";
      return false;
    }
  }
  return true;
}

}  // namespace

int BuildBlindIndexCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                           bool progressLine) {
  IndexRequest request;
  std::string error;
  if (!ParseIndex(args, request, error)) {
    err << "quelvara-catalog: " << error << "\nUsage:\n" << kBlindIndexUsage;
    return kUsageError;
  }
  namespace fs = std::filesystem;
  const std::string storePath = (fs::path(request.storeDirectory) / kGaiaStoreFile).string();
  const std::string indexPath =
      request.output.empty() ? (fs::path(request.storeDirectory) / kBlindIndexFile).string() : request.output;

  // Cleared before the handler is installed, so an interrupt from an earlier run in the same
  // process does not stop this one.
  interrupted = false;
  const auto previous = std::signal(SIGINT, OnInterrupt);
  int shown = -1;
  const WorkProgress progress = [&](double share) {
    if (progressLine) {
      // The share is clamped to 0..1 and scaled to the bar: 0.55 gives 22 of 40 characters and
      // 55%. The line is redrawn only when that count changes.
      const int filled = static_cast<int>(std::clamp(share, 0.0, 1.0) * kProgressBarWidth);
      if (filled != shown) {
        shown = filled;
        err << "\r[" << std::string(filled, '#') << std::string(kProgressBarWidth - filled, ' ') << "] "
            << std::setw(3) << filled * 100 / kProgressBarWidth << "%" << std::flush;
      }
    }
    return !interrupted;
  };
  const auto start = std::chrono::steady_clock::now();
  std::vector<SkyStar> stars;
  CatalogueIdentity identity;
  bool stopped = false;
  const bool read = ReadGaiaIndexStars(storePath, request.magnitudeLimit, stars, identity, error,
                                       [&](double share) { return progress(kReadShare * share); }, stopped);
  BlindIndexBuildOutcome outcome;
  if (read) {
    outcome = BuildBlindIndex(stars, identity, request.magnitudeLimit, indexPath,
                              [&](double share) { return progress(kReadShare + (1.0 - kReadShare) * share); });
    // These take the build's values only when the read succeeded; otherwise the read's values
    // stand.
    stopped = outcome.stopped;
    error = outcome.error;
  }
  std::signal(SIGINT, previous);
  // Ends the progress line so that the messages below start on a line of their own.
  if (progressLine) err << "\n";
  if (stopped) {
    err << "quelvara-catalog: stopped; " << indexPath << " is as it was.\n";
    return kFailure;
  }
  if (!read || !outcome.ok) {
    err << "quelvara-catalog: " << error << "\n";
    return kFailure;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  out << std::fixed << std::setprecision(1) << "Wrote " << indexPath << ": " << outcome.quads << " groups of "
      << outcome.stars << " stars (of " << stars.size() << " to G " << std::setprecision(2) << request.magnitudeLimit
      << "), " << std::setprecision(1) << outcome.fileBytes / 1e6 << " MB, " << elapsed.count() << " s.\n";
  return 0;
}

}  // namespace qv
