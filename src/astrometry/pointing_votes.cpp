#include "astrometry/pointing_votes.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "core/angle_units.h"
#include "core/median.h"

namespace qv {

namespace {

using Complex = std::complex<double>;

// The brighter stars: the frame is cut into about this many cells and the brightest few of
// each cell are taken (times the depth of the search), so that a bright corner does not take
// all the triangles. The catalogue takes more per cell of the same size, since some of its
// stars are missing from the frame and its magnitudes rank the stars a little differently.
constexpr double kCellsPerFrame = 16.0;
constexpr int kImageStarsPerCell = 3;
constexpr int kCatalogueStarsPerCell = 5;

// Each star makes triangles with pairs of its nearest bright neighbours.
constexpr int kImageNeighbours = 6;
constexpr int kCatalogueNeighbours = 9;

// Triangles whose longest side is shorter than this share of the frame's shorter side (or
// kMinSide_px) give shapes and directions too loose to vote with.
constexpr double kMinSideShare = 0.04;
constexpr double kMinSide_px = 15.0;

// Triangles that are nearly isosceles have no safe order of their corners, nearly flat ones
// no safe orientation: the sides must differ by this share of the longest side, and twice
// the area must reach this share of its square.
constexpr double kSideGap = 0.03;
constexpr double kMinFlatness = 0.05;

// Two shapes agree when their side ratios differ by less than this, plus the error that a
// centroid error of about half a pixel gives the ratios of an image triangle.
constexpr double kShapeSlack = 0.008;
constexpr double kShapeError_px = 1.0;

// Shapes are indexed in cells of this size of the ratios (middle ratio 0.5..1, shortest
// ratio 0..1).
constexpr double kShapeCell = 0.01;
constexpr int kMiddleCells = 50;
constexpr int kShortestCells = 100;

// Votes are counted in cells of the frame centre's place (a share of the frame diagonal)
// and of the direction of the frame's x axis (degrees); correct pairs fall within a few
// tenths of a per cent and a fraction of a degree of one another.
constexpr double kCentreCellShare = 0.02;
constexpr double kAngleCell_deg = 3.0;
constexpr int kAngleCells = 120;

// Allowance beyond the hint's own limits (one field width off, the scale tolerance).
constexpr double kHintMargin = 1.15;

// Vote cells whose neighbourhoods are summed to pick the candidates.
constexpr std::size_t kCellsConsidered = 300;

// How often the triangle lookup reports progress (image triangles).
constexpr int kProgressEvery = 32;

struct Planar {
  double x = 0.0, y = 0.0;
};

struct Triangle {
  int corner[3] = {0, 0, 0};  // opposite the longest, the middle and the shortest side
  double longest = 0.0;
  double middleRatio = 0.0;    // middle / longest side
  double shortestRatio = 0.0;  // shortest / longest side
};

// The points in square cells, for finding the nearest neighbours of each without comparing
// every pair (the catalogue's bright set of a deep search holds thousands of stars).
class NeighbourGrid {
 public:
  explicit NeighbourGrid(const std::vector<Planar>& points) : points_(points) {
    if (points_.empty()) return;
    double xMax = points_[0].x, yMax = points_[0].y;
    xMin_ = xMax;
    yMin_ = yMax;
    for (const Planar& p : points_) {
      xMin_ = std::min(xMin_, p.x);
      yMin_ = std::min(yMin_, p.y);
      xMax = std::max(xMax, p.x);
      yMax = std::max(yMax, p.y);
    }
    // About two points a cell.
    cell_ = std::max(std::sqrt((xMax - xMin_ + 1.0) * (yMax - yMin_ + 1.0) * 2.0 / points_.size()),
                     1e-9);
    columns_ = static_cast<int>((xMax - xMin_) / cell_) + 1;
    rows_ = static_cast<int>((yMax - yMin_) / cell_) + 1;
    cells_.resize(static_cast<std::size_t>(columns_) * rows_);
    for (int i = 0; i < static_cast<int>(points_.size()); ++i)
      cells_[static_cast<std::size_t>(RowOf(points_[i])) * columns_ + ColumnOf(points_[i])]
          .push_back(i);
  }

