// One star of the Gaia DR3 store in 20 bytes: its place at 2016.0 as a tangent-plane offset
// from the centre of its HEALPix cell, its proper motion, parallax and G, BP and RP.
//
// Bits, low first (little-endian over the 20 bytes):
//   28 xi, 28 eta   tangent-plane offsets from the cell centre, east and north (0.02 mas)
//   23 pmra*, 23 pmdec   proper motion, pmra times cos(dec) (0.003 mas/yr); the lowest value
//                        marks a star without motion
//   15 parallax     0.025 mas, 0 to 819 mas (negative or missing parallaxes are 0)
//   15 G            0.001 mag from -2 (-2 to 30.7)
//   14 BP, 14 RP    0.002 mag from -2; the highest value marks a magnitude not given
// The units keep a place at 2026.0 within 0.02 mas of the unpacked values: 0.01 mas from the
// place, 0.0015 mas/yr from the motion.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace qv {

// The cells of the store are HEALPix cells of this level (nside 128, 196608 cells of about
// 0.46 degrees). Cells of a level, unlike the GSC regions, follow from a position by a
// formula, have equal areas, nest (so the archive's level-8 files fall into whole ranges of
// them) and need no table; at this level a field of a degree touches a dozen or two.
inline constexpr int kGaiaCellLevel = 7;
inline constexpr std::size_t kGaiaRecordBytes = 20;
inline constexpr double kGaiaEpoch = 2016.0;  // Julian year of the stored places

using GaiaRecord = std::array<std::uint8_t, kGaiaRecordBytes>;

// A star as the archive gives it, at epoch 2016.0.
struct GaiaStar {
  double ra = 0;          // degrees
  double dec = 0;         // degrees
  bool hasMotion = false; // false: two-parameter solution, no proper motion given
  double pmra = 0;        // mas/yr, times cos(dec)
  double pmdec = 0;       // mas/yr
  double parallax = 0;    // mas, 0 when not given
  double g = 0;           // G magnitude
  std::optional<double> bp, rp;  // BP and RP magnitudes when given
};

enum class GaiaPacking {
  kStored,
  kMotionTooLarge,   // a proper motion beyond the 12.5 arcseconds a year the record holds
  kOutsideCell,      // the place lies too far from the cell centre (a wrong cell)
};

// The tangent plane of a cell (kGaiaCellLevel) that its records' places are offsets in: made
// once for the stars of a cell, as it costs more than a star.
class GaiaCellPlane {
 public:
  explicit GaiaCellPlane(std::int64_t cell);
  const std::array<double, 3>& centre() const { return centre_; }
  const std::array<double, 3>& east() const { return east_; }
  const std::array<double, 3>& north() const { return north_; }

 private:
  std::array<double, 3> centre_, east_, north_;
};

// Packs `star` as a star of cell `cell`. Parallaxes beyond the range are clamped, so are
// magnitudes.
GaiaPacking PackGaiaStar(const GaiaStar& star, std::int64_t cell, GaiaRecord& record);

// The star packed in `record` of the cell whose plane is `plane`.
GaiaStar UnpackGaiaStar(const GaiaRecord& record, const GaiaCellPlane& plane);

}  // namespace qv
