/*
 * Writes and reads the single-file Gaia store. EncodeGaiaHeader and EncodeGaiaSources produce the
 * header and the trailing source list as bytes. GaiaStoreFile::Open checks the magic, version and
 * cell level, and that the file's size equals what the header implies, before it returns a store.
 * ReadCell then reads a cell's index pair and its records, and Sources parses the trailing list.
 * Every offset follows from the header: the index after the 64 header bytes, the records after the
 * index, the source list after the records.
 */
#include "catalogues/gaia_store.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "catalogues/healpix_cells.h"

namespace qv {

namespace {

// Header fields and records are copied to and from disc as their in-memory bytes, which gives the
// little-endian layout only on such machines.
static_assert(std::endian::native == std::endian::little, "the store is written as it lies in memory");

constexpr char kMagic[8] = {'Q', 'V', 'G', 'A', 'I', 'A', '3', 26};

template <typename T>
void Put(std::string& out, std::size_t offset, T value) {
  std::memcpy(out.data() + offset, &value, sizeof value);
}

template <typename T>
T Get(const char* bytes, std::size_t offset) {
  T value;
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

}  // namespace

std::uint64_t GaiaIndexBytes() {
  // One 8-byte entry per cell plus a closing one: with the 196608 cells of level 7 that is 196609
  // × 8 = 1572872 bytes.
  return 8 * static_cast<std::uint64_t>(HealpixCellCount(kGaiaCellLevel) + 1);
}

std::string EncodeGaiaHeader(const GaiaStoreHeader& header) {
  // Zero-filled, so bytes 48 to 63 stay zero.
  std::string bytes(kGaiaHeaderBytes, '\0');
  std::memcpy(bytes.data(), kMagic, sizeof kMagic);
  Put<std::uint32_t>(bytes, 8, kGaiaStoreVersion);
  Put<std::uint32_t>(bytes, 12, kGaiaCellLevel);
  Put<std::uint64_t>(bytes, 16, header.stars);
  Put<double>(bytes, 24, header.magnitudeLimit);
  Put<double>(bytes, 32, header.largestMotion);
  Put<std::uint64_t>(bytes, 40, header.sourceListBytes);
  return bytes;
}

std::string EncodeGaiaSources(const std::vector<GaiaSourceFile>& sources) {
  std::string text;
  for (const GaiaSourceFile& source : sources)
    text += std::to_string(source.bytes) + " " + source.name + "\n";
  return text;
}

std::unique_ptr<GaiaStoreFile> GaiaStoreFile::Open(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  // Owned before any check, so each early return below closes the file through the destructor.
  std::unique_ptr<GaiaStoreFile> store(new GaiaStoreFile(file));
  char bytes[kGaiaHeaderBytes];
  if (!store->ReadAt(0, bytes, sizeof bytes) || std::memcmp(bytes, kMagic, sizeof kMagic) != 0) {
    error = path + " is not a Gaia store.";
    return nullptr;
  }
  if (Get<std::uint32_t>(bytes, 8) != kGaiaStoreVersion ||
      Get<std::uint32_t>(bytes, 12) != static_cast<std::uint32_t>(kGaiaCellLevel)) {
    error = path + " is a Gaia store of another version; build it again.";
    return nullptr;
  }
  GaiaStoreHeader& h = store->header_;
  h.stars = Get<std::uint64_t>(bytes, 16);
  h.magnitudeLimit = Get<double>(bytes, 24);
  h.largestMotion = Get<double>(bytes, 32);
  h.sourceListBytes = Get<std::uint64_t>(bytes, 40);
  // Sizes beyond any disc would wrap the sum below.
  constexpr std::uint64_t kLargestPart = std::uint64_t{1} << 50;
  fseeko(file, 0, SEEK_END);
  const auto size = static_cast<std::uint64_t>(ftello(file));
  // The file must be exactly as long as the header, the index, 20 bytes per star and the source
  // list together; the caps keep 2^50 × 20 far below 2^64, and the motion test, written with >=,
  // also rejects NaN.
  if (h.stars > kLargestPart || h.sourceListBytes > kLargestPart ||
      kGaiaHeaderBytes + GaiaIndexBytes() + h.stars * kGaiaRecordBytes + h.sourceListBytes != size ||
      !(h.largestMotion >= 0 && h.largestMotion < 1e6)) {
    error = path + " is damaged: its size does not match its header.";
    return nullptr;
  }
  return store;
}

GaiaStoreFile::~GaiaStoreFile() { std::fclose(file_); }

bool GaiaStoreFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t bytes) {
  return fseeko(file_, static_cast<off_t>(offset), SEEK_SET) == 0 &&
         std::fread(buffer, 1, bytes, file_) == bytes;
}

bool GaiaStoreFile::ReadCell(std::int64_t cell, std::vector<GaiaRecord>& records) {
  records.clear();
  if (cell < 0 || cell >= HealpixCellCount(kGaiaCellLevel)) return false;
  std::uint64_t range[2];
  // Entries `cell` and `cell + 1`, read together, give the half-open range of the cell's stars.
  if (!ReadAt(kGaiaHeaderBytes + 8 * static_cast<std::uint64_t>(cell), range, sizeof range))
    return false;
  if (range[0] > range[1] || range[1] > header_.stars) return false;
  records.resize(range[1] - range[0]);
  if (records.empty()) return true;
  // Records are read straight into the vector as raw bytes, 20 per record.
  return ReadAt(kGaiaHeaderBytes + GaiaIndexBytes() + range[0] * kGaiaRecordBytes, records.data(),
                records.size() * kGaiaRecordBytes);
}

bool GaiaStoreFile::Sources(std::vector<GaiaSourceFile>& sources) {
  sources.clear();
  std::string text(header_.sourceListBytes, '\0');
  const std::uint64_t offset =
      kGaiaHeaderBytes + GaiaIndexBytes() + header_.stars * kGaiaRecordBytes;
  if (!text.empty() && !ReadAt(offset, text.data(), text.size())) return false;
  std::istringstream lines(text);
  std::string line;
  // Each line holds digits up to the first blank, then the name, which may itself contain blanks;
  // a line without digits before a blank makes the whole list count as damaged.
  while (std::getline(lines, line)) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos || blank == 0) return false;
    GaiaSourceFile source;
    for (std::size_t i = 0; i < blank; ++i) {
      if (line[i] < '0' || line[i] > '9') return false;
      source.bytes = source.bytes * 10 + static_cast<std::uint64_t>(line[i] - '0');
    }
    source.name = line.substr(blank + 1);
    sources.push_back(std::move(source));
  }
  return true;
}

}  // namespace qv