  // Indices of the k points nearest to point i, nearest first: rings of cells around it
  // are searched until the next ring lies beyond the k-th nearest found.
  std::vector<int> Nearest(int i, int k) const {
    const Planar& p = points_[i];
    const int cx = ColumnOf(p), cy = RowOf(p);
    std::vector<std::pair<double, int>> found;
    for (int ring = 0;; ++ring) {
      for (int gy = cy - ring; gy <= cy + ring; ++gy) {
        for (int gx = cx - ring; gx <= cx + ring; ++gx) {
          if (std::max(std::abs(gx - cx), std::abs(gy - cy)) != ring) continue;
          if (gx < 0 || gy < 0 || gx >= columns_ || gy >= rows_) continue;
          for (int j : cells_[static_cast<std::size_t>(gy) * columns_ + gx]) {
            if (j == i) continue;
            const double dx = points_[j].x - p.x, dy = points_[j].y - p.y;
            found.push_back({dx * dx + dy * dy, j});
          }
        }
      }
      const bool allSeen = ring > std::max(columns_, rows_);
      if (static_cast<int>(found.size()) >= k || allSeen) {
        std::sort(found.begin(), found.end());
        const double reach = ring * cell_;  // every point nearer than this has been seen
        if (allSeen || found[static_cast<std::size_t>(k - 1)].first <= reach * reach) break;
      }
    }
    const std::size_t keep = std::min<std::size_t>(k, found.size());
    std::vector<int> nearest(keep);
    for (std::size_t n = 0; n < keep; ++n) nearest[n] = found[n].second;
    return nearest;
  }

 private:
  int ColumnOf(const Planar& p) const {
    return std::min(static_cast<int>((p.x - xMin_) / cell_), columns_ - 1);
  }
  int RowOf(const Planar& p) const {
    return std::min(static_cast<int>((p.y - yMin_) / cell_), rows_ - 1);
  }

