#include "catalogues/import/catalogue_place.h"

#include <cmath>

#include "core/angle_units.h"
#include "reduction/position_propagation.h"

namespace qv::import {

namespace {

constexpr double kJ2000 = 2000.0;
// One astronomical unit per Julian year in km/s: a radial velocity of v km/s at a parallax
// of p mas is a radial proper motion of v p / 4.740470446 mas/yr.
constexpr double kAuPerYearInKmPerS = 4.740470446;
// mas/yr of arc on the equator to seconds of time per year.
constexpr double kMasPerSecondOfTime = 15000.0;

}  // namespace

std::optional<CataloguePlace> CarryToJ2000(const SourceStar& star) {
  CataloguePlace place;
  if (!star.pmra || !star.pmdec) {
    place.ra = star.ra;
    place.dec = star.dec;
    return place;
  }
  const Real6 atEpoch = {star.ra,     star.dec,    star.parallax,
                         *star.pmra,  *star.pmdec, star.radialVelocity * star.parallax /
                                                        kAuPerYearInKmPerS};
  const Real6 at2000 = PosProp(star.epoch, atEpoch, kJ2000);
  if (!std::isfinite(at2000[0]) || !std::isfinite(at2000[1])) return std::nullopt;
  place.ra = at2000[0];
  place.dec = at2000[1];
  place.hasMotion = true;
  // At a pole the motion in right ascension has no finite rate; the writer leaves it out.
  place.pmRa = at2000[3] / std::cos(place.dec * kDegToRad) / kMasPerSecondOfTime;
  place.pmDe = at2000[4] / 1000.0;
  return place;
}

}  // namespace qv::import
