// The build of the Gaia DR3 store from the archive's bulk files (GaiaSource_*.csv.gz, ECSV
// with a comma-separated table) or from the Gaia extracts that `import` reads, gzipped or
// not. Stars brighter than the limit are packed as they are read; every few million of them
// go to disc as a sorted part, and at the end the parts and the old store (when the build
// extends it) are merged cell by cell into a new file, which replaces the old store only
// when it is whole. A failed build leaves the old store as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv::import {

inline constexpr double kDefaultGaiaLimit = 18.0;  // G

struct GaiaBuildOptions {
  std::vector<std::string> inputs;   // files; a directory stands for its GaiaSource_* files
  std::string storeDirectory = ".";  // the store is GAIA3.DAT in it
  std::optional<double> magnitudeLimit;  // a new store: 18; an extension: the store's
  bool fresh = false;                // build a new store even where one exists
  std::uint64_t partStars = 8'000'000;   // stars kept in memory before a part goes to disc
};

struct GaiaBuildSummary {
  std::uint64_t filesRead = 0;
  std::uint64_t filesAlreadyStored = 0;  // left out: the store was built with them
  std::uint64_t rows = 0;
  std::uint64_t added = 0;           // stars new in the store
  std::uint64_t noPosition = 0;      // skipped: no place
  std::uint64_t noMagnitude = 0;     // skipped: no G
  std::uint64_t fainter = 0;         // skipped: fainter than the limit
  std::uint64_t motionTooLarge = 0;  // skipped: a proper motion the record cannot hold
  std::uint64_t repeated = 0;        // skipped: the same star read before or already stored
  std::uint64_t storeStars = 0;      // stars in the store after the build
  std::uint64_t storeBytes = 0;      // size of the store file
  std::uint64_t cellsUsed = 0;       // cells holding at least one star
  double magnitudeLimit = kDefaultGaiaLimit;
  std::string storePath;
};

struct GaiaBuildOutcome {
  bool ok = false;
  std::string error;  // when not ok: what went wrong, naming the file and line
  GaiaBuildSummary summary;
};

// Builds or extends the store. `progress` (may be empty) is told now and then the share of
// the input bytes read so far (0 to 1).
GaiaBuildOutcome BuildGaiaStore(const GaiaBuildOptions& options,
                                const std::function<void(double)>& progress);

}  // namespace qv::import