  const std::vector<Planar>& points_;
  double xMin_ = 0.0, yMin_ = 0.0, cell_ = 1.0;
  int columns_ = 1, rows_ = 1;
  std::vector<std::vector<int>> cells_;
};

// The triangles each point makes with pairs of its nearest neighbours (positions in
// `plane`), each once, with sides measured by side(i, j), kept when the longest side lies
// within [minSide, maxSide] and the shape is safe to order.
template <typename SideLength>
std::vector<Triangle> TrianglesOf(const std::vector<Planar>& plane, int neighbours, double minSide,
                                  double maxSide, SideLength side) {
  std::vector<Triangle> triangles;
  std::unordered_set<std::uint64_t> seen;
  const NeighbourGrid grid(plane);
  const int n = static_cast<int>(plane.size());
  for (int i = 0; i < n; ++i) {
    const std::vector<int> near = grid.Nearest(i, neighbours);
    for (std::size_t a = 0; a < near.size(); ++a) {
      for (std::size_t b = a + 1; b < near.size(); ++b) {
        int v[3] = {i, near[a], near[b]};
        std::sort(v, v + 3);
        const std::uint64_t key = (static_cast<std::uint64_t>(v[0]) << 42) |
                                  (static_cast<std::uint64_t>(v[1]) << 21) |
                                  static_cast<std::uint64_t>(v[2]);
        if (!seen.insert(key).second) continue;
        // Side k lies opposite corner v[k].
        std::pair<double, int> sides[3] = {
            {side(v[1], v[2]), v[0]}, {side(v[0], v[2]), v[1]}, {side(v[0], v[1]), v[2]}};
        std::sort(sides, sides + 3, [](const auto& l, const auto& r) { return l.first > r.first; });
        const double s1 = sides[0].first, s2 = sides[1].first, s3 = sides[2].first;
        if (s1 < minSide || s1 > maxSide) continue;
        if (s1 - s2 < kSideGap * s1 || s2 - s3 < kSideGap * s1) continue;
        // Twice the area by Heron's formula, against the square of the longest side.
        const double p = (s1 + s2 + s3) * (-s1 + s2 + s3) * (s1 - s2 + s3) * (s1 + s2 - s3);
        if (!(p > 0.0) || 0.5 * std::sqrt(p) < kMinFlatness * s1 * s1) continue;
        Triangle t;
        for (int k = 0; k < 3; ++k) t.corner[k] = sides[k].second;
        t.longest = s1;
        t.middleRatio = s2 / s1;
        t.shortestRatio = s3 / s1;
        triangles.push_back(t);
      }
    }
  }
  return triangles;
}

// The brightest `perCell` points of every cell of the given size, from points listed
// brightest first; returns their indices.
std::vector<int> BrightestPerCell(const std::vector<Planar>& points,
                                  const std::vector<int>& brightestFirst, double cellSize,
                                  int perCell) {
  std::unordered_map<std::uint64_t, int> taken;
  std::vector<int> chosen;
  for (int i : brightestFirst) {
    const auto cx = static_cast<std::int64_t>(std::floor(points[i].x / cellSize));
    const auto cy = static_cast<std::int64_t>(std::floor(points[i].y / cellSize));
    const std::uint64_t key = (static_cast<std::uint64_t>(cx + (1 << 30)) << 32) |
                              static_cast<std::uint64_t>(cy + (1 << 30));
    int& count = taken[key];
    if (count >= perCell) continue;
    ++count;
    chosen.push_back(i);
  }
  return chosen;
}

double Cross(Complex a, Complex b) { return a.real() * b.imag() - a.imag() * b.real(); }

// A pointing from one pair of similar triangles: the similarity (or mirrored similarity)
// that carries the image corners onto the catalogue corners in the tangent plane at the
// first catalogue corner, applied to the frame centre and to two points beside it.
struct Hypothesis {
  bool mirrored = false;  // the image corners turn the other way round than the catalogue's
  SkyVector centre, besideX, besideY;
};

Hypothesis HypothesisOf(const Planar image[3], const SkyVector sky[3], const Planar& centrePixel,
                        double step_px) {
  const TangentPlane local(sky[0]);
  Complex p[3], q[3];
  for (int k = 0; k < 3; ++k) {
    p[k] = {image[k].x, image[k].y};
    double X = 0.0, Y = 0.0;
    local.Project(sky[k], X, Y);
    q[k] = {X, Y};
  }
  Hypothesis h;
  h.mirrored = (Cross(p[1] - p[0], p[2] - p[0]) > 0.0) != (Cross(q[1] - q[0], q[2] - q[0]) > 0.0);
  const Complex pm = (p[0] + p[1] + p[2]) / 3.0;
  const Complex qm = (q[0] + q[1] + q[2]) / 3.0;
  Complex top = 0.0;
  double bottom = 0.0;
  for (int k = 0; k < 3; ++k) {
    const Complex dp = h.mirrored ? std::conj(p[k] - pm) : p[k] - pm;
    top += (q[k] - qm) * std::conj(dp);
    bottom += std::norm(dp);
  }
  const Complex a = top / bottom;
  auto toSky = [&](double x, double y) {
    const Complex d = Complex(x, y) - pm;
    const Complex onPlane = qm + a * (h.mirrored ? std::conj(d) : d);
    return local.Direction(onPlane.real(), onPlane.imag());
  };
  h.centre = toSky(centrePixel.x, centrePixel.y);
  h.besideX = toSky(centrePixel.x + step_px, centrePixel.y);
  h.besideY = toSky(centrePixel.x, centrePixel.y + step_px);
  return h;
}

// One vote: the place of the frame centre in the hint's tangent plane (pixels of the
// hinted scale), the direction of the frame's x axis there (degrees), and the triangles.
struct Vote {
  bool mirrored = false;
  double cx = 0.0, cy = 0.0, angle_deg = 0.0;
  int imageTriangle = 0, catalogueTriangle = 0;
};

struct CellIndex {
  bool mirrored;
  int cx, cy, angle;
};

std::uint64_t KeyOf(const CellIndex& c) {
  const int angle = ((c.angle % kAngleCells) + kAngleCells) % kAngleCells;
  return (static_cast<std::uint64_t>(c.mirrored) << 63) |
         (static_cast<std::uint64_t>(angle) << 48) |
         (static_cast<std::uint64_t>(c.cx + (1 << 23)) << 24) |
         static_cast<std::uint64_t>(c.cy + (1 << 23));
}

// Difference of two angles brought into -180..180 degrees.
double AngleBetween(double a_deg, double b_deg) { return std::remainder(a_deg - b_deg, 360.0); }

// The bright stars of one side in a plane of pixels (of the hinted scale for the catalogue),
// and the triangles they make; the catalogue keeps the stars' directions besides.
struct BrightTriangles {
  std::vector<Planar> plane;
  std::vector<SkyVector> sky;
  std::vector<Triangle> triangles;
};

// What the search takes from the frame and the hint.
struct SearchGeometry {
  SearchGeometry(int frameCols, int frameRows, const SolveHint& hint)
      : cols(frameCols),
        rows(frameRows),
        tolerance(std::clamp(hint.scaleTolerance, 0.0, 0.5)),
        radPerPixel(hint.arcsecPerPixel * kArcsecToRad),
        cellSize(std::sqrt(static_cast<double>(cols) * rows / kCellsPerFrame)),
        minSide(std::max(kMinSide_px, kMinSideShare * std::min(cols, rows))),
        longestSide(static_cast<double>(std::max(cols, rows)) * 1.5),
        hintPlane(SkyVectorOf(hint.ra, hint.de)),
        // The image side over the catalogue side (at the hinted scale) is the hinted scale
        // over the true one.
        minRatio(1.0 / ((1.0 + tolerance) * kHintMargin)),
        maxRatio(kHintMargin / std::max(1.0 - tolerance, 0.1)),
        maxCentreOffset_px(std::max(cols, rows) * (1.0 + tolerance) * kHintMargin),
        centrePixel{0.5 * (cols + 1), 0.5 * (rows + 1)},
        step_px(0.25 * std::min(cols, rows)),
        centreCell(kCentreCellShare * std::hypot(cols, rows)) {}

