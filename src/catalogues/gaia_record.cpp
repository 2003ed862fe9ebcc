/*
 * Packs a Gaia star into a 20-byte record and unpacks it again. PackGaiaStar projects the star's
 * place onto the tangent plane of its cell (GaiaCellPlane), turns place, motion, parallax and
 * magnitudes into integer steps of fixed units, and writes them with BitWriter in a fixed order.
 * UnpackGaiaStar reads the same fields in the same order with BitReader and projects the offsets
 * back onto the sphere. Both sides must use the same cell plane, field widths and order, or every
 * later field shifts.
 */
#include "catalogues/gaia_record.h"

#include <algorithm>
#include <cmath>

#include "catalogues/healpix_cells.h"
#include "core/angle_units.h"

namespace qv {

namespace {

constexpr int kOffsetBits = 28;
constexpr int kMotionBits = 23;
constexpr int kParallaxBits = 15;
constexpr int kGBits = 15;
constexpr int kColourBits = 14;

constexpr double kOffsetUnitMas = 0.02;
constexpr double kMotionUnitMasPerYear = 0.003;
constexpr double kParallaxUnitMas = 0.025;
constexpr double kGUnit = 0.001;
constexpr double kColourUnit = 0.002;
constexpr double kMagnitudeZero = -2.0;  // the magnitude stored as 0

// The lowest 23-bit signed value; FitsSigned refuses it for real motions, so in a record it can
// only mark a star without motion.
constexpr std::int64_t kNoMotion = -(std::int64_t{1} << (kMotionBits - 1));
constexpr std::int64_t kNoColour = (std::int64_t{1} << kColourBits) - 1;

// Writes and reads fields of a given width one after another, low bits first.
class BitWriter {
 public:
  explicit BitWriter(GaiaRecord& record) : record_(record) { record_.fill(0); }
  void Put(std::uint64_t value, int bits) {
    while (bits > 0) {
      // Fills the current byte from bit `shift` upward, then moves on: 28 bits from bit 0 go 8, 8,
      // 8 and 4, and the next field starts at bit 4 of byte 3.
      const int shift = bit_ % 8;
      const int n = std::min(8 - shift, bits);
      record_[static_cast<std::size_t>(bit_ / 8)] |=
          static_cast<std::uint8_t>((value & ((1u << n) - 1)) << shift);
      value >>= n;
      bits -= n;
      bit_ += n;
    }
  }
  void PutSigned(std::int64_t value, int bits) { Put(static_cast<std::uint64_t>(value), bits); }

 private:
  GaiaRecord& record_;
  int bit_ = 0;
};

class BitReader {
 public:
  explicit BitReader(const GaiaRecord& record) : record_(record) {}
  std::uint64_t Get(int bits) {
    std::uint64_t value = 0;
    int done = 0;
    while (done < bits) {
      const int shift = bit_ % 8;
      const int n = std::min(8 - shift, bits - done);
      const std::uint64_t part = (record_[static_cast<std::size_t>(bit_ / 8)] >> shift) & ((1u << n) - 1);
      value |= part << done;
      done += n;
      bit_ += n;
    }
    return value;
  }
  std::int64_t GetSigned(int bits) {
    const std::uint64_t value = Get(bits);
    // Sign extension by flipping and subtracting the sign bit: with 4 bits, 1111 gives 15 ^ 8 = 7
    // and 7 - 8 = -1, while 0111 gives 15 - 8 = 7.
    const std::uint64_t sign = std::uint64_t{1} << (bits - 1);
    return static_cast<std::int64_t>(value ^ sign) - static_cast<std::int64_t>(sign);
  }

