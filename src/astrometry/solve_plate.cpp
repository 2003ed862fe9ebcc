#include "astrometry/solve_plate.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

#include "astrometry/plate_fit.h"
#include "astrometry/pointing_votes.h"
#include "astrometry/poisson_tail.h"
#include "astrometry/sky_vector.h"
#include "astrometry/star_pairing.h"
#include "core/angle_units.h"
#include "reduction/standard_coordinates.h"

namespace qv {

namespace {

// Pointings from the triangle votes that are checked against the stars.
constexpr int kMaxCandidates = 12;

// Depths of the triangle search, tried in turn until one finds a pointing far beyond chance.
constexpr int kSearchDepths[] = {1, 2, 4};

// The first check pairs the brighter stars only, with a radius that allows for the error of
// a pointing from one triangle: this many image stars (times the search depth), twice as
// many catalogue stars.
constexpr int kBrightCheckStars = 60;
constexpr double kBrightRadiusShare = 0.01;  // of the frame diagonal
constexpr double kBrightRadiusMin_px = 5.0;

// The checks against all stars pair within a radius of this many times the scatter of the
// fit, within these bounds (pixels).
constexpr double kRadiusPerScatter = 5.0;
constexpr double kMinRadius_px = 1.0;
constexpr double kMaxRadius_px = 3.0;
constexpr int kAllStarRounds = 3;

// Refits about the new frame centre until it moves less than this (radians; 1e-6 arcsec),
// at most this many times.
constexpr double kCentreSettled = 5e-12;
constexpr int kMaxCentreSteps = 5;

// Two checked pointings are the same when they put the frame's centre and its edges within
// this share of the frame diagonal (or kSamePointingMin_px) of one another.
constexpr double kSamePointingShare = 0.005;
constexpr double kSamePointingMin_px = 3.0;

// The triangle that suggests a pointing, and the affine fit after it, make this many pairs
// agree whatever the pointing: only the stars beyond them speak for it.
constexpr int kFreePairs = 3;

struct ImageSide {
  std::vector<PixelPoint> all;           // every image star
  std::vector<double> errors_px;         // their position errors (0 when unknown)
  std::vector<int> bright;               // the brightest, by flux
  std::vector<PixelPoint> brightPoints;  // their positions
};

// A pointing and the model about it, as a check improves it.
struct Pointing {
  SkyVector centre;
  PlateModel model;  // standard coordinates of the tangent plane at `centre`
  PlateFit fit;
  std::vector<int> catalogueOf;  // per fitted point: catalogue index
  std::vector<int> imageOf;      // per fitted point: image index
  double radius_px = 0.0;
  double lambda = 0.0;  // matches expected by chance
  int brightMatches = 0;
  int matches = 0;
  bool significant = false;  // the matches are far beyond chance
};

class Checker {
 public:
  Checker(const ImageSide& image, const MatchCatalogue& catalogue, const std::vector<int>& region,
          int cols, int rows, double radPerPixel)
      : image_(image),
        catalogue_(catalogue),
        region_(region),
        cols_(cols),
        rows_(rows),
        radPerPixel_(radPerPixel),
        centrePixel_{0.5 * (cols + 1), 0.5 * (rows + 1)} {}

  const PixelPoint& centrePixel() const { return centrePixel_; }

