/*
 * Solves a frame whose pointing is unknown. It finds the blind index and the Gaia DR3 store on the
 * catalogue roots and opens the index once, keeping it for later frames. The blind search then
 * proposes pointings, and each is checked by reading that field's catalogue stars and solving the
 * plate as with a hint. The plate comes back with the catalogue of the check the search settled
 * on, so its match indices name that catalogue's stars.
 */
#include "observation/blind_frame_solving.h"

#include <sys/stat.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "astrometry/solve_plate.h"
#include "blind/blind_search.h"
#include "blind/gaia_index_source.h"
#include "catalogues/catalogue_roots.h"
#include "catalogues/catalogue_selection.h"
#include "catalogues/gaia_store.h"
#include "core/report_settings.h"
#include "ephem/equinox.h"
#include "observation/measurement_reduction.h"
#include "platform/host/paths.h"

namespace qv {

namespace {

// The index last opened, kept while its file stays as it was: opening checks the whole file,
// and a night's series solves many frames with it.
struct OpenedIndex {
  std::string path;
  std::string storePath;
  long long indexStamp = 0, storeStamp = 0;
  std::shared_ptr<BlindIndex> index;
};

// Folds the file's modification time in nanoseconds and its size, shifted up 20 bits, into one
// number that is only compared for equality with the stamp taken when the index was opened; -1
// when stat fails.
long long FileStamp(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return -1;
  return static_cast<long long>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec +
         (static_cast<long long>(status.st_size) << 20);
}

// The first of the two roots that holds `relative`.
std::optional<std::string> OnRoots(const InitDataType& settings, const char* relative) {
  const CatalogueSource source = CatalogueSourceOf(settings);
  // Tries path1, then path2; an empty path2 falls back to path1, which is then simply looked up
  // twice.
  for (const std::string& root : {source.path1, source.path2.empty() ? source.path1 : source.path2})
    if (auto found = FindIgnoringCase(JoinRoot(root, relative))) return found;
  return std::nullopt;
}

// Returns the shared index, or null with `error` set. The catalogue kind is checked before the
// cache, so selecting another catalogue fails even while an index stays opened.
std::shared_ptr<BlindIndex> IndexFor(const InitDataType& settings, std::string& error) {
  // quelvara-reduce solves several frames at once: one of them opens the index, the others
  // wait for it and share it.
  static std::mutex openedGuard;
  // Shared by every caller and guarded for the whole call, opening included, so a second frame
  // waits for the first open and then reuses it instead of opening again.
  static OpenedIndex opened;
  const std::lock_guard<std::mutex> lock(openedGuard);
  if (ClassifyCatalogue(settings.StarCatalog) != CatalogueKind::kGaiaDR3) {
    error = "Frames without a known pointing are\rsolved blind with the Gaia DR3 store:\rselect it as the star catalogue.";
    return nullptr;
  }
  const std::optional<std::string> store = OnRoots(settings, kGaiaStoreFile);
  const std::optional<std::string> path = OnRoots(settings, kBlindIndexFile);
  if (!store || !path) {
    error = std::string("The blind index ") + kBlindIndexFile + " is not\rbeside the Gaia DR3 store: build it\rwith quelvara-catalog index.";
    return nullptr;
  }
  const long long indexStamp = FileStamp(*path), storeStamp = FileStamp(*store);
  // Reused only when both paths and both stamps match, so rewriting either the index or the store
  // makes the next call open it again.
  if (opened.index && opened.path == *path && opened.storePath == *store && opened.indexStamp == indexStamp &&
      opened.storeStamp == storeStamp)
    return opened.index;
  CatalogueIdentity identity;
  if (!GaiaStoreIdentity(*store, identity, error)) return nullptr;
  std::shared_ptr<BlindIndex> index = BlindIndex::Open(*path, &identity, error);
  if (!index) return nullptr;
  // The cache is replaced only after a successful open; a failed open leaves the earlier entry,
  // whose stamps no longer match, so the next call tries again.
  opened = {*path, *store, indexStamp, storeStamp, index};
  return index;
}

// Keeps the field's order, so the catalogue index of each plate match names the same entry of the
// FieldStars handed back with the plate.
std::vector<CatalogueStar> SolverStars(const FieldStars& field) {
  std::vector<CatalogueStar> stars;
  stars.reserve(field.stars.size());
  for (const FieldStar& star : field.stars) stars.push_back({star.raAtEpoch, star.deAtEpoch, star.record.mag});
  return stars;
}

}  // namespace

BlindFrameSolution SolveFrameBlind(const std::vector<ImageStar>& imageStars, int cols, int rows, const ParamType& param,
                                   const InitDataType& settings, const WorkProgress& progress) {
  BlindFrameSolution result;
  const std::shared_ptr<BlindIndex> index = IndexFor(settings, result.failure);
  if (!index) return result;
  BlindSearchOptions options;
  options.minArcsecPerPixel = ReportSettings.BlindMinScale;
  options.maxArcsecPerPixel = ReportSettings.BlindMaxScale;
  options.timeLimit_s = ReportSettings.BlindTimeLimit;
  // The Julian year of the frame's date, to which every checked field's stars are carried.
  const double epoch = EquinoxYear(ImageEpochJD(param.Date));
  // The catalogue of each pointing that solved, by the number of its check.
  std::map<int, FieldStars> solvedCatalogues;
  int checks = 0;
  // Numbers the checks in call order; only solved checks keep their field, so the catalogue
  // returned belongs to the plate of the check the search reports in blind.check.
  const PointingCheck check = [&](const SolveHint& hint, const WorkProgress& checkProgress) {
    const int number = checks++;
    const SkyRegion region = CatalogueRegionFor(hint, cols, rows);
    FieldStars field = ReadFieldCatalogueStars(settings, region.ra, region.de, region.radius_deg, epoch);
    PlateSolution plate = SolvePlate(imageStars, cols, rows, SolverStars(field), hint, checkProgress);
    if (plate.solved()) solvedCatalogues[number] = std::move(field);
    return plate;
  };
  const BlindSolution blind = SolveBlind(imageStars, cols, rows, *index, options, check, progress);
  // A search ended by its time limit is not taken as the observer's stop: it falls through to the
  // time-limit message below.
  if (blind.plate.failure == SolveFailure::Stopped && !blind.timedOut) {
    result.stopped = true;
    result.failure = SolveFailureMessage(SolveFailure::Stopped);
    return result;
  }
  if (!blind.plate.solved()) {
    result.failure = blind.timedOut ? "The blind search found no solution\rwithin its time limit (" +
                                          std::to_string(static_cast<int>(options.timeLimit_s)) + " s)."
                                    : "The blind search found no\runambiguous match.";
    return result;
  }
  result.plate = blind.plate;
  result.catalogue = std::move(solvedCatalogues[blind.check]);
  return result;
}

}  // namespace qv
