// TIFF files written by libtiff's own tools (raw2tiff, tiffcp), which no one here wrote:
// the reader must give back the pixels the tools were given, in both byte orders and in
// strips of several sizes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "camera_fixtures.h"
#include "images/readers/tiff_image.h"
#include "platform/host/files.h"
#include "reader_test_support.h"

namespace qv {
namespace {

using testing::Pixels;

class TiffFromLibtiff : public testing::ReaderTest {
 protected:
  testing::CameraImage image{TIFFCCD, 9.0f, 9.0f, 500.0f};

  // Runs a command of the tools; the paths are those of the test's own directory.
  static void Run(const std::string& command) {
    ASSERT_EQ(std::system((command + " 2>&1").c_str()), 0) << command;
  }

  // A frame of odd size whose values use all 16 bits, row by row.
  static Pixels Frame16(int cols, int rows) {
    Pixels pixels(static_cast<std::size_t>(cols) * rows);
    for (std::size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = static_cast<std::uint16_t>(i * 2654435761u >> 7);
    return pixels;
  }

  // The raw samples as raw2tiff reads them: the host's byte order (little-endian here).
  std::string WriteRaw(const Pixels& pixels, int bits) {
    std::string raw;
    for (std::uint16_t v : pixels) {
      if (bits == 8) {
        raw += static_cast<char>(v);
      } else {
        testing::PutLe16(raw, v);
      }
    }
    return dir.Write("frame.raw", raw);
  }
};

TEST_F(TiffFromLibtiff, SixteenBitInBothByteOrdersAndSeveralStripSizes) {
  constexpr int kCols = 37, kRows = 53;
  const Pixels pixels = Frame16(kCols, kRows);
  const std::string raw = WriteRaw(pixels, 16);
  const std::string made = dir.path() + "made.tif";
  // -M: the bits of each byte highest first, as TIFF readers expect by default.
  Run("raw2tiff -M -w " + std::to_string(kCols) + " -l " + std::to_string(kRows) +
      " -d short -p minisblack -c none " + raw + " " + made);

  const struct {
    const char* order;
    int rowsPerStrip;
  } copies[] = {{"-B", 1}, {"-B", 8}, {"-B", 53}, {"-L", 5}, {"-L", 100}, {"-B", 20}};
  for (const auto& c : copies) {
    const std::string copy = dir.path() + "copy.tif";
    Run(std::string("tiffcp -c none ") + c.order + " -r " + std::to_string(c.rowsPerStrip) + " " +
        made + " " + copy);
    shell.errors.clear();
    image.Load(copy);
    ASSERT_TRUE(image.Valid) << c.order << " " << c.rowsPerStrip << ": " << FirstError();
    EXPECT_EQ(image.Param.cols, kCols);
    EXPECT_EQ(image.Param.rows, kRows);
    EXPECT_EQ(PixelsOf(image), pixels) << c.order << " " << c.rowsPerStrip;
    // The tools wrote the byte order they were asked for.
    const auto bytes = ReadWholeFile(copy);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->substr(0, 2), c.order[1] == 'B' ? "MM" : "II");
  }
}

// The date tag as libtiff's tiffset writes it for a capture program that knows no date (the
// "unknown" form of EXIF) or writes the fraction of the second.
TEST_F(TiffFromLibtiff, DateTagsOfCaptureProgramsLoad) {
  const Pixels pixels = Frame16(5, 3);
  const std::string made = dir.path() + "dated.tif";
  Run("raw2tiff -M -w 5 -l 3 -d short -p minisblack -c none " + WriteRaw(pixels, 16) + " " + made);
  const struct {
    const char* text;
    ImageDateTime date;
  } cases[] = {{"    :  :     :  :  ", today}, {"2024:03:05 21:13:07.25", {2024, 3, 5, 21, 13, 7}}};
  for (const auto& c : cases) {
    Run(std::string("tiffset -s 306 '") + c.text + "' " + made);
    image.Load(made);
    ASSERT_TRUE(image.Valid) << c.text << ": " << FirstError();
    EXPECT_EQ(PixelsOf(image), pixels);
    EXPECT_EQ(image.Param.Date, c.date) << c.text;
  }
}

// Without -M raw2tiff marks the bytes as stored low bit first (FillOrder 2).
TEST_F(TiffFromLibtiff, EightBitBlackIsZeroAndWhiteIsZeroInEitherFillOrder) {
  constexpr int kCols = 20, kRows = 9;
  Pixels pixels(kCols * kRows);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<std::uint16_t>(i * 7 % 256);
  const std::string raw = WriteRaw(pixels, 8);
  for (const char* photometric : {"minisblack", "miniswhite"}) {
    for (const char* fillOrder : {"-M", "-L"}) {
      const std::string made = dir.path() + "made8.tif";
      Run(std::string("raw2tiff ") + fillOrder + " -w 20 -l 9 -d byte -r 4 -c none -p " +
          photometric + " " + raw + " " + made);
      image.Load(made);
      ASSERT_TRUE(image.Valid) << photometric << ": " << FirstError();
      EXPECT_EQ(image.Param.Bits, 8);
      const bool inverted = std::string(photometric) == "miniswhite";
      Pixels expected = pixels;
      if (inverted)
        for (auto& v : expected) v = static_cast<std::uint16_t>(65535 - v);
      EXPECT_EQ(PixelsOf(image), expected) << photometric << " " << fillOrder;
    }
  }
}

// Compressed and tiled copies, made by tiffcp from an uncompressed file, give the pixels of
// that file: LZW, deflate and PackBits, in strips and in tiles, 8 and 16 bits, either byte
// order.
TEST_F(TiffFromLibtiff, CompressedAndTiledCopiesGiveThePixelsOfThePlainFile) {
  constexpr int kCols = 45, kRows = 37;  // not whole tiles
  for (const int bits : {8, 16}) {
    Pixels pixels = Frame16(kCols, kRows);
    if (bits == 8)
      for (auto& v : pixels) v = static_cast<std::uint16_t>(v >> 8);
    const std::string raw = WriteRaw(pixels, bits);
    const std::string made = dir.path() + "plain.tif";
    Run("raw2tiff -M -w " + std::to_string(kCols) + " -l " + std::to_string(kRows) + " -d " +
        (bits == 8 ? "byte" : "short") + " -p minisblack -c none " + raw + " " + made);
    image.Load(made);
    ASSERT_TRUE(image.Valid) << FirstError();
    const Pixels plain = PixelsOf(image);
    ASSERT_EQ(plain, pixels);

    for (const char* order : {"-B", "-L"}) {
      for (const char* compression : {"lzw", "lzw:2", "zip", "zip:2", "packbits", "none"}) {
        for (const char* layout : {"-r 8", "-t -w 16 -l 16"}) {
          const std::string copy = dir.path() + "copy.tif";
          Run(std::string("tiffcp -c ") + compression + " " + order + " " + layout + " " + made +
              " " + copy);
          shell.errors.clear();
          image.Load(copy);
          const std::string what = std::to_string(bits) + " bits " + order + " " + compression +
                                   " " + layout;
          ASSERT_TRUE(image.Valid) << what << ": " << FirstError();
          EXPECT_EQ(PixelsOf(image), plain) << what;
          EXPECT_TRUE(shell.warnings.empty()) << what;
        }
      }
    }
  }
}

}  // namespace
}  // namespace qv
