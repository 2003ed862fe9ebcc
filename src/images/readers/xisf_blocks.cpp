/*
 * Turns the location, compression, sub-block and checksum attributes of an XISF image header into
 * numbers, and restores the bytes of its data block. AttachmentOf and CompressionOf split the
 * colon-separated texts with Fields and convert each size with SizeOf, giving nothing for any text
 * that does not fit the expected shape. Decompress takes the stored bytes with that description
 * and checks the part sizes before allocating. It then decodes each part with zlib, LZ4 or zstd
 * through DecodePart, and calls Unshuffle last when the codec carried the shuffle suffix.
 * ChecksumHolds stands apart from the rest and hashes the stored bytes with an OpenSSL EVP digest.
 */
#include "images/readers/xisf_blocks.h"

#include <lz4.h>
#include <openssl/evp.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/base/numeric.h"

namespace qv {

namespace {

// The fields of `text` between `separator`s.
std::vector<std::string> Fields(const std::string& text, char separator) {
  // Always yields at least one field: an empty text gives one empty field, "a::b" gives "a", ""
  // and "b", and a trailing separator gives a trailing empty field.
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    // When no separator is left, end is npos, so end - start exceeds the remaining length and
    // substr takes the rest of the text.
    fields.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return fields;
    start = end + 1;
  }
}

// Gives nothing when ParseInt fails or the number is below zero, so "-1" cannot turn into a huge
// unsigned size.
std::optional<std::uint64_t> SizeOf(const std::string& text) {
  const Conversion<std::int64_t> number = ParseInt(text);
  if (!number.ok() || number.value < 0) return std::nullopt;
  return static_cast<std::uint64_t>(number.value);
}

// One part decoded into `out` (exactly `size` bytes); false when it does not decode so.
bool DecodePart(XisfCompression::Codec codec, const char* in, std::uint64_t inSize, char* out,
                std::uint64_t size) {
  switch (codec) {
    case XisfCompression::Zlib: {
      // uncompress reads the room available from `length` and writes back how many bytes it
      // produced, so a stream that stops short of `size` fails even with Z_OK.
      uLongf length = size;
      return uncompress(reinterpret_cast<Bytef*>(out), &length,
                        reinterpret_cast<const Bytef*>(in), inSize) == Z_OK &&
             length == size;
    }
    // LZ4_decompress_safe takes int sizes, so larger parts are refused before the cast. A result
    // equal to `size` also rules out its negative error codes.
    case XisfCompression::Lz4:
      if (inSize > std::numeric_limits<int>::max() || size > std::numeric_limits<int>::max())
        return false;
      return LZ4_decompress_safe(in, out, static_cast<int>(inSize), static_cast<int>(size)) ==
             static_cast<int>(size);
    case XisfCompression::Zstd: {
      // ZSTD_decompress returns either an error code, tested with ZSTD_isError, or the number of
      // bytes written.
      const std::size_t length = ZSTD_decompress(out, size, in, inSize);
      return !ZSTD_isError(length) && length == size;
    }
  }
  // Reached only for a codec value outside the enum.
  return false;
}

}  // namespace

// "attachment:4096:1000" gives offset 4096 and size 1000. Another field count, another first word
// such as "embedded", or a size that does not convert gives nothing.
std::optional<XisfAttachment> AttachmentOf(const std::string& location) {
  const std::vector<std::string> fields = Fields(location, ':');
  if (fields.size() != 3 || fields[0] != "attachment") return std::nullopt;
  const auto offset = SizeOf(fields[1]), size = SizeOf(fields[2]);
  if (!offset || !size) return std::nullopt;
  return XisfAttachment{*offset, *size};
}

std::optional<XisfCompression> CompressionOf(const std::string& compression,
                                             const std::string& subblocks) {
  const std::vector<std::string> fields = Fields(compression, ':');
  if (fields.size() < 2 || fields.size() > 3) return std::nullopt;
  XisfCompression how;
  std::string codec = fields[0];
  // Requiring more than three characters means a bare "+sh" is not stripped, and it then fails as
  // an unknown codec.
  if (codec.size() > 3 && codec.substr(codec.size() - 3) == "+sh") {
    how.shuffled = true;
    codec.resize(codec.size() - 3);
  }
  if (codec == "zlib") {
    how.codec = XisfCompression::Zlib;
  } else if (codec == "lz4" || codec == "lz4hc") {  // LZ4 HC streams decode as LZ4
    how.codec = XisfCompression::Lz4;
  } else if (codec == "zstd") {
    how.codec = XisfCompression::Zstd;
  } else {
    return std::nullopt;
  }
  const auto size = SizeOf(fields[1]);
  if (!size) return std::nullopt;
  how.size = *size;
  // An item size of zero is refused. When the field is absent, itemSize stays 1, for which
  // Unshuffle changes nothing.
  if (fields.size() == 3) {
    const auto item = SizeOf(fields[2]);
    if (!item || *item < 1) return std::nullopt;
    how.itemSize = *item;
  }
  // "10,40:12,40" gives two parts of 10 and 12 stored bytes, each expanding to 40. An empty part
  // or a pair without exactly one comma fails the whole header. An empty `subblocks` leaves
  // `parts` empty.
  if (!subblocks.empty()) {
    for (const std::string& part : Fields(subblocks, ':')) {
      const std::vector<std::string> sizes = Fields(part, ',');
      if (sizes.size() != 2) return std::nullopt;
      const auto stored = SizeOf(sizes[0]), plain = SizeOf(sizes[1]);
      if (!stored || !plain) return std::nullopt;
      how.parts.emplace_back(*stored, *plain);
    }
  }
  return how;
}