  int cols, rows;
  double tolerance, radPerPixel, cellSize, minSide, longestSide;
  TangentPlane hintPlane;
  double minRatio, maxRatio, maxCentreOffset_px;
  Planar centrePixel;
  double step_px, centreCell;
};

// The bright image stars and their triangles (pixels).
BrightTriangles ImageTriangles(const std::vector<ImageStar>& imageStars, const SearchGeometry& g, int depth) {
  std::vector<Planar> imagePlane(imageStars.size());
  for (std::size_t i = 0; i < imageStars.size(); ++i) imagePlane[i] = {imageStars[i].x, imageStars[i].y};
  std::vector<int> imageOrder(imageStars.size());
  std::iota(imageOrder.begin(), imageOrder.end(), 0);
  std::stable_sort(imageOrder.begin(), imageOrder.end(),
                   [&](int l, int r) { return imageStars[l].flux > imageStars[r].flux; });
  BrightTriangles image;
  for (int i : BrightestPerCell(imagePlane, imageOrder, g.cellSize, kImageStarsPerCell * depth))
    image.plane.push_back(imagePlane[i]);
  image.triangles = TrianglesOf(image.plane, kImageNeighbours, g.minSide, g.longestSide, [&](int a, int b) {
    return std::hypot(image.plane[a].x - image.plane[b].x, image.plane[a].y - image.plane[b].y);
  });
  return image;
}

// The bright catalogue stars in the tangent plane of the hint, in pixels of the hinted
// scale, and their triangles with sides from the true angles between the stars.
BrightTriangles CatalogueTriangles(const MatchCatalogue& catalogue, const SearchGeometry& g, int depth) {
  std::vector<Planar> cataloguePlane(catalogue.directions.size());
  std::vector<int> projectable;
  for (int i : catalogue.brightestFirst) {
    double X = 0.0, Y = 0.0;
    if (!g.hintPlane.Project(catalogue.directions[i], X, Y)) continue;
    cataloguePlane[i] = {X / g.radPerPixel, Y / g.radPerPixel};
    projectable.push_back(i);
  }
  BrightTriangles bright;
  for (int i : BrightestPerCell(cataloguePlane, projectable, g.cellSize, kCatalogueStarsPerCell * depth)) {
    bright.plane.push_back(cataloguePlane[i]);
    bright.sky.push_back(catalogue.directions[i]);
  }
  // The shortest catalogue side an image side may match is the image's shortest at the
  // largest scale, and so on.
  bright.triangles = TrianglesOf(
      bright.plane, kCatalogueNeighbours, g.minSide * (1.0 - g.tolerance) / kHintMargin,
      g.longestSide * (1.0 + g.tolerance) * kHintMargin, [&](int a, int b) {
        const SkyVector& u = bright.sky[a];
        const SkyVector& v = bright.sky[b];
        const double chord =
            std::sqrt((u.x - v.x) * (u.x - v.x) + (u.y - v.y) * (u.y - v.y) + (u.z - v.z) * (u.z - v.z));
        return 2.0 * std::asin(0.5 * chord) / g.radPerPixel;
      });
  return bright;
}

// The catalogue triangles by the cell of their shape.
class ShapeIndex {
 public:
  explicit ShapeIndex(const std::vector<Triangle>& triangles)
      : cells_(static_cast<std::size_t>(kMiddleCells) * kShortestCells) {
    for (std::size_t t = 0; t < triangles.size(); ++t)
      cells_[Cell(MiddleCell(triangles[t].middleRatio), ShortestCell(triangles[t].shortestRatio))].push_back(
          static_cast<int>(t));
  }
  static int MiddleCell(double r) { return std::clamp(static_cast<int>((r - 0.5) / kShapeCell), 0, kMiddleCells - 1); }
  static int ShortestCell(double r) { return std::clamp(static_cast<int>(r / kShapeCell), 0, kShortestCells - 1); }
  const std::vector<int>& At(int middle, int shortest) const { return cells_[Cell(middle, shortest)]; }

