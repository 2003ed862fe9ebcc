/*
 * Lists the FITS masters of a folder by their headers and chooses a bias, dark and flat for one
 * frame. Best lets through masters of a kind that pass MasterMismatch, the temperature tolerance
 * and a test for that kind, and keeps the nearest temperature, then the most frames. ChooseMasters
 * falls back to the dark of the nearest exposure only when a bias was found, then builds either a
 * refusal or one summary line per kind. The chosen pointers point into the vector passed in, so
 * that vector must outlive the choice.
 */
#include "calibration/master_library.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "calibration/dark_plan.h"
#include "calibration/frame_checks.h"
#include "calibration/master_fits.h"

namespace qv {

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool FitsName(const std::filesystem::path& path) {
  const std::string extension = Lower(path.extension().string());
  // Only .fit, .fits and .fts, in any case, are read; an XISF master in the folder is never
  // listed.
  return extension == ".fit" || extension == ".fits" || extension == ".fts";
}

// A flat's response does not follow the temperature; a bias's and a dark's levels do.
bool NearTemperature(const MasterFrame& master, const CalibrationFacts& facts) {
  // A temperature missing on either side does not exclude a master; against a -10 C frame, a -7 C
  // dark passes and a 2 C dark does not.
  return master.facts.kind == FrameKind::kFlat || !master.facts.temperature_c || !facts.temperature_c ||
         std::fabs(*master.facts.temperature_c - *facts.temperature_c) <= kTemperatureTolerance_c;
}

double TemperatureDistance(const MasterFrame& master, const CalibrationFacts& facts) {
  // A missing temperature counts as distance 0, so such a master ranks with an exact match.
  return master.facts.temperature_c && facts.temperature_c ? std::fabs(*master.facts.temperature_c - *facts.temperature_c)
                                                           : 0.0;
}

bool SameFilter(const MasterFrame& master, const CalibrationFacts& facts) {
  // An unnamed filter on either side matches any; names compare without case, so "Ha" matches
  // "HA".
  return master.facts.filter.empty() || facts.filter.empty() || Lower(master.facts.filter) == Lower(facts.filter);
}

bool SameExposureAs(const MasterFrame& master, const CalibrationFacts& facts) {
  return master.facts.exposure_s && facts.exposure_s && SameExposure(*master.facts.exposure_s, *facts.exposure_s);
}

// The best of the masters of `kind` that `fits` lets through: the nearest temperature, then
// the most frames.
template <typename Fits>
const MasterFrame* Best(const std::vector<MasterFrame>& masters, FrameKind kind, const CalibrationFacts& facts,
                        const std::string& path, Fits fits) {
  const MasterFrame* best = nullptr;
  for (const MasterFrame& master : masters) {
    if (master.facts.kind != kind || !MasterMismatch(master, facts, path).empty()) continue;
    if (!NearTemperature(master, facts) || !fits(master)) continue;
    // Ties in temperature go to the larger count; a full tie keeps the earlier master, which after
    // ListMasters is the first by path.
    if (best == nullptr || TemperatureDistance(master, facts) < TemperatureDistance(*best, facts) ||
        (TemperatureDistance(master, facts) == TemperatureDistance(*best, facts) && master.count > best->count))
      best = &master;
  }
  return best;
}

// Example: the summary "dark 120 s -10.0 C 2x2 (0 frames, )" is cut to "120 s -10.0 C 2x2",
// dropping the kind word before the first blank and everything from " (" on.
std::string FrameText(const CalibrationFacts& facts) {
  MasterFrame described;
  described.facts = facts;
  std::string text = MasterSummary(described);
  // The summary's "(0 frames, )" is a master's; a frame has none.
  return text.substr(text.find(' ') + 1, text.find(" (") - text.find(' ') - 1);
}

}  // namespace

std::vector<MasterFrame> ListMasters(const std::string& folder) {
  std::vector<MasterFrame> masters;
  std::error_code failed;
  // With the error_code overload, a missing or unreadable folder gives no entries instead of
  // throwing.
  for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
    if (!entry.is_regular_file(failed) || !FitsName(entry.path())) continue;
    std::string ignored;
    // Files that are no master are skipped silently, and their error text is discarded.
    if (auto master = ReadMasterHeader(entry.path().string(), ignored)) masters.push_back(std::move(*master));
  }
  // Sorting by path makes the tie-breaks in Best the same whatever order the folder lists its
  // files in.
  std::sort(masters.begin(), masters.end(),
            [](const MasterFrame& a, const MasterFrame& b) { return a.path < b.path; });
  return masters;
}

MasterChoice ChooseMasters(const std::vector<MasterFrame>& masters, const CalibrationFacts& facts,
                           const std::string& path) {
  MasterChoice choice;
  const auto any = [](const MasterFrame&) { return true; };
  choice.bias = Best(masters, FrameKind::kBias, facts, path, any);
  choice.dark = Best(masters, FrameKind::kDark, facts, path, [&](const MasterFrame& m) { return SameExposureAs(m, facts); });
  // Another exposure's dark can only be scaled with a bias, so without one a missing exact dark
  // stays missing.
  if (choice.dark == nullptr && choice.bias != nullptr) {
    // Scaled from the dark of the nearest exposure: the least is extrapolated.
    for (const MasterFrame& master : masters) {
      if (master.facts.kind != FrameKind::kDark || !master.facts.exposure_s || !facts.exposure_s) continue;
      if (!MasterMismatch(master, facts, path).empty() || !NearTemperature(master, facts)) continue;
      // The smallest exposure difference wins: for a 90 s frame, a 60 s dark (30 s off) beats a
      // 300 s one, and an earlier master wins a tie.
      if (choice.dark == nullptr || std::fabs(*master.facts.exposure_s - *facts.exposure_s) <
                                        std::fabs(*choice.dark->facts.exposure_s - *facts.exposure_s))
        choice.dark = &master;
    }
  }
  choice.flat = Best(masters, FrameKind::kFlat, facts, path, [&](const MasterFrame& m) { return SameFilter(m, facts); });

  const std::string frame = std::filesystem::path(path).filename().string() + " (" + FrameText(facts) + ")";
  const bool darksThere = std::any_of(masters.begin(), masters.end(),
                                      [](const MasterFrame& m) { return m.facts.kind == FrameKind::kDark; });
  // The frame is refused only when darks exist but none fits; a folder with no darks at all lets
  // the frame go on without one.
  if (choice.dark == nullptr && darksThere) {
    choice.refusal = "No master dark fits " + frame + ": none of its exposure, binning, size and temperature" +
                     (choice.bias == nullptr ? ", and no master bias to scale one of another exposure." : ".");
    return choice;
  }
  if (choice.bias == nullptr && choice.dark == nullptr && choice.flat == nullptr) {
    choice.refusal = "No master fits " + frame + ".";
    return choice;
  }
  // Each kind gets a line even when none was chosen, as "flat: none".
  for (const auto& [name, master] : {std::pair{"bias", choice.bias}, std::pair{"dark", choice.dark},
                                     std::pair{"flat", choice.flat}})
    choice.text += std::string(name) + ": " + (master != nullptr ? MasterSummary(*master) : "none") + "\n";
  return choice;
}

}  // namespace qv