std::optional<std::string> Decompress(const std::string& stored, const XisfCompression& how) {
  auto parts = how.parts;
  // Without sub-blocks, the whole stored block is one part that expands to how.size.
  if (parts.empty()) parts.emplace_back(stored.size(), how.size);
  // The parts must fill the stored block and the uncompressed size exactly; checked before
  // anything is allocated, so that a damaged header cannot ask for more than it holds.
  std::uint64_t storedSum = 0, plainSum = 0;
  for (const auto& [c, u] : parts) {
    // Each part is bounded before it is added, and each sum is checked right after. Each sum stays
    // at most its limit and grows by at most that limit again, so neither can overflow 64 bits.
    if (c > stored.size() || u > how.size) return std::nullopt;
    storedSum += c;
    plainSum += u;
    if (storedSum > stored.size() || plainSum > how.size) return std::nullopt;
  }
  // With 22 stored bytes and parts 10,40 and 12,40, how.size must be 80. Parts that sum to 21
  // stored or 79 plain bytes are refused.
  if (storedSum != stored.size() || plainSum != how.size) return std::nullopt;
  // The running offsets `in` and `out` place each part right after the previous one, in the stored
  // bytes and in `plain` alike.
  std::string plain(how.size, '\0');
  std::uint64_t in = 0, out = 0;
  for (const auto& [c, u] : parts) {
    if (!DecodePart(how.codec, stored.data() + in, c, plain.data() + out, u)) return std::nullopt;
    in += c;
    out += u;
  }
  // Shuffling is undone on the whole decoded block, not part by part.
  if (how.shuffled) return Unshuffle(plain, how.itemSize);
  return plain;
}

std::string Unshuffle(const std::string& shuffled, std::uint64_t itemSize) {
  // An item size of 0 or 1 means there is nothing to reorder.
  if (itemSize <= 1) return shuffled;
  // Example with itemSize 2 and 7 bytes x0 x1 x2 y0 y1 y2 t: items is 3, byte k of item i comes
  // from k*3+i, which gives x0 y0 x1 y1 x2 y2, and the copy below adds t after the 6 whole bytes.
  const std::uint64_t items = shuffled.size() / itemSize;
  std::string plain(shuffled.size(), '\0');
  for (std::uint64_t k = 0; k < itemSize; ++k)
    for (std::uint64_t i = 0; i < items; ++i) plain[i * itemSize + k] = shuffled[k * items + i];
  const std::uint64_t whole = items * itemSize;
  std::copy(shuffled.begin() + static_cast<std::ptrdiff_t>(whole), shuffled.end(),
            plain.begin() + static_cast<std::ptrdiff_t>(whole));
  return plain;
}

bool ChecksumHolds(const std::string& stored, const std::string& checksum) {
  // An empty checksum attribute means there is nothing to check, so it passes.
  if (checksum.empty()) return true;
  const std::size_t colon = checksum.find(':');
  if (colon == std::string::npos) return false;
  std::string algorithm = checksum.substr(0, colon);
  // Algorithm names are matched without regard to case, with or without the hyphen for SHA-1 and
  // SHA-2. Any other name, or a digest that EVP_get_digestbyname does not find, fails.
  std::transform(algorithm.begin(), algorithm.end(), algorithm.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const char* name = algorithm == "sha1" || algorithm == "sha-1"       ? "SHA1"
                     : algorithm == "sha256" || algorithm == "sha-256" ? "SHA256"
                     : algorithm == "sha512" || algorithm == "sha-512" ? "SHA512"
                     : algorithm == "sha3-256"                         ? "SHA3-256"
                     : algorithm == "sha3-512"                         ? "SHA3-512"
                                                                       : nullptr;
  const EVP_MD* md = name != nullptr ? EVP_get_digestbyname(name) : nullptr;
  if (md == nullptr) return false;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(stored.data(), stored.size(), digest, &length, md, nullptr) != 1) return false;
  // The digest is written as lower-case hex, two digits per byte. The given text is lowered as
  // well, so upper-case checksums match.
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  std::string given = checksum.substr(colon + 1);
  std::transform(given.begin(), given.end(), given.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return given == hex;
}

}  // namespace qv
