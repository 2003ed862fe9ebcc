// Generated star fields with their truth, for the matching and plate solution tests: a
// catalogue over the region a hint gives, and the frame's star list made from it through a
// known pointing (tangent-plane projection about the frame centre, scale, rotation, mirror,
// optional radial distortion), with centroid noise, catalogue stars missing from the frame
// and image stars missing from the catalogue. The projection is written here with vectors,
// apart from the program's own.
#pragma once

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "astrometry/solve_hint.h"
#include "astrometry/star_lists.h"
#include "core/angle_units.h"

namespace qv::test {

struct Vec3 {
  double x, y, z;
};

inline Vec3 VecOf(double ra_hours, double de_deg) {
  const double a = ra_hours * kHoursToRad, d = de_deg * kDegToRad;
  return {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
}
inline double DotOf(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline void RaDeOfVec(const Vec3& v, double& ra, double& de) {
  ra = std::atan2(v.y, v.x) / kHoursToRad;
  if (ra < 0.0) ra += 24.0;
  de = std::atan2(v.z, std::hypot(v.x, v.y)) / kDegToRad;
}

// Angle between two positions (arcseconds).
inline double SeparationArcsec(double ra1, double de1, double ra2, double de2) {
  const Vec3 u = VecOf(ra1, de1), v = VecOf(ra2, de2);
  const Vec3 c{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
  return std::atan2(std::sqrt(DotOf(c, c)), DotOf(u, v)) / kDegToRad * 3600.0;
}

struct FieldLayout {
  double ra = 5.0, de = 20.0;  // true centre of the frame (hours, degrees)
  int cols = 512, rows = 512;
  double arcsecPerPixel = 1.5;  // true scale
  double rotation_deg = 0.0;    // from the frame's up to north, counter-clockwise
  bool mirrored = false;
  double hintOffsetWidths = 0.5;    // distance of the hint from the true centre (field widths)
  double hintDirection_deg = 30.0;  // direction of that offset on the sky
  double scaleError = 0.1;          // hinted scale = true scale * (1 + scaleError)
  double starsInField = 120.0;      // catalogue stars per field area
  double missingShare = 0.3;        // catalogue stars in the frame not found on it
  double extraShare = 0.2;          // image stars not in the catalogue, per star found
  double noise_px = 0.1;            // centroid error per axis (pixels, normal)
  double distortion = 0.0;          // radial: offsets grow by (1 + k r^2), r in half sizes
  double tilt = 0.0;                // quadratic: x grows by tilt * u^2 (half sizes)
  unsigned seed = 1;
};

class SyntheticField {
 public:
  explicit SyntheticField(const FieldLayout& layout) : layout_(layout) {
    std::mt19937 random(layout.seed);
    centre_ = VecOf(layout.ra, layout.de);
    Axes(centre_, east_, north_);
    const double rho = layout.rotation_deg * kDegToRad;
    // North and east on the frame (pixel directions); seen from the ground, east lies a
    // quarter turn counter-clockwise from north, mirrored frames the other way.
    nx_ = -std::sin(rho);
    ny_ = -std::cos(rho);
    ex_ = -std::cos(rho);
    ey_ = std::sin(rho);
    if (layout.mirrored) ex_ = -ex_, ey_ = -ey_;
    scale_ = layout.arcsecPerPixel * kArcsecToRad;

    // The hint: offset from the true centre along a great circle.
    const double offset = layout.hintOffsetWidths * std::max(layout.cols, layout.rows) * scale_;
    const double dir = layout.hintDirection_deg * kDegToRad;
    const double X = -std::tan(offset) * std::sin(dir), Y = std::tan(offset) * std::cos(dir);
    RaDeOfVec(FromPlane(centre_, east_, north_, X, Y), hint_.ra, hint_.de);
    hint_.arcsecPerPixel = layout.arcsecPerPixel * (1.0 + layout.scaleError);

    // Catalogue stars all over the region the hint gives, at the field's density.
    const SkyRegion region = CatalogueRegionFor(hint_, layout.cols, layout.rows);
    const double fieldArea = layout.cols * scale_ * layout.rows * scale_;
    const double cosR = std::cos(region.radius_deg * kDegToRad);
    const double capArea = kTwoPi * (1.0 - cosR);
    const int count = static_cast<int>(layout.starsInField * capArea / fieldArea);
    const Vec3 hc = VecOf(region.ra, region.de);
    Vec3 he, hn;
    Axes(hc, he, hn);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < count; ++i) {
      const double z = 1.0 - unit(random) * (1.0 - cosR);
      const double phi = unit(random) * kTwoPi;
      const double s = std::sqrt(1.0 - z * z);
      const Vec3 v{z * hc.x + s * (std::cos(phi) * he.x + std::sin(phi) * hn.x),
                   z * hc.y + s * (std::cos(phi) * he.y + std::sin(phi) * hn.y),
                   z * hc.z + s * (std::cos(phi) * he.z + std::sin(phi) * hn.z)};
      CatalogueStar star;
      RaDeOfVec(v, star.ra, star.de);
      star.mag = Magnitude(unit(random));
      catalogue_.push_back(star);
    }

    // The frame's stars.
    std::normal_distribution<double> noise(0.0, 1.0);
    struct Found {
      ImageStar star;
      int catalogueIndex;
    };
    std::vector<Found> found;
    for (int i = 0; i < count; ++i) {
      double x = 0.0, y = 0.0;
      if (!PixelOf(catalogue_[i].ra, catalogue_[i].de, x, y) || !Inside(x, y)) continue;
      ++inFrame_;
      if (unit(random) < layout.missingShare) continue;
      ImageStar star;
      star.x = x + layout.noise_px * noise(random);
      star.y = y + layout.noise_px * noise(random);
      star.flux = std::pow(10.0, -0.4 * (catalogue_[i].mag - 20.0)) * (1.0 + 0.1 * noise(random));
      found.push_back({star, i});
    }
    const int extras = static_cast<int>(layout.extraShare * found.size());
    for (int e = 0; e < extras; ++e) {
      ImageStar star;
      star.x = 1.0 + unit(random) * (layout.cols - 1);
      star.y = 1.0 + unit(random) * (layout.rows - 1);
      star.flux = std::pow(10.0, -0.4 * (Magnitude(unit(random)) - 20.0));
      found.push_back({star, -1});
    }
    std::sort(found.begin(), found.end(),
              [](const Found& l, const Found& r) { return l.star.flux > r.star.flux; });
    for (const Found& f : found) {
      image_.push_back(f.star);
      truthIndex_.push_back(f.catalogueIndex);
    }
  }

  const SolveHint& hint() const { return hint_; }
  const std::vector<CatalogueStar>& catalogue() const { return catalogue_; }
  const std::vector<ImageStar>& image() const { return image_; }
  std::vector<ImageStar>& image() { return image_; }
  // Per image star: the catalogue star it shows, or -1 for a star missing from the catalogue.
  const std::vector<int>& truthIndex() const { return truthIndex_; }
  int catalogueStarsInFrame() const { return inFrame_; }
  const FieldLayout& layout() const { return layout_; }

  // Where a catalogue position falls on the frame (distortion included); false behind the
  // tangent plane.
  bool PixelOf(double ra, double de, double& x, double& y) const {
    const Vec3 s = VecOf(ra, de);
    const double c = DotOf(s, centre_);
    if (c <= 0.0) return false;
    const double X = -DotOf(s, east_) / c, Y = DotOf(s, north_) / c;
    // Pixel offset = (-X e + Y n) / scale: X grows west, away from east.
    double dx = (-X * ex_ + Y * nx_) / scale_;
    double dy = (-X * ey_ + Y * ny_) / scale_;
    const double half = 0.5 * std::max(layout_.cols, layout_.rows);
    const double r2 = (dx * dx + dy * dy) / (half * half);
    dx *= 1.0 + layout_.distortion * r2;
    dy *= 1.0 + layout_.distortion * r2;
    dx += layout_.tilt * dx * dx / half;
    x = 0.5 * (layout_.cols + 1) + dx;
    y = 0.5 * (layout_.rows + 1) + dy;
    return true;
  }

 private:
  static void Axes(const Vec3& c, Vec3& east, Vec3& north) {
    const double e = std::hypot(c.x, c.y);
    east = e > 1e-15 ? Vec3{-c.y / e, c.x / e, 0.0} : Vec3{0.0, 1.0, 0.0};
    north = {c.y * east.z - c.z * east.y, c.z * east.x - c.x * east.z, c.x * east.y - c.y * east.x};
  }
  static Vec3 FromPlane(const Vec3& c, const Vec3& east, const Vec3& north, double X, double Y) {
    Vec3 v{c.x - X * east.x + Y * north.x, c.y - X * east.y + Y * north.y,
           c.z - X * east.z + Y * north.z};
    const double n = std::sqrt(DotOf(v, v));
    return {v.x / n, v.y / n, v.z / n};
  }
  // Magnitudes with the counts of a star field: N(< m) grows as 10^(0.35 m), to 17.
  static double Magnitude(double u) { return 17.0 + std::log10(std::max(u, 1e-12)) / 0.35; }
  bool Inside(double x, double y) const {
    return x >= 0.5 && x <= layout_.cols + 0.5 && y >= 0.5 && y <= layout_.rows + 0.5;
  }

  FieldLayout layout_;
  Vec3 centre_{}, east_{}, north_{};
  double nx_ = 0, ny_ = 0, ex_ = 0, ey_ = 0, scale_ = 1;
  SolveHint hint_;
  std::vector<CatalogueStar> catalogue_;
  std::vector<ImageStar> image_;
  std::vector<int> truthIndex_;
  int inFrame_ = 0;
};

}  // namespace qv::test
