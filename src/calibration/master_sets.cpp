/*
 * Sorts calibration frames into sets by the facts in their headers, combines each set into a
 * master and writes it into the output folder. A frame whose header cannot be read, or that is not
 * a bias, dark or flat, is noted in `problems` and skipped. Sets are made in the map's key order.
 * Each master that is written is kept in `made`, and later flat sets take their bias and dark from
 * it through ChooseMasters. Every set ends up either in `written` or in `problems`.
 */
#include "calibration/master_sets.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <tuple>

#include "calibration/dark_plan.h"
#include "calibration/master_fits.h"
#include "calibration/master_library.h"
#include "calibration/master_making.h"

namespace qv {

namespace {

// What makes frames of one kind a set of their own.
struct SetKey {
  // Kind, binning, size and Bayer pattern are set for every kind. The exposure stays 0 except for
  // darks and the filter stays empty except for flats, so biases of different exposures fall into
  // one set.
  FrameKind kind;
  long exposure_ms;   // darks only
  std::string filter; // flats only
  int xBinning, yBinning, cols, rows;
  BayerPattern bayer;
  auto Tied() const { return std::tie(kind, exposure_ms, filter, xBinning, yBinning, cols, rows, bayer); }
  bool operator<(const SetKey& other) const { return Tied() < other.Tied(); }
};

std::string FileNameOf(const SetKey& key) {
  std::string name = FrameKindName(key.kind);
  if (key.kind == FrameKind::kDark) {
    char seconds[32];
    // %g drops trailing zeros: 60000 ms gives "_60s" and 1500 ms gives "_1.5s".
    std::snprintf(seconds, sizeof seconds, "_%gs", key.exposure_ms / 1000.0);
    name += seconds;
  }
  if (key.kind == FrameKind::kFlat && !key.filter.empty()) {
    name += "_";
    // Only the filter's letters and digits are kept, so "H-alpha" gives "_Halpha".
    for (char c : key.filter)
      if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  if (key.xBinning != 1 || key.yBinning != 1) name += "_bin" + std::to_string(key.xBinning) + "x" + std::to_string(key.yBinning);
  return name + ".fit";
}

}  // namespace

MasterSetsOutcome MakeMasterSets(const std::vector<std::string>& paths, const std::string& folder,
                                 const CombinationSetting& combination, const InitDataType& settings, int threads) {
  MasterSetsOutcome out;
  std::map<SetKey, std::vector<std::string>> sets;
  for (const std::string& path : paths) {
    std::string error;
    const auto facts = ReadCalibrationFacts(path, error);
    if (!facts) {
      out.problems.push_back(error);
      continue;
    }
    if (facts->kind != FrameKind::kBias && facts->kind != FrameKind::kDark && facts->kind != FrameKind::kFlat) {
      out.problems.push_back(std::filesystem::path(path).filename().string() +
                             ": its header names no bias, dark or flat frame (IMAGETYP): left out.");
      continue;
    }
    SetKey key{facts->kind, 0, "", facts->xBinning, facts->yBinning, facts->cols, facts->rows, facts->bayer};
    // A dark with no exposure in its header goes into the 0 ms set.
    if (key.kind == FrameKind::kDark) key.exposure_ms = std::lround(facts->exposure_s.value_or(0) * 1000);
    if (key.kind == FrameKind::kFlat) key.filter = facts->filter;
    sets[key].push_back(path);
  }
  std::error_code failed;
  // The error_code overload reports a failure in `failed` instead of throwing, so the sets are
  // still attempted.
  std::filesystem::create_directories(folder, failed);
  // The map's order puts the bias before the darks and both before the flats that need them.
  std::vector<MasterFrame> made;
  for (const auto& [key, frames] : sets) {
    MasterRecipe recipe;
    recipe.kind = key.kind;
    recipe.paths = frames;
    recipe.combination = combination;
    recipe.threads = threads;
    if (key.kind == FrameKind::kFlat) {
      std::string ignored;
      const auto first = ReadCalibrationFacts(frames.front(), ignored);
      // `made` holds only the masters written before this set, so a flat can use only a bias or
      // dark that sorts before it and was made.
      const MasterChoice choice = ChooseMasters(made, *first, frames.front());
      // A flat with its bias left on would be normalised wrongly.
      if (choice.bias == nullptr && choice.dark == nullptr) {
        out.problems.push_back("The flats from " + std::filesystem::path(frames.front()).filename().string() +
                               " on need a bias or a dark of their exposure: no master flat made.");
        continue;
      }
      recipe.bias = choice.bias;
      recipe.dark = choice.dark;
    }
    MasterOutcome outcome = MakeMaster(recipe, settings);
    if (!outcome.made()) {
      out.problems.push_back(outcome.error);
      continue;
    }
    // The file name comes from the key alone: a 2x2 binned 60 s dark gets the kind's name followed
    // by "_60s_bin2x2.fit".
    outcome.master.path = (std::filesystem::path(folder) / FileNameOf(key)).string();
    std::string error;
    if (!WriteMasterFits(outcome.master.path, outcome.master, error)) {
      out.problems.push_back(error);
      continue;
    }
    out.written.push_back(MasterSummary(outcome.master));
    // A master joins `made` only after its write succeeded, so a flat never gets a bias or dark
    // that failed to write.
    made.push_back(std::move(outcome.master));
  }
  return out;
}

}  // namespace qv
