/*
 * Converts the blind index's header, star records and group records to and from bytes, using fixed
 * offsets and memcpy in the machine's little-endian order. It also provides the running checksum
 * shared by the build and by Open. IndexChecksum folds whole 8-byte words into a 64-bit hash by
 * xor and multiply, and carries incomplete words between calls so the split of the input does not
 * matter.
 */
#include "blind/blind_index_format.h"

#include <bit>
#include <cstring>

#include "catalogues/healpix_cells.h"

namespace qv {

namespace {

// The records are copied as they lie in memory, so the build refuses any big-endian target.
static_assert(std::endian::native == std::endian::little, "the index is written as it lies in memory");

constexpr char kMagic[8] = {'Q', 'V', 'B', 'L', 'I', 'N', 'D', 26};
constexpr std::uint64_t kHashPrime = 0x100000001b3ULL;

// memcpy lets fields be read and written at any offset of the mapping without alignment or
// aliasing limits.
template <typename T>
void Put(char* out, std::size_t offset, T value) {
  std::memcpy(out + offset, &value, sizeof value);
}

template <typename T>
T Get(const char* bytes, std::size_t offset) {
  T value;
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

}  // namespace

// At level 6 this is (49152 + 1) × 4 = 196612 bytes.
std::uint64_t StarCellTableBytes() { return 4 * static_cast<std::uint64_t>(HealpixCellCount(kStarCellLevel) + 1); }

std::string EncodeBlindHeader(const BlindIndexHeader& header) {
  // Zero-filled, so the reserved fields and the padding of the name are zero.
  std::string bytes(kBlindHeaderBytes, '\0');
  char* out = bytes.data();
  std::memcpy(out, kMagic, sizeof kMagic);
  Put<std::uint32_t>(out, 8, kBlindIndexVersion);
  Put<std::uint32_t>(out, 12, kBlindHeaderBytes);
  Put<std::uint64_t>(out, 16, header.stars);
  Put<std::uint64_t>(out, 24, header.quads);
  Put<std::uint64_t>(out, 32, header.catalogue.fingerprint);
  Put<std::uint64_t>(out, 40, header.checksum);
  Put<double>(out, 48, header.magnitudeLimit);
  // At most 31 bytes are copied, so at least one zero byte always follows the name inside its 32
  // bytes.
  std::memcpy(out + 64, header.catalogue.name.data(),
              std::min(header.catalogue.name.size(), kCatalogueNameBytes - 1));
  return bytes;
}

bool DecodeBlindHeader(const char* bytes, BlindIndexHeader& header, std::string& error) {
  // The caller must supply at least 128 bytes; Open checks the file size before calling.
  if (std::memcmp(bytes, kMagic, sizeof kMagic) != 0) {
    error = "is not a blind index";
    return false;
  }
  if (Get<std::uint32_t>(bytes, 8) != kBlindIndexVersion ||
      Get<std::uint32_t>(bytes, 12) != kBlindHeaderBytes) {
    error = "is a blind index of another version; build it again";
    return false;
  }
  header.stars = Get<std::uint64_t>(bytes, 16);
  header.quads = Get<std::uint64_t>(bytes, 24);
  header.catalogue.fingerprint = Get<std::uint64_t>(bytes, 32);
  header.checksum = Get<std::uint64_t>(bytes, 40);
  header.magnitudeLimit = Get<double>(bytes, 48);
  const char* name = bytes + 64;
  // strnlen stops at 32 bytes even if the name field has no zero byte.
  header.catalogue.name.assign(name, strnlen(name, kCatalogueNameBytes));
  return true;
}

void EncodeIndexStar(const IndexStar& star, char* bytes) {
  Put<float>(bytes, 0, star.x);
  Put<float>(bytes, 4, star.y);
  Put<float>(bytes, 8, star.z);
  Put<float>(bytes, 12, star.mag);
}

IndexStar DecodeIndexStar(const char* bytes) {
  return {Get<float>(bytes, 0), Get<float>(bytes, 4), Get<float>(bytes, 8), Get<float>(bytes, 12)};
}

void EncodeIndexQuad(const IndexQuad& quad, char* bytes) {
  for (int i = 0; i < 4; ++i) Put<std::uint32_t>(bytes, 4 * i, quad.stars[i]);
  for (int k = 0; k < kQuadCodeSize; ++k) Put<std::uint16_t>(bytes, 16 + 2 * k, quad.code[k]);
  // Codes take offsets 16 to 25, and the two zero bytes fill the record out to 28.
  Put<std::uint16_t>(bytes, 26, 0);
}

IndexQuad DecodeIndexQuad(const char* bytes) {
  IndexQuad quad;
  for (int i = 0; i < 4; ++i) quad.stars[i] = Get<std::uint32_t>(bytes, 4 * i);
  for (int k = 0; k < kQuadCodeSize; ++k) quad.code[k] = StoredCodeRatio(bytes, k);
  return quad;
}

std::uint16_t StoredCodeRatio(const char* bytes, int k) { return Get<std::uint16_t>(bytes, 16 + 2 * k); }

// Bytes are buffered in tail_ until a word is whole. For example, Add of 3 bytes and then Add of
// 13 bytes fills the tail with 5 more bytes, hashes that word, then hashes one whole word, leaving
// nothing over: the same result as a single Add of all 16 bytes.
void IndexChecksum::Add(const char* bytes, std::size_t count) {
  total_ += count;
  while (count > 0 && tailBytes_ > 0 && tailBytes_ < tail_.size()) {
    tail_[tailBytes_++] = *bytes++;
    --count;
  }
  if (tailBytes_ == tail_.size()) {
    hash_ = (hash_ ^ Get<std::uint64_t>(tail_.data(), 0)) * kHashPrime;
    tailBytes_ = 0;
  }
  // Whole words, eight bytes at a time.
  for (; count >= 8; bytes += 8, count -= 8) hash_ = (hash_ ^ Get<std::uint64_t>(bytes, 0)) * kHashPrime;
  // Fewer than 8 bytes are left here, which fit in the emptied tail.
  for (; count > 0; --count) tail_[tailBytes_++] = *bytes++;
}

std::uint64_t IndexChecksum::value() const {
  // Works on a copy, so value() may be called at any point without disturbing later Adds.
  std::uint64_t hash = hash_;
  for (std::size_t i = 0; i < tailBytes_; ++i)
    hash = (hash ^ static_cast<unsigned char>(tail_[i])) * kHashPrime;
  // The byte count is mixed in last, so inputs that differ only in the length of the final partial
  // word still hash differently.
  return (hash ^ total_) * kHashPrime;
}

}  // namespace qv
