#include "catalogues/field_query.h"

#include <cmath>

#include "catalogues/catalogue_selection.h"
#include "catalogues/catalogue_ui.h"
#include "catalogues/gsc_reader.h"
#include "catalogues/gsc_zones.h"
#include "catalogues/region_table.h"
#include "catalogues/text_catalogue.h"

namespace qv {

namespace {

// Reads one open unit to its end (or until Esc), delivering its stars; `read` is the
// reader's Read.
template <typename ReadNext>
void DeliverUnit(const StarConsumer& consumer, ReadNext read) {
  StarDataType star;
  bool endOfData = false;
  for (;;) {
    read(star, endOfData);
    if (endOfData) return;
    consumer(star);
    if (ActiveCatalogueUi().EscapePressed()) return;
  }
}

FieldQueryResult ReadGscField(const FieldQuery& q, const StarConsumer& consumer) {
  FieldQueryResult result;
  for (const int region : GscRegionsForField(q.ra, q.de, q.fieldW, q.fieldH)) {
    if (!OpenGSC(q.path1, q.path2, region, q.promptX, q.promptY)) continue;
    ++result.unitsOpened;
    DeliverUnit(consumer, [](StarDataType& star, bool& end) { ReadGSC(star, end); });
    CloseGSC();
  }
  return result;
}

FieldQueryResult ReadTextCatalogueField(const FieldQuery& q, const StarConsumer& consumer) {
  FieldQueryResult result;
  // A text catalogue that cannot be opened gives no stars and no message.
  if (!OpenCatalogue(q.catalog)) return result;
  ++result.unitsOpened;
  DeliverUnit(consumer, [&q](StarDataType& star, bool& end) {
    ReadCatalogue(star, end, q.promptX, q.promptY);
  });
  CloseCatalogue();
  return result;
}

}  // namespace

std::vector<int> GscRegionsForField(double ra, double de, double fieldW, double fieldH) {
  std::vector<int> regions;
  for (int zone = 1; zone <= kMaxGSCZone; ++zone) {
    if (std::fabs(GSCDec[zone] - de) > fieldH / 2 + kGscZoneMarginDeg) continue;
    for (int region = GSCRegion[zone - 1] + 1; region <= GSCRegion[zone]; ++region)
      if (RegionVisible(region, ra, de, fieldW, fieldH)) regions.push_back(region);
  }
  return regions;
}

FieldQueryResult ReadFieldStars(const FieldQuery& query, const StarConsumer& consumer) {
  switch (ClassifyCatalogue(query.catalog)) {
    case CatalogueKind::kGSC:
      return ReadGscField(query, consumer);
    case CatalogueKind::kTextFile:
      return ReadTextCatalogueField(query, consumer);
    // The USNO readers (zones with an RA window), the Tycho reader (the GSC regions of
    // GscRegionsForField) and the ACT reader (half-hour strips) join here.
    case CatalogueKind::kUSNOA1:
    case CatalogueKind::kUSNOSA1:
    case CatalogueKind::kUSNOA2:
    case CatalogueKind::kUSNOSA2:
    case CatalogueKind::kTycho:
    case CatalogueKind::kACT:
    case CatalogueKind::kTMP:
    case CatalogueKind::kUnknownMask:
      break;
  }
  return {false, 0};
}

}  // namespace qv