 private:
  const GaiaRecord& record_;
  int bit_ = 0;
};

double Dot(const UnitVector& a, const UnitVector& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

std::int64_t Steps(double value, double unit) { return std::llround(value / unit); }

// For 28 bits half is 134217728, so offsets up to 134217727 steps of 0.02 mas, about 0.75 degrees,
// can be stored.
bool FitsSigned(std::int64_t steps, int bits) {
  const std::int64_t half = std::int64_t{1} << (bits - 1);
  return steps > -half && steps < half;  // the lowest value stays free for markers
}

std::uint64_t Magnitude(double mag, double unit, std::int64_t highest) {
  return static_cast<std::uint64_t>(std::clamp<std::int64_t>(Steps(mag - kMagnitudeZero, unit), 0, highest));
}

}  // namespace

GaiaCellPlane::GaiaCellPlane(std::int64_t cell)
    : centre_(HealpixCellPoint(kGaiaCellLevel, cell, 0.5, 0.5)) {
  const double across = std::hypot(centre_[0], centre_[1]);  // no cell centre lies on a pole
  // East lies in the equator's plane at right angles to the centre; north works out to centre ×
  // east, so the three form a right-handed orthonormal frame whose north has the positive z
  // component `across`.
  east_ = {-centre_[1] / across, centre_[0] / across, 0.0};
  north_ = {-centre_[2] * east_[1], centre_[2] * east_[0], across};
}

GaiaPacking PackGaiaStar(const GaiaStar& star, std::int64_t cell, GaiaRecord& record) {
  const GaiaCellPlane plane(cell);
  const UnitVector s = DirectionOf(star.ra, star.dec);
  const double along = Dot(s, plane.centre());
  // Refuses a star more than 60 degrees from the cell centre; the negated test also refuses NaN,
  // and it keeps `along` well away from 0 for the divisions below.
  if (!(along > 0.5)) return GaiaPacking::kOutsideCell;
  // Gnomonic projection: the components along east and north divided by the one along the centre,
  // in radians, turned into 0.02 mas steps.
  const std::int64_t xi = Steps(Dot(s, plane.east()) / along / kMasToRad, kOffsetUnitMas);
  const std::int64_t eta = Steps(Dot(s, plane.north()) / along / kMasToRad, kOffsetUnitMas);
  if (!FitsSigned(xi, kOffsetBits) || !FitsSigned(eta, kOffsetBits)) return GaiaPacking::kOutsideCell;

  std::int64_t pmra = kNoMotion, pmdec = kNoMotion;
  if (star.hasMotion) {
    pmra = Steps(star.pmra, kMotionUnitMasPerYear);
    pmdec = Steps(star.pmdec, kMotionUnitMasPerYear);
    if (!FitsSigned(pmra, kMotionBits) || !FitsSigned(pmdec, kMotionBits))
      return GaiaPacking::kMotionTooLarge;
  }
  const std::int64_t highestParallax = (std::int64_t{1} << kParallaxBits) - 1;
  // Negative parallaxes become 0 and large ones the top value, 32767 steps or 819.175 mas.
  const auto parallax = static_cast<std::uint64_t>(
      std::clamp<std::int64_t>(Steps(std::max(star.parallax, 0.0), kParallaxUnitMas), 0, highestParallax));

  BitWriter out(record);
  out.PutSigned(xi, kOffsetBits);
  out.PutSigned(eta, kOffsetBits);
  out.PutSigned(pmra, kMotionBits);
  out.PutSigned(pmdec, kMotionBits);
  out.Put(parallax, kParallaxBits);
  // Magnitudes count from -2: G = 12.345 gives (12.345 + 2) / 0.001 = 14345 steps, and anything
  // below -2 stores 0; BP and RP stop one below the not-given marker.
  out.Put(Magnitude(star.g, kGUnit, (std::int64_t{1} << kGBits) - 1), kGBits);
  out.Put(star.bp ? Magnitude(*star.bp, kColourUnit, kNoColour - 1) : kNoColour, kColourBits);
  out.Put(star.rp ? Magnitude(*star.rp, kColourUnit, kNoColour - 1) : kNoColour, kColourBits);
  return GaiaPacking::kStored;
}

GaiaStar UnpackGaiaStar(const GaiaRecord& record, const GaiaCellPlane& plane) {
  BitReader in(record);
  const double xi = static_cast<double>(in.GetSigned(kOffsetBits)) * kOffsetUnitMas * kMasToRad;
  const double eta = static_cast<double>(in.GetSigned(kOffsetBits)) * kOffsetUnitMas * kMasToRad;
  const std::int64_t pmra = in.GetSigned(kMotionBits);
  const std::int64_t pmdec = in.GetSigned(kMotionBits);
  GaiaStar star;
  star.parallax = static_cast<double>(in.Get(kParallaxBits)) * kParallaxUnitMas;
  star.g = static_cast<double>(in.Get(kGBits)) * kGUnit + kMagnitudeZero;
  const auto colour = [&in]() -> std::optional<double> {
    const auto steps = static_cast<std::int64_t>(in.Get(kColourBits));
    if (steps == kNoColour) return std::nullopt;
    return static_cast<double>(steps) * kColourUnit + kMagnitudeZero;
  };
  star.bp = colour();
  star.rp = colour();

  UnitVector s;
  // The tangent-plane point lies on the star's line of sight, and atan2 needs no normalised
  // vector, so s is left unnormalised.
  for (int i = 0; i < 3; ++i) s[i] = plane.centre()[i] + xi * plane.east()[i] + eta * plane.north()[i];
  star.ra = std::atan2(s[1], s[0]) / kDegToRad;
  if (star.ra < 0) star.ra += 360.0;
  // Adding 360 to a tiny negative angle can round to exactly 360, hence the second test.
  if (star.ra >= 360.0) star.ra -= 360.0;
  star.dec = std::atan2(s[2], std::hypot(s[0], s[1])) / kDegToRad;
  // Only pmra is tested for the marker, as the packer writes it into both motion fields.
  star.hasMotion = pmra != kNoMotion;
  if (star.hasMotion) {
    star.pmra = static_cast<double>(pmra) * kMotionUnitMasPerYear;
    star.pmdec = static_cast<double>(pmdec) * kMotionUnitMasPerYear;
  }
  return star;
}

}  // namespace qv
