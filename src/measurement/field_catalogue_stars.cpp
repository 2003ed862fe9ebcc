/*
 * Collects the catalogue stars inside a circle around a sky position. Each star also gets its
 * place carried from epoch 2000 to the given epoch when it has a usable proper motion. The query
 * asks for a square whose side is twice the radius, and the callback drops the stars outside the
 * circle by their angular distance.
 */
#include "measurement/field_catalogue_stars.h"

#include <cmath>

#include "catalogues/angular_distance.h"
#include "catalogues/field_query.h"
#include "core/angle_units.h"
#include "reduction/position_propagation.h"

namespace qv {

namespace {

// The catalogues give proper motions below this size; larger values mean none.
constexpr float kLargestProperMotion = 100.0f;

bool HasProperMotion(const StarDataType& star) {
  return std::fabs(star.pmRa) < kLargestProperMotion && std::fabs(star.pmDe) < kLargestProperMotion;
}

}  // namespace

FieldStars ReadFieldCatalogueStars(const InitDataType& settings, double ra_hours, double de_deg,
                                   double radius_deg, double epoch) {
  FieldQuery query;
  query.catalog = settings.StarCatalog;
  // A catalogue name that starts with '*' is read from the two GSC paths; any other name is itself
  // the path.
  if (!query.catalog.empty() && query.catalog[0] == '*') {
    query.path1 = settings.GSCPath1;
    query.path2 = settings.GSCPath2;
  } else {
    query.path1 = settings.StarCatalog;
  }
  query.ra = ra_hours;
  query.de = de_deg;
  query.fieldW = query.fieldH = 2.0 * radius_deg;
  query.magBand = settings.MagBand;

  FieldStars field;
  // The radius is converted to radians once here, because AngularDistance is compared against it
  // for every star.
  const double radius = radius_deg * kDegToRad;
  const FieldQueryResult result = ReadFieldStars(query, [&](const StarDataType& star) {
    if (AngularDistance(ra_hours, de_deg, star.Ra, star.De) > radius) return;
    FieldStar entry{star, star.Ra, star.De};
    // A star whose motion is at or above the limit keeps its catalogue place as its place at the
    // epoch.
    if (HasProperMotion(star)) {
      float parallax = 0, pmRa = star.pmRa, pmDe = star.pmDe, radial = 0;
      PosEpoch(2000.0, epoch, entry.raAtEpoch, entry.deAtEpoch, parallax, pmRa, pmDe, radial);
    }
    field.stars.push_back(entry);
  });
  field.catalogueSupported = result.catalogueSupported;
  return field;
}

}  // namespace qv
