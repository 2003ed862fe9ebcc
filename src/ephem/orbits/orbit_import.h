// The import of the MPC's orbit files, as downloaded (gzipped or not), into the orbit store:
// streamed line by line; a damaged line is counted by cause and named, never stops the
// import; a failed import leaves the old store as it was.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ephem/orbits/orbit_lines.h"

namespace qv::orbits {

// How many refused lines the summary names one by one; the rest are only counted.
inline constexpr std::size_t kNamedRefusals = 20;

struct OrbitImportSummary {
  std::uint64_t minorPlanets = 0;  // orbits read from the minor-planet file
  std::uint64_t comets = 0;        // orbits read from the comet file
  std::array<std::uint64_t, static_cast<std::size_t>(LineFault::kCount)> refused{};
  std::vector<std::string> namedRefusals;  // "MPCORB.DAT line 1234: epoch", the first ones
  std::uint64_t repeated = 0;      // designations listed twice (the first orbit is kept)
  std::uint64_t stored = 0;        // orbits in the new store
  std::vector<std::pair<double, std::size_t>> epochs;  // Julian Dates (TT), most used first
};

struct OrbitImportOutcome {
  bool ok = false;
  std::string error;  // why nothing was written
  bool cutShort = false;  // a file ended inside its last line
  OrbitImportSummary summary;
};

// Reads `minorPlanetFile` (MPCORB.DAT or an extract in its format, with or without the
// preamble) and `cometFile` (CometEls.txt; either may be empty, not both) and writes the store
// at `storePath`. `progress`, when set, is called now and then with the part of the input read
// (0..1); it returns false to stop the import, which then fails and keeps the old store.
// The MPC's files end every line, the last one too: a file that ends inside a line was cut
// short (a download or copy that did not finish), and the import fails unless
// `takeCutShortFile`, which imports the lines before the cut and counts the cut one refused.
OrbitImportOutcome ImportOrbitFiles(const std::string& minorPlanetFile,
                                    const std::string& cometFile, const std::string& storePath,
                                    const std::function<bool(double)>& progress,
                                    bool takeCutShortFile = false);

}  // namespace qv::orbits
