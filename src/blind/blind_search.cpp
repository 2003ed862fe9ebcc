#include "blind/blind_search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "blind/index_agreement.h"
#include "blind/quad_match.h"
#include "catalogues/healpix_cells.h"
#include "core/angle_units.h"

namespace qv {

namespace {

// The frame's brightest stars whose groups are looked up, more in each round; after each
// round the pointings found so far are checked.
constexpr int kRoundStars[] = {10, 16, 24, 32, 40};

// A group of the frame smaller than this share of the frame's shorter side (and this many
// pixels) is left out: the error of its stars' places would blur its code too much.
constexpr double kMinGroupShare = 0.05;
constexpr double kMinGroupPixels = 16.0;

// Codes match within this tolerance per ratio, widened by the centroid error of the frame's
// stars (pixels) over the group's size.
constexpr double kCodeTolerance = 0.008;
constexpr double kCentroidError_px = 1.0;

// Pointings are counted together when their centres fall into one cell of the level whose
// cells are about a quarter of the field wide, their scales into one bin of this width
// (natural logarithm), their turns into one bin of this many degrees and their parities
// agree; bins beside each other in scale and turn are counted together. A pointing has the
// quick look once at least two groups agree on it.
constexpr double kScaleBin = 0.04;
constexpr double kTurnBin_deg = 6.0;
constexpr double kCellsPerField = 4.0;
constexpr int kMinVotes = 2;

// The most pointings one search checks; the chance of a fluke is counted over all of them.
constexpr int kMaxChecks = 100;
// Each check allows this error of the scale.
constexpr double kCheckScaleTolerance = 0.05;

// Two pointings are the same when their centres lie within this share of a field width.
constexpr double kSamePointingShare = 0.1;

// The quick look pairs the index's stars with this many of the frame's brightest within
// this share of the frame's diagonal (at least kAgreementMin_px); a pointing goes on to the
// full check when the pairs beyond its group's four are less likely by chance than e to the
// minus kAgreementSurprise.
constexpr int kAgreementStars = 60;
constexpr double kAgreementShare = 0.006;
constexpr double kAgreementMin_px = 4.0;
constexpr double kAgreementSurprise = 9.2;

// After a solution, the pointings with at least this share of its pairs in the quick look
// are checked as rivals, at most kRivalChecks of them.
constexpr double kRivalShare = 0.5;
constexpr int kRivalChecks = 3;

// How often the search looks at the clock and the progress (groups looked up).
constexpr int kGroupsBetweenLooks = 64;

struct ClusterKey {
  bool mirrored = false;
  int scaleBin = 0;
  int turnBin = 0;
  std::int64_t cell = 0;
  bool operator==(const ClusterKey&) const = default;
};

struct ClusterKeyHash {
  std::size_t operator()(const ClusterKey& k) const {
    // Mixed in unsigned arithmetic, which wraps where a signed product would overflow.
    const std::uint64_t cell = static_cast<std::uint64_t>(k.cell), scale = static_cast<std::uint64_t>(k.scaleBin);
    const std::uint64_t mixed =
        (cell * 1315423911u + scale) * 131u + static_cast<std::uint64_t>(k.turnBin) * 2u + (k.mirrored ? 1u : 0u);
    return std::hash<std::uint64_t>()(mixed);
  }
};

constexpr int kTurnBins = static_cast<int>(360.0 / kTurnBin_deg);

struct Cluster {
  int votes = 0;
  QuadPointing first;  // the pointing of the first group that found it
  bool looked = false;  // had the quick look
  bool checked = false;
  IndexAgreement agreement;
};

int ScaleBinOf(double radPerPixel) { return static_cast<int>(std::floor(std::log(radPerPixel) / kScaleBin)); }

int TurnBinOf(const QuadPointing& p) {
  const double turn_deg = std::arg(p.turn) / kDegToRad + 180.0;
  return std::clamp(static_cast<int>(std::floor(turn_deg / kTurnBin_deg)), 0, kTurnBins - 1);
}

class Search {
 public:
  Search(const std::vector<ImageStar>& stars, int cols, int rows, const BlindIndex& index,
         const BlindSearchOptions& options, const PointingCheck& check, const WorkProgress& progress)
      : cols_(cols), rows_(rows), index_(index), options_(options), check_(check), progress_(progress),
        start_(std::chrono::steady_clock::now()) {
    for (const ImageStar& s : stars)
      if (std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.flux) && s.x >= 0.5 && s.y >= 0.5 &&
          s.x <= cols + 0.5 && s.y <= rows + 0.5)
        bright_.push_back(s);
    std::stable_sort(bright_.begin(), bright_.end(),
                     [](const ImageStar& l, const ImageStar& r) { return l.flux > r.flux; });
    minGroup_px_ = std::max(kMinGroupPixels, kMinGroupShare * std::min(cols, rows));
    agreementRadius_ = std::max(kAgreementMin_px, kAgreementShare * std::hypot(cols, rows));
    for (int i = 0; i < std::min<int>(kAgreementStars, static_cast<int>(bright_.size())); ++i)
      agreementPoints_.push_back({bright_[i].x, bright_[i].y});
    agreementGrid_ = std::make_unique<PointGrid>(agreementPoints_, agreementRadius_);
  }

