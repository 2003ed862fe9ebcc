#include "catalogues/healpix_cells.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/angle_units.h"

namespace qv {

namespace {

constexpr double kHalfPi = kPi / 2.0;

// Ring and longitude offsets of the twelve base faces (Gorski et al., table in section 5).
constexpr int kFaceRing[12] = {2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4};
constexpr int kFaceLongitude[12] = {1, 3, 5, 7, 0, 2, 4, 6, 1, 3, 5, 7};

// Above this |z| the polar formulas take sin(theta) directly: 1 - |z| loses its digits there.
constexpr double kNearPoleZ = 0.99;

// The cells are searched from this level down: its cells are few enough to test all, and
// small enough that their outlines are nearly circles.
constexpr int kSearchStartLevel = 3;
// Points per cell edge that bound its radius, and the share added for the curvature of the
// edges between them (the edges bend by far less).
constexpr int kEdgeSamples = 4;
constexpr double kRadiusMargin = 1.05;

// Bits of x spread to the even bit positions (x below 2^29).
std::int64_t SpreadBits(std::int64_t x) {
  std::uint64_t v = static_cast<std::uint64_t>(x);
  v = (v | (v << 16)) & 0x0000FFFF0000FFFFull;
  v = (v | (v << 8)) & 0x00FF00FF00FF00FFull;
  v = (v | (v << 4)) & 0x0F0F0F0F0F0F0F0Full;
  v = (v | (v << 2)) & 0x3333333333333333ull;
  v = (v | (v << 1)) & 0x5555555555555555ull;
  return static_cast<std::int64_t>(v);
}

// The even bits of v gathered into one number: the inverse of SpreadBits.
std::int64_t CompressBits(std::int64_t value) {
  std::uint64_t v = static_cast<std::uint64_t>(value) & 0x5555555555555555ull;
  v = (v | (v >> 1)) & 0x3333333333333333ull;
  v = (v | (v >> 2)) & 0x0F0F0F0F0F0F0F0Full;
  v = (v | (v >> 4)) & 0x00FF00FF00FF00FFull;
  v = (v | (v >> 8)) & 0x0000FFFF0000FFFFull;
  v = (v | (v >> 16)) & 0x00000000FFFFFFFFull;
  return static_cast<std::int64_t>(v);
}

std::int64_t CellOf(int level, int face, std::int64_t ix, std::int64_t iy) {
  return (static_cast<std::int64_t>(face) << (2 * level)) + SpreadBits(ix) + (SpreadBits(iy) << 1);
}

double Dot(const UnitVector& a, const UnitVector& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Angle between two unit vectors (radians), exact also for small angles.
double AngleBetween(const UnitVector& a, const UnitVector& b) {
  const UnitVector c = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                        a[0] * b[1] - a[1] * b[0]};
  return std::atan2(std::sqrt(Dot(c, c)), Dot(a, b));
}

struct CellDisc {
  UnitVector centre;
  double radius = 0;
};

CellDisc DiscOf(int level, std::int64_t cell) {
  return {HealpixCellPoint(level, cell, 0.5, 0.5), HealpixCellRadius(level, cell)};
}

// The discs of all cells of the start level, computed once.
const std::vector<CellDisc>& StartDiscs() {
  static const std::vector<CellDisc> discs = [] {
    std::vector<CellDisc> all;
    for (std::int64_t cell = 0; cell < HealpixCellCount(kSearchStartLevel); ++cell)
      all.push_back(DiscOf(kSearchStartLevel, cell));
    return all;
  }();
  return discs;
}

bool MayReach(const CellDisc& disc, const UnitVector& centre, double radius) {
  const double reach = radius + disc.radius;
  return reach >= kPi || AngleBetween(disc.centre, centre) <= reach;
}

// Adds the cells at `level` under `cell` (at `cellLevel`) that may reach the disc.
void Descend(int cellLevel, std::int64_t cell, int level, const UnitVector& centre,
             double radius, std::vector<std::int64_t>& found) {
  if (cellLevel == level) {
    found.push_back(cell);
    return;
  }
  for (std::int64_t child = 4 * cell; child < 4 * cell + 4; ++child) {
    if (MayReach(DiscOf(cellLevel + 1, child), centre, radius))
      Descend(cellLevel + 1, child, level, centre, radius, found);
  }
}

}  // namespace

UnitVector DirectionOf(double ra_deg, double de_deg) {
  const double ra = ra_deg * kDegToRad, de = de_deg * kDegToRad;
  return {std::cos(de) * std::cos(ra), std::cos(de) * std::sin(ra), std::sin(de)};
}

std::int64_t HealpixCellCount(int level) { return 12ll << (2 * level); }

std::int64_t HealpixCell(int level, const UnitVector& u) {
  const std::int64_t nside = 1ll << level;
  const double length = std::sqrt(Dot(u, u));
  const double z = u[2] / length;
  const double za = std::fabs(z);
  double phi = std::atan2(u[1], u[0]);
  // Longitude in quarter turns, 0 to 4.
  double tt = phi / kHalfPi;
  if (tt < 0) tt += 4.0;
  if (tt >= 4.0) tt -= 4.0;

  if (za <= 2.0 / 3.0) {
    // Equatorial belt: the indices of the ascending and descending edge lines.
    const double temp1 = static_cast<double>(nside) * (0.5 + tt);
    const double temp2 = static_cast<double>(nside) * z * 0.75;
    const auto jp = static_cast<std::int64_t>(temp1 - temp2);
    const auto jm = static_cast<std::int64_t>(temp1 + temp2);
    const std::int64_t ifp = jp >> level;
    const std::int64_t ifm = jm >> level;
    const int face = static_cast<int>(ifp == ifm ? (ifp | 4) : ifp < ifm ? ifp : ifm + 8);
    return CellOf(level, face, jm & (nside - 1), nside - (jp & (nside - 1)) - 1);
  }
  // Polar caps.
  const int ntt = std::min(3, static_cast<int>(tt));
  const double tp = tt - ntt;
  const double sinTheta = std::sqrt(u[0] * u[0] + u[1] * u[1]) / length;
  const double tmp = za < kNearPoleZ ? static_cast<double>(nside) * std::sqrt(3.0 * (1.0 - za))
                                     : static_cast<double>(nside) * sinTheta /
                                           std::sqrt((1.0 + za) / 3.0);
  const std::int64_t jp = std::min(nside - 1, static_cast<std::int64_t>(tp * tmp));
  const std::int64_t jm = std::min(nside - 1, static_cast<std::int64_t>((1.0 - tp) * tmp));
  return z > 0 ? CellOf(level, ntt, nside - jm - 1, nside - jp - 1)
               : CellOf(level, ntt + 8, jp, jm);
}

UnitVector HealpixCellPoint(int level, std::int64_t cell, double x, double y) {
  const std::int64_t nside = 1ll << level;
  const std::int64_t perFace = nside * nside;
  const int face = static_cast<int>(cell / perFace);
  const std::int64_t inFace = cell % perFace;
  // Face coordinates of the point, 0 to 1 across the face.
  const double fx = (static_cast<double>(CompressBits(inFace)) + x) / static_cast<double>(nside);
  const double fy =
      (static_cast<double>(CompressBits(inFace >> 1)) + y) / static_cast<double>(nside);

  const double ring = kFaceRing[face] - fx - fy;  // in units of nside, 0 (north) to 4 (south)
  double z = 0, sinTheta = -1, nr = 1;
  if (ring < 1) {
    nr = ring;
    const double t = nr * nr / 3.0;
    z = 1.0 - t;
    if (z > kNearPoleZ) sinTheta = std::sqrt(t * (2.0 - t));
  } else if (ring > 3) {
    nr = 4.0 - ring;
    const double t = nr * nr / 3.0;
    z = t - 1.0;
    if (z < -kNearPoleZ) sinTheta = std::sqrt(t * (2.0 - t));
  } else {
    z = (2.0 - ring) * 2.0 / 3.0;
  }
  double t = kFaceLongitude[face] * nr + fx - fy;
  if (t < 0) t += 8.0;
  if (t >= 8.0) t -= 8.0;
  const double phi = nr < 1e-15 ? 0.0 : 0.5 * kHalfPi * t / nr;
  if (sinTheta < 0) sinTheta = std::sqrt((1.0 - z) * (1.0 + z));
  return {sinTheta * std::cos(phi), sinTheta * std::sin(phi), z};
}

double HealpixCellRadius(int level, std::int64_t cell) {
  const UnitVector centre = HealpixCellPoint(level, cell, 0.5, 0.5);
  double largest = 0;
  for (int i = 0; i <= kEdgeSamples; ++i) {
    const double s = static_cast<double>(i) / kEdgeSamples;
    for (const auto& [x, y] : {std::pair{s, 0.0}, {s, 1.0}, {0.0, s}, {1.0, s}})
      largest = std::max(largest, AngleBetween(centre, HealpixCellPoint(level, cell, x, y)));
  }
  return largest * kRadiusMargin;
}

std::vector<std::int64_t> HealpixCellsNear(int level, const UnitVector& centre,
                                           double radius_rad) {
  const double length = std::sqrt(Dot(centre, centre));
  const UnitVector c = {centre[0] / length, centre[1] / length, centre[2] / length};
  std::vector<std::int64_t> found;
  if (level < kSearchStartLevel) {
    for (std::int64_t cell = 0; cell < HealpixCellCount(level); ++cell)
      if (MayReach(DiscOf(level, cell), c, radius_rad)) found.push_back(cell);
    return found;
  }
  const std::vector<CellDisc>& start = StartDiscs();
  for (std::size_t cell = 0; cell < start.size(); ++cell) {
    if (MayReach(start[cell], c, radius_rad))
      Descend(kSearchStartLevel, static_cast<std::int64_t>(cell), level, c, radius_rad, found);
  }
  return found;  // ascending: parents in order, children in order under each
}

}  // namespace qv
