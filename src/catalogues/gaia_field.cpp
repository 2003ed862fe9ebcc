#include "catalogues/gaia_field.h"

#include <cmath>

#include "core/angle_units.h"
#include "reduction/position_propagation.h"

namespace qv {

namespace {

constexpr double kCatalogueEpoch = 2000.0;
// mas/yr of arc on the equator to seconds of time per year.
constexpr double kMasPerSecondOfTime = 15000.0;
// Added to the search radius (radians, 50 mas) for the rounding of the stored places and of
// the comparison of cosines near 1, which blurs an angle by a few mas.
constexpr double kSearchMargin = 50.0 * kMasToRad;

}  // namespace

GaiaFieldSearch::GaiaFieldSearch(double ra, double de, double fieldW, double fieldH,
                                 double largestMotion)
    : centre_(DirectionOf(ra * kHoursToDeg, de)) {
  const double halfDiagonal = 0.5 * std::hypot(fieldW, fieldH) * kDegToRad;
  const double travel = largestMotion * std::fabs(kGaiaEpoch - kCatalogueEpoch) * kMasToRad;
  radius_ = halfDiagonal + travel + kSearchMargin;
  cells_ = HealpixCellsNear(kGaiaCellLevel, centre_, radius_);
}

bool GaiaFieldSearch::MayHold(const GaiaStar& star) const {
  if (radius_ >= kPi) return true;
  const UnitVector s = DirectionOf(star.ra, star.dec);
  return s[0] * centre_[0] + s[1] * centre_[1] + s[2] * centre_[2] >= std::cos(radius_);
}

std::string GaiaDesignation(double ra_deg, double de_deg) {
  // Tenths of a second of time and whole arcseconds, cut. Written digit by digit: a field
  // names thousands of stars.
  auto raTenths = static_cast<long long>(std::floor(ra_deg / kHoursToDeg * 36000.0));
  raTenths = ((raTenths % 864000) + 864000) % 864000;
  const auto deSeconds = static_cast<long long>(std::floor(std::fabs(de_deg) * 3600.0));
  std::string text = "G000000.0+000000";
  auto two = [&text](std::size_t at, long long value) {
    text[at] = static_cast<char>('0' + value / 10);
    text[at + 1] = static_cast<char>('0' + value % 10);
  };
  two(1, raTenths / 36000);
  two(3, raTenths / 600 % 60);
  two(5, raTenths / 10 % 60);
  text[8] = static_cast<char>('0' + raTenths % 10);
  text[9] = de_deg < 0 ? '-' : '+';
  two(10, deSeconds / 3600);
  two(12, deSeconds / 60 % 60);
  two(14, deSeconds % 60);
  return text;
}

StarDataType GaiaStarData(const GaiaStar& star) {
  StarDataType data;
  data.Design = GaiaDesignation(star.ra, star.dec);
  data.Ra = star.ra / kHoursToDeg;
  data.De = star.dec;
  if (star.hasMotion) {
    const Real6 at2016 = {star.ra, star.dec, star.parallax, star.pmra, star.pmdec, 0.0};
    const Real6 at2000 = PosProp(kGaiaEpoch, at2016, kCatalogueEpoch);
    data.Ra = at2000[0] / kHoursToDeg;
    data.De = at2000[1];
    // At a pole the motion in right ascension has no finite rate: left out there.
    const double cosDe = std::cos(at2000[1] * kDegToRad);
    if (cosDe > 0) {
      data.pmRa = static_cast<float>(at2000[3] / cosDe / kMasPerSecondOfTime);
      data.pmDe = static_cast<float>(at2000[4] / 1000.0);
    }
  }
  data.mag = static_cast<float>(star.g);
  if (star.bp && star.rp) data.colIndx = static_cast<float>(*star.bp - *star.rp);
  data.Flag = static_cast<float>(star.parallax);
  return data;
}

}  // namespace qv