  BlindSolution Run() {
    const int rounds = static_cast<int>(std::size(kRoundStars));
    int looked = 0;
    for (int round = 0; round < rounds; ++round) {
      const int count = std::min<int>(kRoundStars[round], static_cast<int>(bright_.size()));
      for (int n = looked; n < count; ++n) {
        if (!LookUpGroupsWith(n)) return Ended();
        if (!Look(static_cast<double>(round) / rounds)) return Ended();
      }
      looked = std::max(looked, count);
      if (CheckPointings()) return result_;
      if (!Look(static_cast<double>(round + 1) / rounds)) return Ended();
      if (count < kRoundStars[round]) break;  // no more stars for further rounds
    }
    result_.plate.failure = SolveFailure::NoUnambiguousMatch;
    return result_;
  }

 private:
  // Looks up every group of star n with three brighter ones. False when the search must end.
  bool LookUpGroupsWith(int n) {
    int sinceLook = 0;
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j)
        for (int k = j + 1; k < n; ++k) {
          if (++sinceLook == kGroupsBetweenLooks) {
            sinceLook = 0;
            if (!Look(-1.0)) return false;
          }
          const std::array<int, 4> members{i, j, k, n};
          std::array<QuadPoint, 4> points;
          for (int m = 0; m < 4; ++m) points[m] = {bright_[members[m]].x, bright_[members[m]].y};
          QuadCode code;
          double diameter = 0.0;
          if (!QuadCodeOf(points, code, diameter) || diameter < minGroup_px_) continue;
          index_.FindNearCodes(code, kCodeTolerance + kCentroidError_px / diameter,
                               [&](std::uint64_t q) { Vote(points, q); });
        }
    return true;
  }

  void Vote(const std::array<QuadPoint, 4>& points, std::uint64_t q) {
    const IndexQuad quad = index_.Quad(q);
    std::array<SkyVector, 4> sky;
    for (int m = 0; m < 4; ++m) {
      const IndexStar star = index_.Star(quad.stars[m]);
      sky[m] = {star.x, star.y, star.z};
    }
    QuadPointing pointing;
    if (!QuadPointingOf(points, sky, {0.5 * (cols_ + 1), 0.5 * (rows_ + 1)}, pointing)) return;
    const double arcsecPerPixel = pointing.radPerPixel / kArcsecToRad;
    if (arcsecPerPixel < options_.minArcsecPerPixel || arcsecPerPixel > options_.maxArcsecPerPixel) return;
    Cluster& cluster = clusters_[KeyOf(pointing, ScaleBinOf(pointing.radPerPixel), TurnBinOf(pointing))];
    if (cluster.votes++ == 0) cluster.first = pointing;
  }

  ClusterKey KeyOf(const QuadPointing& p, int scaleBin, int turnBin) const {
    // The level whose cells are about a quarter of the frame wide at the bin's scale (cells
    // of level L are sqrt(pi / 3) / 2^L wide).
    const double cell_rad = std::exp((scaleBin + 0.5) * kScaleBin) * std::max(cols_, rows_) / kCellsPerField;
    const int level = std::clamp(static_cast<int>(std::floor(std::log2(std::sqrt(kPi / 3.0) / cell_rad))), 0, 20);
    return {p.mirrored, scaleBin, (turnBin + kTurnBins) % kTurnBins, HealpixCell(level, {p.centre.x, p.centre.y, p.centre.z})};
  }

  // The votes of a cluster with those of its neighbours in scale and turn, which a bin's
  // border may have split from it.
  int VotesAround(const Cluster& cluster) const {
    const int scaleBin = ScaleBinOf(cluster.first.radPerPixel), turnBin = TurnBinOf(cluster.first);
    int votes = 0;
    for (int s = scaleBin - 1; s <= scaleBin + 1; ++s)
      for (int t = turnBin - 1; t <= turnBin + 1; ++t)
        if (const auto it = clusters_.find(KeyOf(cluster.first, s, t)); it != clusters_.end()) votes += it->second.votes;
    return votes;
  }

  bool SamePointing(const QuadPointing& a, const QuadPointing& b) const {
    if (a.mirrored != b.mirrored || std::fabs(std::log(a.radPerPixel / b.radPerPixel)) > kScaleBin) return false;
    const double limit = kSamePointingShare * std::max(cols_, rows_) * a.radPerPixel;
    return Dot(a.centre, b.centre) > std::cos(limit);
  }

  // Gives the quick look to every cluster that enough groups agree on and has not had it;
  // returns the clusters that passed it and await the full check, most pairs first.
  std::vector<Cluster*> Promising() {
    std::vector<Cluster*> promising;
    for (auto& [key, cluster] : clusters_) {
      if (cluster.checked) continue;
      if (!cluster.looked) {
        if (VotesAround(cluster) < kMinVotes) continue;
        cluster.looked = true;
        cluster.agreement = AgreementOf(index_, cluster.first, cols_, rows_, *agreementGrid_, agreementRadius_);
      }
      if (cluster.agreement.logChance < -kAgreementSurprise) promising.push_back(&cluster);
    }
    std::stable_sort(promising.begin(), promising.end(), [](const Cluster* l, const Cluster* r) {
      if (l->agreement.matches != r->agreement.matches) return l->agreement.matches > r->agreement.matches;
      return l->agreement.logChance < r->agreement.logChance;
    });
    return promising;
  }

