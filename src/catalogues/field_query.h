// The field query: the stars of a sky field from the selected catalogue, one by one, for
// the star chart.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "catalogues/star_data.h"

namespace qv {

struct FieldQuery {
  std::string catalog;   // catalogue selection: a mask or the path of a text catalogue
  std::string path1;     // catalogue roots; an empty path2 means path1
  std::string path2;
  double ra = 0;         // field centre: hours
  double de = 0;         //               degrees
  double fieldW = 0;     // full width and height of the field (degrees, positive)
  double fieldH = 0;
  char magBand = 'V';    // preferred magnitude band: 'B', 'V', 'R' or 'I'
  int promptX = 0;       // where missing-file prompts and error boxes appear
  int promptY = 0;
};

struct FieldQueryResult {
  // False for a selection whose reader this program does not have (or "*TMP*", which is
  // read with OpenTMP, or an unknown mask): no star was delivered.
  bool catalogueSupported = true;
  int unitsOpened = 0;   // regions, zones, strips or files opened
};

using StarConsumer = std::function<void(const StarDataType&)>;

// Delivers every star of the catalogue units that can hold stars of the field to `consumer`
// (the chart keeps those that fall into the field and are bright enough). After each star
// Shell().EscPressed() is asked: Esc ends the current unit only, the query goes on with
// the next one. Every unit opened is closed.
FieldQueryResult ReadFieldStars(const FieldQuery& query, const StarConsumer& consumer);

// The GSC regions the query visits for a field, in the order it opens them: the regions of
// the zones within 4 degrees plus half the field height of the field's declination, each
// admitted by RegionVisible. The Tycho reader visits the same regions.
std::vector<int> GscRegionsForField(double ra, double de, double fieldW, double fieldH);

// The USNO zones the query opens for a field: those whose centre lies within 4 degrees plus
// half the field height of the field's declination.
std::vector<int> UsnoZonesForField(double de, double fieldH);

}  // namespace qv
