/*
 * Opens the Gaia store, derives its identity, and reads its stars as input for a blind index. Both
 * entry points go through OpenStore, so the identity that comes with the stars is computed from
 * the same header and source list as the one GaiaStoreIdentity reports.
 */
#include "blind/gaia_index_source.h"

#include <memory>

#include "catalogues/gaia_store.h"
#include "catalogues/healpix_cells.h"

namespace qv {

namespace {

std::unique_ptr<GaiaStoreFile> OpenStore(const std::string& storePath, CatalogueIdentity& identity,
                                         std::string& error) {
  std::unique_ptr<GaiaStoreFile> store = GaiaStoreFile::Open(storePath, error);
  if (!store) return nullptr;
  std::vector<GaiaSourceFile> sources;
  if (!store->Sources(sources)) {
    error = storePath + " is damaged: its list of source files cannot be read.";
    return nullptr;
  }
  const GaiaStoreHeader& h = store->header();
  // The fingerprint covers the encoded header followed by the encoded source list, so a change to
  // either one changes the identity.
  const std::string description = EncodeGaiaHeader(h) + EncodeGaiaSources(sources);
  IndexChecksum fingerprint;
  fingerprint.Add(description.data(), description.size());
  identity = {kGaiaCatalogueName, fingerprint.value()};
  return store;
}

}  // namespace

bool GaiaStoreIdentity(const std::string& storePath, CatalogueIdentity& identity, std::string& error) {
  return OpenStore(storePath, identity, error) != nullptr;
}

bool ReadGaiaIndexStars(const std::string& storePath, double magnitudeLimit, std::vector<SkyStar>& stars,
                        CatalogueIdentity& identity, std::string& error, const WorkProgress& progress,
                        bool& stopped) {
  // This is cleared first so that a failed read returning false is not taken for a stop.
  stopped = false;
  std::unique_ptr<GaiaStoreFile> store = OpenStore(storePath, identity, error);
  if (!store) return false;
  const std::int64_t cells = HealpixCellCount(kGaiaCellLevel);
  std::vector<GaiaRecord> records;
  // Stars are appended without clearing `stars`, so whatever the caller already holds stays in
  // front of them.
  for (std::int64_t cell = 0; cell < cells; ++cell) {
    if (!store->ReadCell(cell, records)) {
      error = storePath + " is damaged: cell " + std::to_string(cell) + " cannot be read.";
      return false;
    }
    const GaiaCellPlane plane(cell);
    for (const GaiaRecord& record : records) {
      const GaiaStar star = UnpackGaiaStar(record, plane);
      // Only stars fainter than the limit are skipped; a star exactly at the limit is kept.
      if (star.g > magnitudeLimit) continue;
      const UnitVector u = DirectionOf(star.ra, star.dec);
      stars.push_back({{u[0], u[1], u[2]}, star.g});
    }
    // Progress is asked only every 1024 cells, from cell 0 on; on a stop, the stars read so far
    // stay in `stars`.
    if (cell % 1024 == 0 && !KeepWorking(progress, static_cast<double>(cell) / cells)) {
      stopped = true;
      return false;
    }
  }
  return true;
}

}  // namespace qv