  // Checks the pointings found so far; true when the search is over (solved, ambiguous,
  // stopped or out of time).
  bool CheckPointings() {
    for (Cluster* cluster : Promising()) {
      if (cluster->checked) continue;
      cluster->checked = true;
      if (std::any_of(tried_.begin(), tried_.end(), [&](const QuadPointing& t) { return SamePointing(t, cluster->first); }))
        continue;
      PlateSolution plate;
      if (!Check(cluster->first, plate)) {
        Ended();
        return true;
      }
      if (!plate.solved()) continue;
      const QuadPointing solved = PointingOf(plate);
      result_.plate = plate;
      result_.hint = HintOf(cluster->first);
      result_.check = result_.pointingsChecked - 1;
      if (HasRival(solved, cluster->agreement.matches, plate.starsUsed)) {
        result_.plate = PlateSolution{};
        result_.plate.failure = SolveFailure::NoUnambiguousMatch;
        result_.check = -1;
      }
      return true;
    }
    return result_.pointingsChecked >= kMaxChecks;
  }

  // Whether a distinct pointing, nearly as clear in the quick look, reaches half the stars.
  bool HasRival(const QuadPointing& solved, int agreeing, int stars) {
    int checks = 0;
    for (Cluster* cluster : Promising()) {
      if (checks == kRivalChecks || result_.pointingsChecked >= kMaxChecks) break;
      if (cluster->agreement.matches < kRivalShare * agreeing) break;
      if (cluster->checked || SamePointing(solved, cluster->first)) continue;
      cluster->checked = true;
      ++checks;
      PlateSolution rival;
      if (!Check(cluster->first, rival)) break;  // out of time: the solution stands on what was checked
      if (rival.solved() && !SamePointing(solved, PointingOf(rival)) && rival.starsUsed >= kRivalShare * stars)
        return true;
    }
    return false;
  }

  SolveHint HintOf(const QuadPointing& p) const {
    SolveHint hint;
    RaDeOf(p.centre, hint.ra, hint.de);
    hint.arcsecPerPixel = p.radPerPixel / kArcsecToRad;
    hint.scaleTolerance = kCheckScaleTolerance;
    hint.searches = kMaxChecks;
    return hint;
  }

  static QuadPointing PointingOf(const PlateSolution& plate) {
    QuadPointing p;
    p.centre = SkyVectorOf(plate.ra0, plate.de0);
    p.radPerPixel = plate.arcsecPerPixel * kArcsecToRad;
    p.mirrored = plate.mirrored;
    return p;
  }

  // Checks one pointing; false when the search must end (stopped or out of time).
  bool Check(const QuadPointing& p, PlateSolution& plate) {
    tried_.push_back(p);
    ++result_.pointingsChecked;
    plate = check_(HintOf(p), [this](double) { return Look(-1.0); });
    return plate.failure != SolveFailure::Stopped;
  }

  // Whether the search may go on: the observer has not stopped it and time is left.
  // `share` (when not negative) is the share done.
  bool Look(double share) {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
    if (elapsed.count() > options_.timeLimit_s) {
      result_.timedOut = true;
      return false;
    }
    if (share >= 0.0) share_ = share;
    if (!KeepWorking(progress_, share_)) {
      stopped_ = true;
      return false;
    }
    return true;
  }

  // The search ends without a solution: stopped, or out of time.
  BlindSolution Ended() {
    result_.plate = PlateSolution{};
    result_.plate.failure = stopped_ ? SolveFailure::Stopped : SolveFailure::NoUnambiguousMatch;
    result_.check = -1;
    return result_;
  }

  int cols_, rows_;
  const BlindIndex& index_;
  const BlindSearchOptions& options_;
  const PointingCheck& check_;
  const WorkProgress& progress_;
  std::chrono::steady_clock::time_point start_;
  std::vector<ImageStar> bright_;
  double minGroup_px_ = 0.0;
  double agreementRadius_ = 0.0;
  std::vector<PixelPoint> agreementPoints_;
  std::unique_ptr<PointGrid> agreementGrid_;
  std::unordered_map<ClusterKey, Cluster, ClusterKeyHash> clusters_;
  std::vector<QuadPointing> tried_;
  BlindSolution result_;
  double share_ = 0.0;
  bool stopped_ = false;
};

}  // namespace

BlindSolution SolveBlind(const std::vector<ImageStar>& imageStars, int cols, int rows, const BlindIndex& index,
                         const BlindSearchOptions& options, const PointingCheck& check,
                         const WorkProgress& progress) {
  if (static_cast<int>(imageStars.size()) < 4) {
    BlindSolution none;
    none.plate.failure = SolveFailure::TooFewImageStars;
    return none;
  }
  return Search(imageStars, cols, rows, index, options, check, progress).Run();
}

}  // namespace qv
