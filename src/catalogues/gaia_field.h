// The Gaia DR3 store as a catalogue of the program: the cells a field reads, and a stored
// star as the readers deliver stars (equinox J2000.0 at epoch 2000.0).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogues/gaia_record.h"
#include "catalogues/healpix_cells.h"
#include "catalogues/star_data.h"

namespace qv {

// Where the stars of a field of width `fieldW` and height `fieldH` (degrees) about (ra
// hours, de degrees) lie in the store: the cells near the field's circumscribed circle, that
// circle widened by the way the fastest star of the store (`largestMotion`, mas/yr) travels
// between 2016.0 and 2000.0, so that no star that lies in the field at 2000.0 is missed.
class GaiaFieldSearch {
 public:
  GaiaFieldSearch(double ra, double de, double fieldW, double fieldH, double largestMotion);
  const std::vector<std::int64_t>& cells() const { return cells_; }
  // Whether a star at this place at 2016.0 can lie in the field at 2000.0.
  bool MayHold(const GaiaStar& star) const;

 private:
  UnitVector centre_;
  double radius_;  // radians
  std::vector<std::int64_t> cells_;
};

// "G" + hhmmss.s + sign + ddmmss of the place at 2016.0, each figure cut, not rounded (16
// characters): a name that stays the star's when the store is built again or extended.
std::string GaiaDesignation(double ra_deg, double de_deg);

// The star as the catalogue readers deliver stars: its place and motion carried from 2016.0
// to 2000.0 by the space-motion model with its parallax (PosProp), G as the magnitude,
// BP-RP as the colour index and the parallax (mas) as the flag. A star without motion keeps
// its 2016.0 place.
StarDataType GaiaStarData(const GaiaStar& star);

}  // namespace qv