  // Pairs the catalogue stars that the pointing puts on the frame with the image stars and
  // fits the model to the pairs. brightOnly limits both sides to their brighter stars.
  bool Round(Pointing& p, bool brightOnly, double radius, PlateOrder maxOrder) const {
    const TangentPlane plane(p.centre);
    // Catalogue stars beyond this angle from the centre cannot lie on the frame.
    const double reach = 1.5 * 0.5 * std::hypot(cols_, rows_) * ModelScale(p.model);
    const double minCosine = reach < 1.5 ? std::cos(reach) : 0.07;
    std::vector<PixelPoint> predicted;
    std::vector<int> predictedStar;
    std::vector<double> predictedX, predictedY;
    const int maxCatalogue =
        brightOnly ? 2 * static_cast<int>(image_.bright.size()) : static_cast<int>(region_.size());
    for (int i : region_) {
      if (static_cast<int>(predicted.size()) >= maxCatalogue) break;
      const SkyVector& s = catalogue_.directions[i];
      if (Dot(s, plane.centre()) < minCosine) continue;
      double X = 0.0, Y = 0.0, x = 0.0, y = 0.0;
      if (!plane.Project(s, X, Y) || !p.model.Invert(X, Y, x, y)) continue;
      if (x < 0.5 - radius || x > cols_ + 0.5 + radius || y < 0.5 - radius ||
          y > rows_ + 0.5 + radius)
        continue;
      predicted.push_back({x, y});
      predictedStar.push_back(i);
      predictedX.push_back(X);
      predictedY.push_back(Y);
    }
    const std::vector<PixelPoint>& found = brightOnly ? image_.brightPoints : image_.all;
    const PointGrid grid(found, radius);
    const std::vector<PointPair> pairs = PairMutualNearest(predicted, grid, radius);
    if (static_cast<int>(pairs.size()) < 3) return false;

    std::vector<PlatePoint> points;
    p.catalogueOf.clear();
    p.imageOf.clear();
    for (const PointPair& pair : pairs) {
      const PixelPoint& f = found[pair.found];
      const int imageIndex = brightOnly ? image_.bright[pair.found] : pair.found;
      points.push_back({f.x, f.y, predictedX[pair.predicted], predictedY[pair.predicted],
                        image_.errors_px[imageIndex]});
      p.catalogueOf.push_back(predictedStar[pair.predicted]);
      p.imageOf.push_back(imageIndex);
    }
    if (!FitPlate(points, cols_, rows_, radPerPixel_, maxOrder, p.fit)) return false;
    // The fit about the frame centre it found, with the catalogue stars projected anew.
    if (!Recentre(p, points, maxOrder)) return false;
    p.radius_px = radius;
    p.lambda = static_cast<double>(found.size()) * predicted.size() * kPi * radius * radius /
               (static_cast<double>(cols_) * rows_);
    return true;
  }

  // Moves the tangent point to the frame centre the fit gives and fits again, until it
  // stays put.
  bool Recentre(Pointing& p, std::vector<PlatePoint>& points, PlateOrder maxOrder) const {
    for (int step = 0; step < kMaxCentreSteps; ++step) {
      double X = 0.0, Y = 0.0;
      p.fit.model.Evaluate(centrePixel_.x, centrePixel_.y, X, Y);
      p.centre = TangentPlane(p.centre).Direction(X, Y);
      p.model = p.fit.model;
      if (std::hypot(X, Y) < kCentreSettled) return true;
      const TangentPlane plane(p.centre);
      for (std::size_t k = 0; k < points.size(); ++k)
        plane.Project(catalogue_.directions[p.catalogueOf[k]], points[k].X, points[k].Y);
      if (!FitPlate(points, cols_, rows_, radPerPixel_, maxOrder, p.fit)) return false;
    }
    p.model = p.fit.model;
    return true;
  }

  // Scale of a model at the frame centre (radians per pixel).
  double ModelScale(const PlateModel& model) const {
    double Xx = 0.0, Xy = 0.0, Yx = 0.0, Yy = 0.0;
    model.Jacobian(centrePixel_.x, centrePixel_.y, Xx, Xy, Yx, Yy);
    return std::sqrt(std::fabs(Xx * Yy - Xy * Yx));
  }

  // Checks a candidate: the bright stars first, then all stars with a shrinking radius and
  // a model of any order.
  Pointing Check(const PointingCandidate& candidate) const {
    Pointing p;
    p.centre = candidate.centre;
    p.model.xCentre = centrePixel_.x;
    p.model.yCentre = centrePixel_.y;
    p.model.halfSize = 0.5 * std::max(cols_, rows_);
    p.model.xTerms = {0.0, candidate.Xx * p.model.halfSize, candidate.Xy * p.model.halfSize};
    p.model.yTerms = {0.0, candidate.Yx * p.model.halfSize, candidate.Yy * p.model.halfSize};

    const double diagonal = std::hypot(cols_, rows_);
    const double brightRadius = std::max(kBrightRadiusMin_px, kBrightRadiusShare * diagonal);
    if (!Round(p, true, brightRadius, PlateOrder::Affine)) return p;
    if (!Round(p, true, std::max(kBrightRadiusMin_px, 0.25 * brightRadius), PlateOrder::Affine))
      return p;
    p.brightMatches = p.fit.usedCount;
    if (p.brightMatches < kMinMatchedStars) return p;

    double radius = kMaxRadius_px;
    for (int round = 0; round < kAllStarRounds; ++round) {
      if (!Round(p, false, radius, PlateOrder::Cubic)) return p;
      const double scatter_px = p.fit.scatter / ModelScale(p.model);
      radius = std::clamp(kRadiusPerScatter * scatter_px, kMinRadius_px, kMaxRadius_px);
    }
    p.matches = p.fit.usedCount;
    return p;
  }

