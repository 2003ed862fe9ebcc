// A generated whole sky for the blind solving tests: stars spread evenly over the sphere
// with the magnitudes of a star field, and a few clusters of even density, dense enough for
// frames of ten arcminutes; and frames
// made from it through a known pointing, with centroid noise, stars missing from the frame
// and stars not in the catalogue. The projection is written here with vectors, apart from
// the program's own.
#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "astrometry/star_lists.h"
#include "core/angle_units.h"

namespace qv::test {

struct SkyDir {
  double x, y, z;
};

inline SkyDir DirOf(double ra_hours, double de_deg) {
  const double a = ra_hours * kHoursToRad, d = de_deg * kDegToRad;
  return {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
}
inline double DotDir(const SkyDir& a, const SkyDir& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline CatalogueStar StarAt(const SkyDir& v, double mag) {
  CatalogueStar s;
  s.ra = std::atan2(v.y, v.x) / kHoursToRad;
  if (s.ra < 0.0) s.ra += 24.0;
  s.de = std::atan2(v.z, std::hypot(v.x, v.y)) / kDegToRad;
  s.mag = mag;
  return s;
}
// Angle between two places (degrees).
inline double SeparationDeg(double ra1, double de1, double ra2, double de2) {
  return std::acos(std::clamp(DotDir(DirOf(ra1, de1), DirOf(ra2, de2)), -1.0, 1.0)) / kDegToRad;
}

// East and north at a place (at the poles, those of 0 h).
inline void AxesAt(const SkyDir& c, SkyDir& east, SkyDir& north) {
  const double e = std::hypot(c.x, c.y);
  east = e > 1e-15 ? SkyDir{-c.y / e, c.x / e, 0.0} : SkyDir{0.0, 1.0, 0.0};
  north = {c.y * east.z - c.z * east.y, c.z * east.x - c.x * east.z, c.x * east.y - c.y * east.x};
}

struct Cluster {
  double ra = 0, de = 0;  // hours, degrees
  double radius_deg = 0.4;
  int stars = 800;
};

// Magnitudes with the counts of a star field: N(< m) grows as 10^(0.35 m), to 16.
inline double FieldMagnitude(double u) { return 16.0 + std::log10(std::max(u, 1e-12)) / 0.35; }

inline std::vector<CatalogueStar> GenerateSky(int evenStars, const std::vector<Cluster>& clusters, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<CatalogueStar> sky;
  for (int i = 0; i < evenStars; ++i) {
    const double z = 2.0 * unit(random) - 1.0, phi = kTwoPi * unit(random), s = std::sqrt(1.0 - z * z);
    sky.push_back(StarAt({s * std::cos(phi), s * std::sin(phi), z}, FieldMagnitude(unit(random))));
  }
  for (const Cluster& c : clusters) {
    const SkyDir centre = DirOf(c.ra, c.de);
    SkyDir east, north;
    AxesAt(centre, east, north);
    for (int i = 0; i < c.stars; ++i) {
      const double r_deg = c.radius_deg * std::sqrt(unit(random));
      const double r = r_deg * kDegToRad, phi = kTwoPi * unit(random);
      const double a = std::cos(r), b = std::sin(r) * std::cos(phi), d = std::sin(r) * std::sin(phi);
      sky.push_back(StarAt({a * centre.x + b * east.x + d * north.x, a * centre.y + b * east.y + d * north.y,
                            a * centre.z + b * east.z + d * north.z},
                           FieldMagnitude(unit(random))));
    }
  }
  return sky;
}

struct FrameLayout {
  double ra = 0, de = 0;  // true centre (hours, degrees)
  int cols = 1024, rows = 768;
  double arcsecPerPixel = 1.0;
  double rotation_deg = 0.0;
  bool mirrored = false;
  double missingShare = 0.2;  // catalogue stars on the frame not found
  double extraShare = 0.1;    // stars found that are not in the catalogue, per star found
  double noise_px = 0.2;
  unsigned seed = 1;
};

// The stars found on a frame of the sky, brightest first.
inline std::vector<ImageStar> FrameOf(const std::vector<CatalogueStar>& sky, const FrameLayout& f) {
  std::mt19937 random(f.seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::normal_distribution<double> noise(0.0, 1.0);
  const SkyDir c = DirOf(f.ra, f.de);
  SkyDir east, north;
  AxesAt(c, east, north);
  const double rho = f.rotation_deg * kDegToRad, scale = f.arcsecPerPixel * kArcsecToRad;
  const double nx = -std::sin(rho), ny = -std::cos(rho);
  double ex = -std::cos(rho), ey = std::sin(rho);
  if (f.mirrored) ex = -ex, ey = -ey;
  std::vector<ImageStar> found;
  for (const CatalogueStar& star : sky) {
    const SkyDir s = DirOf(star.ra, star.de);
    const double cosine = DotDir(s, c);
    if (cosine < 0.5) continue;
    const double E = DotDir(s, east) / cosine, N = DotDir(s, north) / cosine;
    const double x = 0.5 * (f.cols + 1) + (E * ex + N * nx) / scale;
    const double y = 0.5 * (f.rows + 1) + (E * ey + N * ny) / scale;
    if (x < 0.5 || y < 0.5 || x > f.cols + 0.5 || y > f.rows + 0.5) continue;
    if (unit(random) < f.missingShare) continue;
    ImageStar image;
    image.x = x + f.noise_px * noise(random);
    image.y = y + f.noise_px * noise(random);
    image.flux = std::pow(10.0, -0.4 * (star.mag - 20.0)) * (1.0 + 0.1 * noise(random));
    found.push_back(image);
  }
  const int extras = static_cast<int>(f.extraShare * found.size());
  for (int e = 0; e < extras; ++e) {
    ImageStar image;
    image.x = 1.0 + unit(random) * (f.cols - 1);
    image.y = 1.0 + unit(random) * (f.rows - 1);
    image.flux = std::pow(10.0, -0.4 * (FieldMagnitude(unit(random)) - 20.0));
    found.push_back(image);
  }
  std::sort(found.begin(), found.end(), [](const ImageStar& l, const ImageStar& r) { return l.flux > r.flux; });
  return found;
}

}  // namespace qv::test
