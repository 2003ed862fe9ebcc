// Reading the observation lines of the Minor Planet Center's 80-column format: columns 1-12 the
// packed designation (or the observer's own name from column 6), 15 the kind of observation,
// 16-32 the date (UTC, day with its fraction), 33-44 right ascension "HH MM SS.ss", 45-56
// declination "sDD MM SS.s", 66-71 magnitude and band, 72 the catalogue letter, 78-80 the
// observatory code. The parsing is kept apart from files so tests can feed lines from memory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orbit_fit/observation.h"

namespace qv::orbit_fit {

// What a line holds: an optical observation, a header line (COD, OBS, NET ...), the second
// line of an observation from a spacecraft or a roving observer (which the fit cannot use),
// or nothing this reader knows.
enum class LineKind { kObservation, kHeader, kSecondLine, kUnreadable };

struct ReadLine {
  LineKind kind = LineKind::kUnreadable;
  Observation observation;  // for kObservation
  std::string problem;      // for kUnreadable and kSecondLine: what is wrong, in words
};

// Reads one line (without its line end).
ReadLine ReadObservationLine(std::string_view line);

// The catalogue of a NET header line ("NET Gaia-DR3" gives "Gaia-DR3"); nothing for other lines.
std::optional<std::string> NetCatalogue(std::string_view line);

}  // namespace qv::orbit_fit