 private:
  const ImageSide& image_;
  const MatchCatalogue& catalogue_;
  const std::vector<int>& region_;
  int cols_, rows_;
  double radPerPixel_;
  PixelPoint centrePixel_;
};

// The sky directions of the frame centre and the middles of two edges under a pointing.
std::vector<SkyVector> Landmarks(const Pointing& p, int cols, int rows) {
  const TangentPlane plane(p.centre);
  std::vector<SkyVector> marks;
  const double xc = 0.5 * (cols + 1), yc = 0.5 * (rows + 1);
  const double points[3][2] = {
      {xc, yc}, {static_cast<double>(cols), yc}, {xc, static_cast<double>(rows)}};
  for (const auto& pixel : points) {
    double X = 0.0, Y = 0.0;
    p.model.Evaluate(pixel[0], pixel[1], X, Y);
    marks.push_back(plane.Direction(X, Y));
  }
  return marks;
}

bool SamePointing(const Pointing& a, const Pointing& b, int cols, int rows, double radPerPixel) {
  const double limit =
      std::max(kSamePointingMin_px, kSamePointingShare * std::hypot(cols, rows)) * radPerPixel;
  const std::vector<SkyVector> ma = Landmarks(a, cols, rows);
  const std::vector<SkyVector> mb = Landmarks(b, cols, rows);
  for (std::size_t k = 0; k < ma.size(); ++k) {
    const SkyVector d{ma[k].x - mb[k].x, ma[k].y - mb[k].y, ma[k].z - mb[k].z};
    if (std::sqrt(Dot(d, d)) > limit) return false;
  }
  return true;
}

// The solution's figures from the final fit about the frame centre.
PlateSolution SolutionOf(const Pointing& p, const std::vector<ImageStar>& imageStars,
                         const std::vector<CatalogueStar>& catalogueStars, int cols, int rows,
                         double radPerPixel) {
  PlateSolution s;
  s.cols = cols;
  s.rows = rows;

  // The final fit in the program's own standard coordinates about the frame centre; the
  // tangent point moves to where the fit puts the centre until it stays.
  double ra0 = 0.0, de0 = 0.0;
  RaDeOf(p.centre, ra0, de0);
  std::vector<PlatePoint> points(p.catalogueOf.size());
  PlateFit fit;
  bool fitted = false;
  for (int step = 0; step < kMaxCentreSteps; ++step) {
    for (std::size_t k = 0; k < points.size(); ++k) {
      const CatalogueStar& star = catalogueStars[p.catalogueOf[k]];
      const ImageStar& image = imageStars[p.imageOf[k]];
      points[k].x = image.x;
      points[k].y = image.y;
      points[k].error_px = image.positionError_px;
      StdCoordin(ra0, de0, star.ra, star.de, points[k].X, points[k].Y);
    }
    PlateFit trial;
    if (!FitPlate(points, cols, rows, radPerPixel, PlateOrder::Cubic, trial)) break;
    fit = trial;
    fitted = true;
    s.ra0 = ra0;
    s.de0 = de0;
    double X = 0.0, Y = 0.0;
    fit.model.Evaluate(0.5 * (cols + 1), 0.5 * (rows + 1), X, Y);
    if (std::hypot(X, Y) < kCentreSettled) break;
    RaDecl(ra0, de0, X, Y, ra0, de0);
  }
  // The check fitted these very pairs; should they fail now, there is no solution.
  if (!fitted) return s;
  s.failure = SolveFailure::None;
  s.model = fit.model;
  s.starsUsed = fit.usedCount;

  double Xx = 0.0, Xy = 0.0, Yx = 0.0, Yy = 0.0;
  s.model.Jacobian(0.5 * (cols + 1), 0.5 * (rows + 1), Xx, Xy, Yx, Yy);
  const double det = Xx * Yy - Xy * Yx;
  s.arcsecPerPixel = std::sqrt(std::fabs(det)) / kArcsecToRad;
  // Shown with north up, the sky itself has east on the left: X (west) grows with x while Y
  // (north) falls with y, a negative determinant. A positive one is its mirror image.
  s.mirrored = det > 0.0;
  // North on the frame: the pixel step that raises Y alone, (-Xy, Xx) / det.
  const double northX = -Xy / det;
  const double northY = Xx / det;
  double rotation = std::atan2(-northX, -northY) / kDegToRad;
  if (rotation < 0.0) rotation += 360.0;
  s.rotation_deg = rotation;

  double sumRa = 0.0, sumDe = 0.0;
  for (std::size_t k = 0; k < points.size(); ++k) {
    StarMatch m;
    m.imageIndex = p.imageOf[k];
    m.catalogueIndex = p.catalogueOf[k];
    m.used = fit.used[k];
    const CatalogueStar& star = catalogueStars[m.catalogueIndex];
    double ra = 0.0, de = 0.0;
    s.PixelToSky(points[k].x, points[k].y, ra, de);
    double dRa = ra - star.ra;
    if (dRa > 12.0) dRa -= 24.0;
    if (dRa < -12.0) dRa += 24.0;
    m.dRa_arcsec = dRa * kArcsecPerHour * std::cos(de * kDegToRad);
    m.dDe_arcsec = (de - star.de) * kArcsecPerDeg;
    double x = 0.0, y = 0.0;
    if (s.SkyToPixel(star.ra, star.de, x, y)) {
      m.dx_px = points[k].x - x;
      m.dy_px = points[k].y - y;
    }
    if (m.used) {
      sumRa += m.dRa_arcsec * m.dRa_arcsec;
      sumDe += m.dDe_arcsec * m.dDe_arcsec;
    }
    s.matches.push_back(m);
  }
  if (s.starsUsed > 0) {
    s.rmsRa_arcsec = std::sqrt(sumRa / s.starsUsed);
    s.rmsDe_arcsec = std::sqrt(sumDe / s.starsUsed);
  }
  return s;
}

PlateSolution Failed(SolveFailure failure) {
  PlateSolution s;
  s.failure = failure;
  return s;
}

}  // namespace

PlateSolution SolvePlate(const std::vector<ImageStar>& imageStarsGiven, int cols, int rows,
                         const std::vector<CatalogueStar>& catalogueStars, const SolveHint& hint,
                         const WorkProgress& progress) {
  // The stars on the frame with a position and a flux; the solution names them by their
  // place in the list given.
  std::vector<ImageStar> imageStars;
  std::vector<int> givenIndex;
  for (std::size_t i = 0; i < imageStarsGiven.size(); ++i) {
    const ImageStar& star = imageStarsGiven[i];
    if (!std::isfinite(star.x) || !std::isfinite(star.y) || !std::isfinite(star.flux)) continue;
    if (star.x < 0.5 || star.y < 0.5 || star.x > cols + 0.5 || star.y > rows + 0.5) continue;
    imageStars.push_back(star);
    givenIndex.push_back(static_cast<int>(i));
  }
  if (static_cast<int>(imageStars.size()) < kMinMatchedStars)
    return Failed(SolveFailure::TooFewImageStars);
  if (!(hint.arcsecPerPixel > 0.0) || !std::isfinite(hint.ra) || !std::isfinite(hint.de))
    return Failed(SolveFailure::NoUnambiguousMatch);

  const MatchCatalogue catalogue = MatchCatalogueOf(catalogueStars);
  // The catalogue stars of the region the hint allows, brightest first.
  const SkyRegion region = CatalogueRegionFor(hint, cols, rows);
  const SkyVector hintCentre = SkyVectorOf(hint.ra, hint.de);
  const double regionCosine = std::cos(region.radius_deg * kDegToRad);
  std::vector<int> inRegion;
  for (int i : catalogue.brightestFirst)
    if (Dot(catalogue.directions[i], hintCentre) >= regionCosine) inRegion.push_back(i);
  if (static_cast<int>(inRegion.size()) < kMinMatchedStars)
    return Failed(SolveFailure::NoCatalogueStars);

  std::vector<PixelPoint> allImage;
  std::vector<double> imageErrors;
  for (const ImageStar& star : imageStars) {
    allImage.push_back({star.x, star.y});
    imageErrors.push_back(star.positionError_px);
  }
  std::vector<int> byFlux(imageStars.size());
  std::iota(byFlux.begin(), byFlux.end(), 0);
  std::stable_sort(byFlux.begin(), byFlux.end(),
                   [&](int l, int r) { return imageStars[l].flux > imageStars[r].flux; });
  const double radPerPixel = hint.arcsecPerPixel * kArcsecToRad;

  long hypotheses = 0;  // over all depths tried: each pointing tried is a chance for a fluke
  const int depths = static_cast<int>(std::size(kSearchDepths));
  for (int d = 0; d < depths; ++d) {
    // Each depth gets an equal share of the progress, half for the votes, half for checks.
    const double shareBefore = static_cast<double>(d) / depths;
    const WorkProgress votingProgress = [&](double share) {
      return KeepWorking(progress, shareBefore + 0.5 * share / depths);
    };
    bool stopped = false;
    long tried = 0;
    const std::vector<PointingCandidate> candidates =
        FindPointingCandidates(imageStars, cols, rows, catalogue, hint, kSearchDepths[d],
                               kMaxCandidates, votingProgress, tried, stopped);
    if (stopped) return Failed(SolveFailure::Stopped);
    hypotheses += tried;

    // The bright stars of the first check, as many more as the search goes deeper.
    ImageSide image;
    image.all = allImage;
    image.errors_px = imageErrors;
    image.bright.assign(byFlux.begin(),
                        byFlux.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                             byFlux.size(), kBrightCheckStars * kSearchDepths[d])));
    for (int i : image.bright) image.brightPoints.push_back(allImage[i]);
    const Checker checker(image, catalogue, inRegion, cols, rows, radPerPixel);

