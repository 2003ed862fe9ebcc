// A star of a source table carried to the place the observer's text catalogue holds: the
// equinox and epoch J2000.0, with the proper motions in the catalogue's units.
#pragma once

#include <optional>

#include "catalogues/import/source_row.h"

namespace qv::import {

struct CataloguePlace {
  double ra = 0.0;   // degrees, [0, 360), epoch 2000.0
  double dec = 0.0;  // degrees, epoch 2000.0
  bool hasMotion = false;
  double pmRa = 0.0;  // seconds of time per year, not times cos(dec), at 2000.0
  double pmDe = 0.0;  // arcseconds per year, at 2000.0
};

// Carries the star from its catalogue epoch to 2000.0 with the space-motion model the program
// uses to carry catalogue stars to the epoch of an image (PosProp), with the star's parallax
// and radial velocity where the table gives them. A star without proper motion keeps its
// place: nothing is known of its motion. Nothing when the motion gives no place (a star
// whose radial motion would carry it through the Sun before 2000.0).
std::optional<CataloguePlace> CarryToJ2000(const SourceStar& star);

}  // namespace qv::import
