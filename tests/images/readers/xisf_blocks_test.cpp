// The pieces of an XISF data block: the attributes that say where it lies and how it was
// compressed, and the undoing of byte shuffling (the writer's side is tools/xisf).
#include "images/readers/xisf_blocks.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(XisfBlocks, UnshuffleKeepsATailShorterThanAnItem) {
  const struct {
    std::string shuffled;
    std::uint64_t itemSize;
    std::string plain;
  } cases[] = {
      {"abcdef", 1, "abcdef"},
      // Items ab, cd, ef shuffled to a c e b d f.
      {"acebdf", 2, "abcdef"},
      // Two items of three bytes and a tail of one: the tail is not shuffled.
      {"adbecfX", 3, "abcdefX"},
      // Fewer bytes than one item: all tail.
      {"xy", 4, "xy"},
  };
  for (const auto& c : cases) EXPECT_EQ(Unshuffle(c.shuffled, c.itemSize), c.plain) << c.shuffled;
}

TEST(XisfBlocks, AttributesOfLocationAndCompression) {
  const auto attachment = AttachmentOf("attachment:4096:782");
  ASSERT_TRUE(attachment.has_value());
  EXPECT_EQ(attachment->offset, 4096u);
  EXPECT_EQ(attachment->size, 782u);
  for (const char* bad : {"embedded", "attachment:4096", "attachment:-1:5", "attached:1:2", "attachment:1:2:3"})
    EXPECT_FALSE(AttachmentOf(bad).has_value()) << bad;

  const auto how = CompressionOf("zstd+sh:800:4", "300,400:250,400");
  ASSERT_TRUE(how.has_value());
  EXPECT_EQ(how->codec, XisfCompression::Zstd);
  EXPECT_TRUE(how->shuffled);
  EXPECT_EQ(how->size, 800u);
  EXPECT_EQ(how->itemSize, 4u);
  EXPECT_EQ(how->parts.size(), 2u);
  EXPECT_EQ(CompressionOf("lz4hc:10", "")->codec, XisfCompression::Lz4);
  for (const char* bad : {"lzma:10", "zlib", "zlib:x", "zlib+sh:10:0", "zlib:10:2:3"})
    EXPECT_FALSE(CompressionOf(bad, "").has_value()) << bad;
  EXPECT_FALSE(CompressionOf("zlib:10", "5;10").has_value());
}

// Sub-blocks that do not add up to the stored or the uncompressed size are refused before
// anything is decoded.
TEST(XisfBlocks, PartsMustFillTheBlockExactly) {
  XisfCompression how;
  how.size = 10;
  how.parts = {{3, 5}, {3, 5}};
  EXPECT_FALSE(Decompress(std::string(7, 'x'), how).has_value());  // 6 of 7 stored bytes
  how.parts = {{3, 5}, {4, 4}};
  EXPECT_FALSE(Decompress(std::string(7, 'x'), how).has_value());  // 9 of 10 bytes
}

}  // namespace
}  // namespace qv
