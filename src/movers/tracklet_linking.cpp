#include "movers/tracklet_linking.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <map>
#include <memory>

#include "core/median.h"

namespace qv::movers {

namespace {

// The cells of a frame's grid hold about one detection each, but no less than this a side
// (arcseconds): a detection's tolerance should not spread over many cells.
constexpr double kSmallestCell_arcsec = 2.0;
// A tracklet's fitted rate may stray this many of its sigmas beyond the rates asked for.
constexpr double kRateSigmas = 2.0;
// A quadratic term is fitted to at least this many places, and taken when it stands this many
// of its sigmas from zero: otherwise it only follows the scatter.
constexpr std::size_t kFewestForCurve = 5;
constexpr double kCurvatureSigmas = 3.0;

// A frame as the linking reads it: its places, the grid over them, the field they cover and
// the sums the chance of a coincidence is computed from.
struct FrameIndex {
  std::vector<PlanePoint> places;
  std::vector<double> sigmas;
  std::unique_ptr<DetectionGrid> grid;
  double xiMin = 0, xiMax = 0, etaMin = 0, etaMax = 0;  // the field, as its detections cover it
  double area = 0;                                     // square arcseconds
  double sumSigma2 = 0, maxSigma = 0;

  bool Inside(PlanePoint p) const { return p.xi >= xiMin && p.xi <= xiMax && p.eta >= etaMin && p.eta <= etaMax; }
  // The expected number of unrelated detections within `k` combined sigmas of a place
  // predicted with the 1-sigma `sigmaPredicted`: each detection q counts with its own disc
  // of radius k sqrt(sigmaPredicted^2 + sigma_q^2), the detections spread evenly over the field.
  double ChanceHits(PlanePoint predicted, double sigmaPredicted, double k) const {
    if (area <= 0 || !Inside(predicted)) return 0;
    return M_PI * k * k * (places.size() * sigmaPredicted * sigmaPredicted + sumSigma2) / area;
  }
  // ChanceHits per square arcsecond of sigma for detections all of one sigma, whose predicted
  // place has `geometry` times that sigma.
  double UnitChanceHits(PlanePoint predicted, double geometry, double k) const {
    if (area <= 0 || !Inside(predicted)) return 0;
    return M_PI * k * k * places.size() * (geometry * geometry + 1) / area;
  }
  PlanePoint Middle() const { return {0.5 * (xiMin + xiMax), 0.5 * (etaMin + etaMax)}; }
};

// The chance of at least `j` hits where `mean` are expected (Poisson): a little above the
// chance of as many hits on frames each of small chance.
double PoissonAtLeast(double mean, int j) {
  if (j <= 0) return 1;
  double term = std::exp(-mean), below = 0;
  for (int i = 0; i < j; ++i) {
    below += term;
    term *= mean / (i + 1);
  }
  return std::max(0.0, 1 - below);
}

FrameIndex IndexFrame(const LinkFrame& frame) {
  FrameIndex index;
  for (const LinkDetection& d : frame.detections) {
    index.places.push_back(d.place);
    index.sigmas.push_back(d.sigma_arcsec);
    index.sumSigma2 += d.sigma_arcsec * d.sigma_arcsec;
    index.maxSigma = std::max(index.maxSigma, d.sigma_arcsec);
  }
  if (!index.places.empty()) {
    index.xiMin = index.xiMax = index.places[0].xi;
    index.etaMin = index.etaMax = index.places[0].eta;
    for (const PlanePoint& p : index.places) {
      index.xiMin = std::min(index.xiMin, p.xi);
      index.xiMax = std::max(index.xiMax, p.xi);
      index.etaMin = std::min(index.etaMin, p.eta);
      index.etaMax = std::max(index.etaMax, p.eta);
    }
    index.area = (index.xiMax - index.xiMin) * (index.etaMax - index.etaMin);
  }
  const double cell = index.places.empty() ? 1 : std::sqrt(index.area / index.places.size());
  index.grid = std::make_unique<DetectionGrid>(index.places, std::max(cell, kSmallestCell_arcsec));
  return index;
}

class Linker {
 public:
  Linker(const std::vector<LinkFrame>& frames, const LinkSettings& settings) : frames_(frames), s_(settings) {
    for (const LinkFrame& frame : frames) index_.push_back(IndexFrame(frame));
    chanceTriples_.assign(frames.size(), 0.0);
    unitTriples_.assign(frames.size(), 0.0);
    for (const LinkFrame& frame : frames) grownInto_.emplace_back(frame.detections.size(), 0);
  }

