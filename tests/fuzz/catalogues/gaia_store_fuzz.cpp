// Feeds arbitrary bytes to the Gaia store's reader: as records of any cell, which must
// unpack to places on the sky, and as the index, stars and source list of a store file whose
// header matches its size, from which a field is read: a damaged index must stop the read,
// never reach past the stars.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "catalogues/gaia_record.h"
#include "catalogues/gaia_store.h"
#include "catalogues/healpix_cells.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  std::uint32_t seed = 0;
  std::memcpy(&seed, data, sizeof seed);
  const std::int64_t cell = seed % qv::HealpixCellCount(qv::kGaiaCellLevel);
  const qv::GaiaCellPlane plane(cell);
  for (std::size_t at = 4; at + qv::kGaiaRecordBytes <= size; at += qv::kGaiaRecordBytes) {
    qv::GaiaRecord record;
    std::memcpy(record.data(), data + at, record.size());
    const qv::GaiaStar star = qv::UnpackGaiaStar(record, plane);
    if (!(star.ra >= 0 && star.ra < 360 && std::fabs(star.dec) <= 90 && std::isfinite(star.g)))
      __builtin_trap();
  }

  // A store of (size - 4) / 20 stars whose index entries are the input's bytes over and over.
  const std::uint64_t stars = (size - 4) / qv::kGaiaRecordBytes;
  qv::GaiaStoreHeader header;
  header.stars = stars;
  header.magnitudeLimit = 18;
  header.largestMotion = seed % 10000;
  header.sourceListBytes = (size - 4) % qv::kGaiaRecordBytes;
  std::string bytes = qv::EncodeGaiaHeader(header);
  for (std::uint64_t i = 0; i * 8 < qv::GaiaIndexBytes(); ++i) {
    const std::uint64_t entry = data[4 + i % (size - 4)] % (stars + 2);
    bytes.append(reinterpret_cast<const char*>(&entry), sizeof entry);
  }
  bytes.append(reinterpret_cast<const char*>(data) + 4, size - 4);
  char path[] = "/tmp/gaia-store-fuzz-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return 0;
  const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  close(fd);
  if (written) {
    std::string error;
    if (auto store = qv::GaiaStoreFile::Open(path, error)) {
      std::vector<qv::GaiaRecord> records;
      for (std::int64_t c = cell; c < cell + 64 && c < qv::HealpixCellCount(qv::kGaiaCellLevel); ++c) {
        if (store->ReadCell(c, records) && records.size() > stars) __builtin_trap();
      }
      std::vector<qv::GaiaSourceFile> sources;
      store->Sources(sources);
    } else if (error.empty()) {
      __builtin_trap();
    }
  }
  std::remove(path);
  return 0;
}
