// The data block of an XISF image: where it lies, how it was compressed (zlib, LZ4, LZ4 HC or
// zstd, each optionally after byte shuffling, in one block or in sub-blocks) and its
// checksum. Decoding is Debian's zlib, liblz4 and libzstd; the checksum is libcrypto's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv {

// Where the stored block lies: `location` = "attachment:<offset>:<size>".
struct XisfAttachment {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};
std::optional<XisfAttachment> AttachmentOf(const std::string& location);

// How a block was compressed: `compression` = "codec:uncompressed-size[:item-size]", with
// `subblocks` = "c1,u1:c2,u2:..." when the block was compressed in parts.
struct XisfCompression {
  enum Codec : std::uint8_t { Zlib, Lz4, Zstd };
  Codec codec = Zlib;
  bool shuffled = false;  // "+sh": byte shuffling before compression
  std::uint64_t size = 0;  // uncompressed
  std::uint64_t itemSize = 1;
  // Compressed and uncompressed sizes of the parts; one part of the whole block when the
  // header gives none.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> parts;
};
// Nothing when the codec is unknown or a size does not convert.
std::optional<XisfCompression> CompressionOf(const std::string& compression,
                                             const std::string& subblocks);

// The uncompressed bytes of `stored`; nothing when a part does not decode to exactly its
// size, or the parts do not add up to the stored and the uncompressed sizes. The caller has
// checked how.size against the image and the free memory: that many bytes are allocated.
std::optional<std::string> Decompress(const std::string& stored, const XisfCompression& how);

// Undoes byte shuffling of items of `itemSize` bytes: the shuffled bytes hold byte 0 of every
// item, then byte 1 of every item, ...; a tail shorter than an item stays as it is.
std::string Unshuffle(const std::string& shuffled, std::uint64_t itemSize);

// Whether `stored` has the checksum `checksum` ("sha1:<hex>", "sha-256:<hex>", sha512, sha3-256,
// sha3-512); an empty checksum is no test. An unknown algorithm fails.
bool ChecksumHolds(const std::string& stored, const std::string& checksum);

}  // namespace qv
