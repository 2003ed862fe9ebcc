#include "catalogues/field_query.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "catalogues/act_reader.h"
#include "catalogues/act_strips.h"
#include "catalogues/catalogue_roots.h"
#include "catalogues/catalogue_selection.h"
#include "catalogues/catalogue_ui.h"
#include "catalogues/gaia_field.h"
#include "catalogues/gaia_store.h"
#include "catalogues/gsc_reader.h"
#include "catalogues/gsc_zones.h"
#include "catalogues/region_table.h"
#include "catalogues/text_catalogue.h"
#include "catalogues/tycho_reader.h"
#include "catalogues/ucac4_reader.h"
#include "catalogues/usno_reader.h"
#include "catalogues/usno_zones.h"
#include "core/shell_services.h"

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
    if (Shell().EscPressed()) return;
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

FieldQueryResult ReadTychoField(const FieldQuery& q, const StarConsumer& consumer) {
  FieldQueryResult result;
  for (const int region : GscRegionsForField(q.ra, q.de, q.fieldW, q.fieldH)) {
    std::int64_t count = 0;
    if (!OpenTYC(q.path1, q.path2, region, q.promptX, q.promptY, count)) continue;
    ++result.unitsOpened;
    DeliverUnit(consumer, [&q, &count](StarDataType& star, bool& end) {
      ReadTYC(q.magBand, star, count, end);
    });
    CloseTYC();
  }
  return result;
}

// Reads one open USNO zone within the RA window: stars before raStart are passed over, the
// first star beyond raEnd ends the zone, and a window that passes 24 h goes on from the
// zone's first record up to raEnd - 24. Esc ends the zone.
void DeliverUsnoZone(const FieldQuery& q, int zone, double raStart, double raEnd,
                     const StarConsumer& consumer) {
  StarDataType star;
  bool endOfData = false;
  bool wrapped = false;
  for (;;) {
    ReadUSNO(zone, q.catalog, q.magBand, star, endOfData);
    if (endOfData) {
      if (wrapped || raEnd <= 24.0) return;
      wrapped = true;
      raStart -= 24.0;
      raEnd -= 24.0;
      RestartUSNO();
      continue;
    }
    // A star exactly at raStart belongs to the window (a whole zone starts at 0 h).
    if (star.Ra < raStart) continue;
    if (star.Ra > raEnd) return;
    consumer(star);
    if (Shell().EscPressed()) return;
  }
}

FieldQueryResult ReadUsnoField(const FieldQuery& q, const StarConsumer& consumer) {
  FieldQueryResult result;
  for (const int zone : UsnoZonesForField(q.de, q.fieldH)) {
    double raStart = 0, raEnd = 24;
    if (!OpenUSNO(q.path1, q.path2, q.ra, q.de, q.fieldW, q.fieldH, zone, q.promptX, q.promptY,
                  q.catalog, raStart, raEnd))
      continue;
    ++result.unitsOpened;
    DeliverUsnoZone(q, zone, raStart, raEnd, consumer);
    CloseUSNO();
  }
  return result;
}

// Reads the half-hour strips of the field's RA window, each while its stars lie below the
// window's end.
FieldQueryResult ReadActField(const FieldQuery& q, const StarConsumer& consumer) {
  FieldQueryResult result;
  double raStart = 0, raEnd = 24;
  ACTRegions(q.ra, q.de, q.fieldW, q.fieldH, raStart, raEnd);
  for (const ActStrip& strip : ActStripsForWindow(raStart, raEnd)) {
    if (!OpenACT(q.path1, q.path2, strip.stripRa, q.promptX, q.promptY)) continue;
    ++result.unitsOpened;
    DeliverUnit(consumer, [&q, &strip](StarDataType& star, bool& end) {
      ReadACT(q.magBand, star, end);
      if (!end && star.Ra >= strip.raEnd) end = true;
    });
    CloseACT();
  }
  return result;
}

// Reads the store's cells of the field, each a unit that Esc ends. Stars that cannot lie in
// the field are passed over before they are carried to 2000.0. A store missing from the roots
// is asked for as a missing file is; one that is there but cannot be read as a store (cut,
// overwritten, empty) is reported damaged, once, and gives no stars; cells whose index entry
// is damaged are reported once and left out, the others still read.
FieldQueryResult ReadGaiaField(const FieldQuery& q, const StarConsumer& consumer) {
  FieldQueryResult result;
  std::unique_ptr<GaiaStoreFile> store;
  std::string error;
  const std::string promptName = JoinRoot(q.path1, kGaiaStoreFile);
  // The file was found on a root: whatever keeps it from opening is the file's fault, not a
  // missing disc's, so the search ends there.
  const bool found = OpenOnRoots(q.path1, q.path2, kGaiaStoreFile, promptName, q.promptX,
                                 q.promptY, [&store, &error](const std::string& path) {
                                   store = GaiaStoreFile::Open(path, error);
                                   return true;
                                 });
  if (!found) return result;
  if (store == nullptr) {
    ActiveCatalogueUi().ReportDamagedFile(kGaiaStoreFile, error, q.promptX, q.promptY);
    return result;
  }
  const GaiaFieldSearch search(q.ra, q.de, q.fieldW, q.fieldH, store->header().largestMotion);
  std::vector<GaiaRecord> records;
  int damagedCells = 0;
  for (const std::int64_t cell : search.cells()) {
    if (!store->ReadCell(cell, records)) {
      ++damagedCells;
      continue;
    }
    ++result.unitsOpened;
    const GaiaCellPlane plane(cell);
    for (const GaiaRecord& record : records) {
      const GaiaStar star = UnpackGaiaStar(record, plane);
      if (!search.MayHold(star)) continue;
      consumer(GaiaStarData(star));
      if (Shell().EscPressed()) break;
    }
  }
  if (damagedCells > 0) {
    ActiveCatalogueUi().ReportDamagedFile(
        kGaiaStoreFile, std::to_string(damagedCells) + " cell(s) of the field have a damaged index entry.",
        q.promptX, q.promptY);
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

std::vector<int> UsnoZonesForField(double de, double fieldH) {
  std::vector<int> zones;
  for (int zone = 1; zone <= kMaxSAZone; ++zone)
    if (std::fabs(SADec[zone] - de) <= fieldH / 2 + kUsnoZoneMarginDeg) zones.push_back(zone);
  return zones;
}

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
    case CatalogueKind::kUSNOA1:
    case CatalogueKind::kUSNOSA1:
    case CatalogueKind::kUSNOA2:
    case CatalogueKind::kUSNOSA2:
      return ReadUsnoField(query, consumer);
    case CatalogueKind::kTycho:
      return ReadTychoField(query, consumer);
    case CatalogueKind::kACT:
      return ReadActField(query, consumer);
    case CatalogueKind::kUCAC4:
      return ReadUcac4Field(query, consumer);
    case CatalogueKind::kGaiaDR3:
      return ReadGaiaField(query, consumer);
    case CatalogueKind::kTMP:
    case CatalogueKind::kUnknownMask:
      break;
  }
  return {false, 0};
}

}  // namespace qv
