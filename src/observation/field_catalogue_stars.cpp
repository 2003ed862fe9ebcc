/*
 * Reads the selected catalogue's stars around a place into one list: the query box is cut to a
 * circle of the radius, and stars with proper motions are carried from 2000.0 to the frame's
 * epoch. Reads are serialized because the readers keep their file open between calls.
 */
#include "observation/field_catalogue_stars.h"

#include <cmath>
#include <mutex>

#include "catalogues/angular_distance.h"
#include "catalogues/catalogue_selection.h"
#include "catalogues/field_query.h"
#include "core/angle_units.h"
#include "reduction/objects_info.h"
#include "reduction/position_propagation.h"

namespace qv {

namespace {

// The catalogue readers keep the file they read open between calls: frames solved at once
// take turns.
std::mutex catalogueReading;

bool HasProperMotion(const StarDataType& star) {
  // Both components must lie below kNoProperMotion to count as given; otherwise the star keeps its
  // catalogue place.
  return std::fabs(star.pmRa) < kNoProperMotion && std::fabs(star.pmDe) < kNoProperMotion;
}

}  // namespace

FieldStars ReadFieldCatalogueStars(const InitDataType& settings, double ra_hours, double de_deg,
                                   double radius_deg, double epoch) {
  const CatalogueSource source = CatalogueSourceOf(settings);
  FieldQuery query;
  query.catalog = source.catalog;
  query.path1 = source.path1;
  query.path2 = source.path2;
  query.ra = ra_hours;
  query.de = de_deg;
  // The query asks for a square box 2 x radius wide; the callback then drops its corners by
  // angular distance, compared in radians.
  query.fieldW = query.fieldH = 2.0 * radius_deg;
  query.magBand = settings.MagBand;

  FieldStars field;
  // Held for the whole read, callback included, so concurrent frames read one after another.
  const std::lock_guard lock(catalogueReading);
  const double radius = radius_deg * kDegToRad;
  const FieldQueryResult result = ReadFieldStars(query, [&](const StarDataType& star) {
    if (AngularDistance(ra_hours, de_deg, star.Ra, star.De) > radius) return;
    FieldStar entry{star, star.Ra, star.De};
    if (HasProperMotion(star)) {
      float parallax = 0, pmRa = star.pmRa, pmDe = star.pmDe, radial = 0;
      // Parallax and radial velocity are passed as zero, so only the proper motion moves the
      // place; the float copies stand in for the record's fields.
      PosEpoch(2000.0, epoch, entry.raAtEpoch, entry.deAtEpoch, parallax, pmRa, pmDe, radial);
    }
    field.stars.push_back(entry);
  });
  field.catalogueSupported = result.catalogueSupported;
  return field;
}

}  // namespace qv
