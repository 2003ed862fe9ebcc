// The catalogue stars of a sky region as one list, carried to the epoch of a frame: what the
// automatic reference stars match the frame's stars with.
#pragma once

#include <string>
#include <vector>

#include "catalogues/star_data.h"
#include "core/settings.h"

namespace qv {

// A catalogue star of the region: the record as the catalogue gives it (J2000.0 at epoch
// 2000.0) and its place at the frame's epoch.
struct FieldStar {
  StarDataType record;
  double raAtEpoch = 0;  // hours
  double deAtEpoch = 0;  // degrees
};

struct FieldStars {
  std::vector<FieldStar> stars;
  // False when the selected catalogue is not one the program reads stars from.
  bool catalogueSupported = true;
};

// The stars of the selected catalogue (settings.StarCatalog, its roots, settings.MagBand)
// within `radius_deg` of (ra_hours, de_deg), carried from epoch 2000.0 to the Julian year
// `epoch` by their proper motions where the catalogue gives them.
FieldStars ReadFieldCatalogueStars(const InitDataType& settings, double ra_hours, double de_deg,
                                   double radius_deg, double epoch);

}  // namespace qv