 private:
  static std::size_t Cell(int middle, int shortest) {
    return static_cast<std::size_t>(middle) * kShortestCells + shortest;
  }
  std::vector<std::vector<int>> cells_;
};

// Every vote, and the votes counted by cell.
struct VoteCount {
  std::vector<Vote> all;
  std::unordered_map<std::uint64_t, int> perCell;
  std::unordered_map<std::uint64_t, CellIndex> cellOf;
};

// Every image triangle votes with the catalogue triangles of its shape for where the frame
// points. Returns false when progress asks to stop.
bool CastVotes(const BrightTriangles& image, const BrightTriangles& catalogue, const SearchGeometry& g,
               const WorkProgress& progress, VoteCount& votes, long& hypotheses) {
  const ShapeIndex shapes(catalogue.triangles);
  for (std::size_t t = 0; t < image.triangles.size(); ++t) {
    if (t % kProgressEvery == 0 && !KeepWorking(progress, 0.5 * static_cast<double>(t) / image.triangles.size()))
      return false;
    const Triangle& it = image.triangles[t];
    const double slack = kShapeSlack + kShapeError_px / it.longest;
    Planar corners[3];
    for (int k = 0; k < 3; ++k) corners[k] = image.plane[it.corner[k]];
    for (int m = ShapeIndex::MiddleCell(it.middleRatio - slack); m <= ShapeIndex::MiddleCell(it.middleRatio + slack);
         ++m) {
      for (int s = ShapeIndex::ShortestCell(it.shortestRatio - slack);
           s <= ShapeIndex::ShortestCell(it.shortestRatio + slack); ++s) {
        for (int index : shapes.At(m, s)) {
          const Triangle& ct = catalogue.triangles[index];
          if (std::fabs(ct.middleRatio - it.middleRatio) > slack ||
              std::fabs(ct.shortestRatio - it.shortestRatio) > slack)
            continue;
          const double ratio = it.longest / ct.longest;
          if (ratio < g.minRatio || ratio > g.maxRatio) continue;
          SkyVector sky[3];
          for (int k = 0; k < 3; ++k) sky[k] = catalogue.sky[ct.corner[k]];
          const Hypothesis h = HypothesisOf(corners, sky, g.centrePixel, g.step_px);
          double cx = 0.0, cy = 0.0, ax = 0.0, ay = 0.0;
          if (!g.hintPlane.Project(h.centre, cx, cy) || !g.hintPlane.Project(h.besideX, ax, ay)) continue;
          cx /= g.radPerPixel;
          cy /= g.radPerPixel;
          if (std::hypot(cx, cy) > g.maxCentreOffset_px) continue;
          const double angle_deg = std::atan2(ay / g.radPerPixel - cy, ax / g.radPerPixel - cx) / kDegToRad;
          const CellIndex cell{h.mirrored, static_cast<int>(std::floor(cx / g.centreCell)),
                               static_cast<int>(std::floor(cy / g.centreCell)),
                               static_cast<int>(std::floor(angle_deg / kAngleCell_deg))};
          const std::uint64_t key = KeyOf(cell);
          ++votes.perCell[key];
          votes.cellOf.emplace(key, cell);
          votes.all.push_back({h.mirrored, cx, cy, angle_deg, static_cast<int>(t), index});
          ++hypotheses;
        }
      }
    }
  }
  return true;
}

// The cells with the most votes, each with the votes of its neighbours added (a pointing
// near a cell border spreads its votes over both sides), most first: (votes, cell key).
std::vector<std::pair<int, std::uint64_t>> RankedCells(const VoteCount& votes) {
  std::vector<std::pair<int, std::uint64_t>> ranked;
  ranked.reserve(votes.perCell.size());
  for (const auto& [key, count] : votes.perCell) ranked.push_back({count, key});
  const std::size_t considered = std::min(kCellsConsidered, ranked.size());
  std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(considered), ranked.end(),
                    [](const auto& l, const auto& r) { return l.first > r.first; });
  ranked.resize(considered);
  for (auto& [sum, key] : ranked) {
    const CellIndex c = votes.cellOf.at(key);
    sum = 0;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        for (int da = -1; da <= 1; ++da) {
          const auto found = votes.perCell.find(KeyOf({c.mirrored, c.cx + dx, c.cy + dy, c.angle + da}));
          if (found != votes.perCell.end()) sum += found->second;
        }
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& l, const auto& r) { return l.first > r.first; });
  return ranked;
}