  LinkResult Run();

 private:
  void SeedFrom(int a);
  void Confirm(int a, int i, int b, int j);
  void ConfirmOn(int a, int i, int b, int j, int c);
  void Grow(std::vector<TrackletPoint> points, int needed);
  bool AlreadyGrown(const std::array<TrackletPoint, 3>& triple) const;
  MotionLine Fit(const std::vector<TrackletPoint>& points) const;
  std::vector<double> ExpectedFalse() const;
  std::vector<double> ExtensionTail(int a) const;
  double UnitExtension(int a) const;
  double ExpectedFalseAt(double sigma, int frames) const;

  double Minutes(int frame) const { return frames_[frame].minutes; }
  TimedPoint Point(const TrackletPoint& p) const {
    return {Minutes(p.frame), index_[p.frame].places[p.detection], index_[p.frame].sigmas[p.detection]};
  }

  const std::vector<LinkFrame>& frames_;
  const LinkSettings& s_;
  std::vector<FrameIndex> index_;
  std::vector<double> chanceTriples_;  // per first frame of the seed
  // The same per square arcsecond of sigma for detections all of one sigma, and the chance
  // hits such a triple meets on the other frames.
  std::vector<double> unitTriples_, unitExtension_;
  std::vector<std::array<TrackletPoint, 3>> triples_;  // confirmed seeds
  std::map<std::vector<std::pair<int, int>>, Tracklet> grown_;  // by their detections
  // Per frame and detection, the grown tracklet (counted from 1) it went into last; 0: none.
  std::vector<std::vector<int>> grownInto_;
  long long seeds_ = 0;
};

void Linker::SeedFrom(int a) {
  const FrameIndex& fa = index_[a];
  {
    const int b = a + 1;
    const double dt = Minutes(b) - Minutes(a);
    if (!(dt > 0)) return;
    const FrameIndex& fb = index_[b];
    for (std::size_t i = 0; i < fa.places.size(); ++i) {
      const double reach = s_.maxRate * dt + s_.tolerance * std::hypot(fa.sigmas[i], fb.maxSigma);
      fb.grid->ForEachWithin(fa.places[i], reach, [&](int j) {
        ++seeds_;
        Confirm(a, static_cast<int>(i), b, j);
      });
    }
  }
}

void Linker::Confirm(int a, int i, int b, int j) {
  const int n = static_cast<int>(frames_.size());
  // The frames after the seed, and those before it past a gap (a frame right before it makes
  // a seed of its own with the seed's first frame, which finds that triple).
  for (int c = b + 1; c <= std::min(n - 1, b + s_.confirmReach); ++c) ConfirmOn(a, i, b, j, c);
  for (int c = std::max(0, a - s_.confirmReach); c <= a - 2; ++c) ConfirmOn(a, i, b, j, c);
}

void Linker::ConfirmOn(int a, int i, int b, int j, int c) {
  const PlanePoint pa = index_[a].places[i], pb = index_[b].places[j];
  const double sa = index_[a].sigmas[i], sb = index_[b].sigmas[j];
  // The place at frame c on the seed's line, as a fraction of the seed's step from a.
  const double f = (Minutes(c) - Minutes(a)) / (Minutes(b) - Minutes(a));
  const PlanePoint predicted{pa.xi + (pb.xi - pa.xi) * f, pa.eta + (pb.eta - pa.eta) * f};
  const double sigmaPredicted = std::hypot(sb * f, sa * (1 - f));
  const FrameIndex& fc = index_[c];
  chanceTriples_[a] += fc.ChanceHits(predicted, sigmaPredicted, s_.tolerance);
  unitTriples_[a] += fc.UnitChanceHits(predicted, std::hypot(f, 1 - f), s_.tolerance);
  fc.grid->ForEachWithin(predicted, s_.tolerance * std::hypot(sigmaPredicted, fc.maxSigma), [&](int k) {
    const PlanePoint q = fc.places[k];
    const double limit = s_.tolerance * std::hypot(sigmaPredicted, fc.sigmas[k]);
    if (std::hypot(q.xi - predicted.xi, q.eta - predicted.eta) > limit) return;
    if (c > b)
      triples_.push_back({TrackletPoint{a, i}, TrackletPoint{b, j}, TrackletPoint{c, k}});
    else
      triples_.push_back({TrackletPoint{c, k}, TrackletPoint{a, i}, TrackletPoint{b, j}});
  });
}

MotionLine Linker::Fit(const std::vector<TrackletPoint>& points) const {
  std::vector<TimedPoint> timed;
  for (const TrackletPoint& p : points) timed.push_back(Point(p));
  const double span = timed.back().minutes - timed.front().minutes;
  if (timed.size() >= kFewestForCurve && span > s_.quadraticSpan_min) {
    MotionLine curved(timed, true);
    if (curved.valid() && curved.CurvatureSignificance() > kCurvatureSigmas) return curved;
  }
  return MotionLine(timed, false);
}

// The tracklet of a confirmed seed through the other frames, nearest in time to its span
// first: each frame's detection nearest (in sigmas) the place the fit so far predicts.
// A tracklet that can no longer reach `needed` frames is given up: on a dense night most
// confirmed seeds are chance, and growing them in full would cost the most.
void Linker::Grow(std::vector<TrackletPoint> points, int needed) {
  const int n = static_cast<int>(frames_.size());
  std::vector<bool> tried(n, false);
  for (const TrackletPoint& p : points) tried[p.frame] = true;
  int untried = n - static_cast<int>(points.size());
  std::vector<int> missed;
  bool retried = false;
  MotionLine line = Fit(points);
  for (;;) {
    if (!line.valid() || static_cast<int>(points.size()) + untried < needed) return;
    const double first = Minutes(points.front().frame), last = Minutes(points.back().frame);
    int next = -1;
    double nearest = 0;
    for (int f = 0; f < n; ++f) {
      if (tried[f]) continue;
      const double gap = std::max(first - Minutes(f), Minutes(f) - last);
      if (next < 0 || gap < nearest) {
        next = f;
        nearest = gap;
      }
    }
    if (next < 0) {
      // Frames missed before the fit took its curve are tried once more with it.
      if (retried || !line.quadratic() || missed.empty()) break;
      retried = true;
      for (int f : missed) tried[f] = false;
      untried += static_cast<int>(missed.size());
      missed.clear();
      continue;
    }
    tried[next] = true;
    --untried;
    const FrameIndex& frame = index_[next];
    const PlanePoint predicted = line.At(Minutes(next));
    const double sigmaPredicted = line.SigmaAt(Minutes(next));
    int best = -1;
    double bestSigmas = 0;
    frame.grid->ForEachWithin(predicted, s_.tolerance * std::hypot(sigmaPredicted, frame.maxSigma), [&](int k) {
      const PlanePoint q = frame.places[k];
      const double sigmas =
          std::hypot(q.xi - predicted.xi, q.eta - predicted.eta) / std::hypot(sigmaPredicted, frame.sigmas[k]);
      if (sigmas <= s_.tolerance && (best < 0 || sigmas < bestSigmas)) {
        best = k;
        bestSigmas = sigmas;
      }
    });
    if (best < 0) {
      missed.push_back(next);
      continue;
    }
    points.push_back({next, best});
    std::sort(points.begin(), points.end(), [](const TrackletPoint& x, const TrackletPoint& y) { return x.frame < y.frame; });
    line = Fit(points);
  }
  std::vector<std::pair<int, int>> key;
  for (const TrackletPoint& p : points) key.push_back({p.frame, p.detection});
  if (grown_.count(key)) return;
  for (const TrackletPoint& p : points) grownInto_[p.frame][p.detection] = static_cast<int>(grown_.size()) + 1;
  Tracklet tracklet;
  tracklet.points = points;
  tracklet.line = line;
  const double middle = 0.5 * (Minutes(points.front().frame) + Minutes(points.back().frame));
  tracklet.rate = line.RateAt(middle);
  tracklet.positionAngle = line.PositionAngleAt(middle);
  grown_.emplace(std::move(key), std::move(tracklet));
}

// A triple whose three detections went into one grown tracklet grows into it again: a
// mover's tracklet is confirmed by many of its triples.
bool Linker::AlreadyGrown(const std::array<TrackletPoint, 3>& triple) const {
  const int id = grownInto_[triple[0].frame][triple[0].detection];
  return id > 0 && grownInto_[triple[1].frame][triple[1].detection] == id &&
         grownInto_[triple[2].frame][triple[2].detection] == id;
}

// For a chance triple that begins on frame `a`: the probability that it gathers at least j
// more chance detections on the other frames (index j). A chance tracklet grows frame by frame
// from its span outwards, each hit tightening its fit; each frame's chance is taken with the
// fit of a typical tracklet on every frame from the triple up to that frame.
std::vector<double> Linker::ExtensionTail(int a) const {
  const int n = static_cast<int>(frames_.size());
  std::vector<double> typicalSigma(n);
  for (int f = 0; f < n; ++f) typicalSigma[f] = index_[f].sigmas.empty() ? 1.0 : MedianOf(index_[f].sigmas);
  std::vector<double> atLeast(1, 1.0);
  if (a + 3 > n) return atLeast;
  // The distribution of the number of chance hits (frames independent).
  std::vector<double> hits(1, 1.0);
  for (int f = 0; f < n; ++f) {
    if (f >= a && f < a + 3) continue;
    std::vector<TimedPoint> typical;
    for (int g = std::min(f + 1, a); g < std::max(f, a + 3); ++g) typical.push_back({Minutes(g), {0, 0}, typicalSigma[g]});
    const MotionLine line(typical, false);
    if (!line.valid()) continue;
    const FrameIndex& frame = index_[f];
    const PlanePoint centre{0.5 * (frame.xiMin + frame.xiMax), 0.5 * (frame.etaMin + frame.etaMax)};
    const double p = 1 - std::exp(-frame.ChanceHits(centre, line.SigmaAt(Minutes(f)), s_.tolerance));
    hits.push_back(0);
    for (std::size_t j = hits.size() - 1; j > 0; --j) hits[j] = hits[j] * (1 - p) + hits[j - 1] * p;
    hits[0] *= 1 - p;
  }
  atLeast.assign(hits.size(), 0.0);
  double tail = 0;
  for (std::size_t j = hits.size(); j-- > 0;) atLeast[j] = tail += hits[j];
  return atLeast;
}

// The chance hits per square arcsecond of sigma that a chance triple beginning on frame `a`
// meets on the other frames, its detections and theirs all of one sigma: each frame's with the
// fit of a tracklet on every frame from the triple up to it.
double Linker::UnitExtension(int a) const {
  const int n = static_cast<int>(frames_.size());
  double hits = 0;
  for (int f = 0; f < n; ++f) {
    if (f >= a && f < a + 3) continue;
    std::vector<TimedPoint> unit;
    for (int g = std::min(f + 1, a); g < std::max(f, a + 3); ++g) unit.push_back({Minutes(g), {0, 0}, 1.0});
    const MotionLine line(unit, false);
    if (line.valid()) hits += index_[f].UnitChanceHits(index_[f].Middle(), line.SigmaAt(Minutes(f)), s_.tolerance);
  }
  return hits;
}

// The chance tracklets of at least `frames` frames expected among detections all as precise
// as `sigma` (arcseconds), at the night's density: the figure a tracklet of such detections is
// judged by. The number of chance hits on the other frames taken as Poisson, which errs a
// little on the side of caution.
double Linker::ExpectedFalseAt(double sigma, int frames) const {
  const double s2 = sigma * sigma;
  double expected = 0;
  for (std::size_t a = 0; a < unitTriples_.size(); ++a)
    if (unitTriples_[a] > 0) expected += s2 * unitTriples_[a] * PoissonAtLeast(s2 * unitExtension_[a], frames - 3);
  return expected;
}

// The chance tracklets of at least n frames: the chance triples times the chance that they
// gather n - 3 more. A chance tracklet of more than three frames holds one confirmed triple
// at least, often several, so the figure is a bound above the number of such tracklets; for
// three frames it is their number.
std::vector<double> Linker::ExpectedFalse() const {
  const int n = static_cast<int>(frames_.size());
  std::vector<double> expected(n + 1, 0.0);
  for (int a = 0; a < n; ++a) {
    if (chanceTriples_[a] <= 0) continue;
    const std::vector<double> tail = ExtensionTail(a);
    for (int frames = 3; frames <= n; ++frames) {
      const std::size_t more = static_cast<std::size_t>(frames - 3);
      if (more < tail.size()) expected[frames] += chanceTriples_[a] * tail[more];
    }
  }
  return expected;
}

LinkResult Linker::Run() {
  LinkResult result;
  const int n = static_cast<int>(frames_.size());
  if (n < 3) return result;
  for (int a = 0; a + 2 < n; ++a) SeedFrom(a);
  result.seeds = seeds_;
  result.candidates = static_cast<int>(triples_.size());
  result.expectedFalse = ExpectedFalse();
  const int least = std::max(3, s_.minFrames);
  result.fewestFramesKept = n + 1;
  for (int frames = least; frames <= n; ++frames) {
    if (result.expectedFalse[frames] < s_.falseLimit) {
      result.fewestFramesKept = frames;
      break;
    }
  }
  // Each tracklet is judged by the chance of tracklets as precise as its own detections; the
  // night's most precise detection says how few frames any tracklet may have.
  unitExtension_.assign(n, 0.0);
  double sharpest = 0;
  for (int a = 0; a < n; ++a) {
    if (unitTriples_[a] > 0) unitExtension_[a] = UnitExtension(a);
    for (double sigma : index_[a].sigmas) sharpest = sharpest > 0 ? std::min(sharpest, sigma) : sigma;
  }
  int needed = n + 1;
  for (int frames = least; frames <= n && needed > n; ++frames)
    if (ExpectedFalseAt(sharpest, frames) < s_.falseLimit) needed = frames;
  if (needed > n) return result;
  for (const std::array<TrackletPoint, 3>& triple : triples_)
    if (!AlreadyGrown(triple)) Grow({triple.begin(), triple.end()}, needed);

  std::vector<Tracklet> passing;
  for (auto& [key, tracklet] : grown_) {
    const int count = static_cast<int>(tracklet.points.size());
    if (count < needed) continue;
    // Within the rates asked for as far as the fit can tell.
    const double rateSlack = kRateSigmas * tracklet.line.RateSigma();
    if (tracklet.rate + rateSlack < s_.minRate || tracklet.rate - rateSlack > s_.maxRate) continue;
    if (tracklet.rate < s_.motionSignificance * tracklet.line.RateSigma()) continue;
    double sumSigma2 = 0;
    for (const TrackletPoint& p : tracklet.points) sumSigma2 += std::pow(index_[p.frame].sigmas[p.detection], 2);
    tracklet.expectedFalse = ExpectedFalseAt(std::sqrt(sumSigma2 / count), count);
    if (!(tracklet.expectedFalse < s_.falseLimit)) continue;
    passing.push_back(tracklet);
  }
  // Where tracklets share a detection, the one of more frames wins: one detection is one
  // object.
  std::stable_sort(passing.begin(), passing.end(), [](const Tracklet& x, const Tracklet& y) {
    return x.points.size() > y.points.size();
  });
  std::vector<std::vector<bool>> taken(n);
  for (int f = 0; f < n; ++f) taken[f].assign(frames_[f].detections.size(), false);
  for (const Tracklet& tracklet : passing) {
    const bool free = std::none_of(tracklet.points.begin(), tracklet.points.end(),
                                   [&](const TrackletPoint& p) { return taken[p.frame][p.detection]; });
    if (!free) continue;
    for (const TrackletPoint& p : tracklet.points) taken[p.frame][p.detection] = true;
    result.tracklets.push_back(tracklet);
  }
  return result;
}

}  // namespace

LinkResult LinkTracklets(const std::vector<LinkFrame>& frames, const LinkSettings& settings) {
  return Linker(frames, settings).Run();
}

}  // namespace qv::movers