    std::vector<Pointing> checked;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      const double share = 0.5 + 0.5 * static_cast<double>(c) / candidates.size();
      if (!KeepWorking(progress, shareBefore + share / depths))
        return Failed(SolveFailure::Stopped);
      Pointing p = checker.Check(candidates[c]);
      // The chance that as many stars agree by accident with any of the pointings tried.
      const double logChance =
          LogPoissonTail(p.matches - kFreePairs, p.lambda) + std::log(std::max(hypotheses, 1L)) +
          std::log(std::max(hint.searches, 1L));
      p.significant = p.matches >= kMinMatchedStars && logChance < -kMinMatchSurprise;
      checked.push_back(p);
    }

    // The best pointing by the stars that agree with it, and its best distinct rival.
    const auto best =
        std::max_element(checked.begin(), checked.end(), [](const Pointing& l, const Pointing& r) {
          return std::tie(l.significant, l.matches, l.brightMatches) <
                 std::tie(r.significant, r.matches, r.brightMatches);
        });
    if (best == checked.end() || !best->significant) continue;
    // Rivals are compared by all their stars: pointings that fail on the bright stars already
    // (matches 0) are no rivals. A clear pointing with a strong rival is no solution, and a
    // deeper search would only find more of the same.
    int rivalMatches = 0;
    for (const Pointing& other : checked) {
      if (&other == &*best || other.matches == 0) continue;
      if (SamePointing(other, *best, cols, rows, radPerPixel)) continue;
      rivalMatches = std::max(rivalMatches, other.matches);
    }
    if (rivalMatches >= kRivalShare * best->matches)
      return Failed(SolveFailure::NoUnambiguousMatch);
    PlateSolution solution = SolutionOf(*best, imageStars, catalogueStars, cols, rows, radPerPixel);
    solution.rivalMatches = rivalMatches;
    for (StarMatch& m : solution.matches) m.imageIndex = givenIndex[m.imageIndex];
    KeepWorking(progress, 1.0);
    return solution;
  }
  return Failed(SolveFailure::NoUnambiguousMatch);
}

}  // namespace qv