// Whether cell `c` neighbours one already taken, and so holds the same pointing.
bool NextToTaken(const CellIndex& c, const std::vector<CellIndex>& taken) {
  return std::any_of(taken.begin(), taken.end(), [&](const CellIndex& t) {
    const int da =
        std::abs(((t.angle - c.angle) % kAngleCells + kAngleCells + kAngleCells / 2) % kAngleCells - kAngleCells / 2);
    return t.mirrored == c.mirrored && std::abs(t.cx - c.cx) <= 2 && std::abs(t.cy - c.cy) <= 2 && da <= 2;
  });
}

// The vote of the neighbourhood of cell `c` nearest to its median pointing, which stands for
// it: a chance pair of triangles that falls into the same cells stays out.
const Vote& CentralVote(const CellIndex& c, const std::vector<Vote>& votes, double centreCell) {
  std::vector<const Vote*> near;
  for (const Vote& v : votes) {
    if (v.mirrored != c.mirrored) continue;
    if (std::abs(static_cast<int>(std::floor(v.cx / centreCell)) - c.cx) > 1 ||
        std::abs(static_cast<int>(std::floor(v.cy / centreCell)) - c.cy) > 1)
      continue;
    if (std::fabs(AngleBetween(v.angle_deg, (c.angle + 0.5) * kAngleCell_deg)) > 1.5 * kAngleCell_deg) continue;
    near.push_back(&v);
  }
  std::vector<double> xs, ys, angles;
  for (const Vote* v : near) {
    xs.push_back(v->cx);
    ys.push_back(v->cy);
    angles.push_back(AngleBetween(v->angle_deg, near.front()->angle_deg));
  }
  const double mx = MedianOf(xs), my = MedianOf(ys), ma = MedianOf(angles);
  const Vote* central = near.front();
  double closest = std::numeric_limits<double>::infinity();
  for (const Vote* v : near) {
    const double d = std::pow((v->cx - mx) / centreCell, 2) + std::pow((v->cy - my) / centreCell, 2) +
                     std::pow((AngleBetween(v->angle_deg, near.front()->angle_deg) - ma) / kAngleCell_deg, 2);
    if (d < closest) closest = d, central = v;
  }
  return *central;
}

// The pointing of the triangle pair of `vote`, with `votes` votes.
PointingCandidate CandidateOf(const Vote& vote, int votes, const BrightTriangles& image,
                              const BrightTriangles& catalogue, const SearchGeometry& g) {
  Planar corners[3];
  SkyVector sky[3];
  const Triangle& it = image.triangles[vote.imageTriangle];
  const Triangle& ct = catalogue.triangles[vote.catalogueTriangle];
  for (int k = 0; k < 3; ++k) {
    corners[k] = image.plane[it.corner[k]];
    sky[k] = catalogue.sky[ct.corner[k]];
  }
  const Hypothesis h = HypothesisOf(corners, sky, g.centrePixel, g.step_px);
  const TangentPlane plane(h.centre);
  double Xx = 0.0, Yx = 0.0, Xy = 0.0, Yy = 0.0;
  plane.Project(h.besideX, Xx, Yx);
  plane.Project(h.besideY, Xy, Yy);
  return {h.centre, Xx / g.step_px, Xy / g.step_px, Yx / g.step_px, Yy / g.step_px, votes};
}

}  // namespace

MatchCatalogue MatchCatalogueOf(const std::vector<CatalogueStar>& stars) {
  MatchCatalogue catalogue;
  catalogue.directions.reserve(stars.size());
  catalogue.mags.reserve(stars.size());
  for (const CatalogueStar& star : stars) {
    catalogue.directions.push_back(SkyVectorOf(star.ra, star.de));
    catalogue.mags.push_back(star.mag);
  }
  catalogue.brightestFirst.resize(stars.size());
  std::iota(catalogue.brightestFirst.begin(), catalogue.brightestFirst.end(), 0);
  // A star without a usable magnitude counts as the faintest.
  auto rank = [&](int i) {
    return std::isfinite(catalogue.mags[i]) ? catalogue.mags[i]
                                            : std::numeric_limits<double>::infinity();
  };
  std::stable_sort(catalogue.brightestFirst.begin(), catalogue.brightestFirst.end(),
                   [&](int l, int r) { return rank(l) < rank(r); });
  return catalogue;
}

std::vector<PointingCandidate> FindPointingCandidates(
    const std::vector<ImageStar>& imageStars, int cols, int rows, const MatchCatalogue& catalogue,
    const SolveHint& hint, int depth, int maxCandidates, const WorkProgress& progress,
    long& hypotheses, bool& stopped) {
  hypotheses = 0;
  const SearchGeometry geometry(cols, rows, hint);
  const BrightTriangles image = ImageTriangles(imageStars, geometry, depth);
  const BrightTriangles sky = CatalogueTriangles(catalogue, geometry, depth);
  VoteCount votes;
  stopped = !CastVotes(image, sky, geometry, progress, votes, hypotheses);
  if (stopped) return {};

  std::vector<PointingCandidate> candidates;
  std::vector<CellIndex> takenCells;
  for (const auto& [sum, key] : RankedCells(votes)) {
    if (static_cast<int>(candidates.size()) >= maxCandidates) break;
    const CellIndex cell = votes.cellOf.at(key);
    if (NextToTaken(cell, takenCells)) continue;
    takenCells.push_back(cell);
    candidates.push_back(CandidateOf(CentralVote(cell, votes.all, geometry.centreCell), sum, image, sky, geometry));
  }
  return candidates;
}

}  // namespace qv
