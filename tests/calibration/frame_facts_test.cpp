// What the headers of today's capture programs say of a raw frame, FITS keywords and XISF
// properties alike, and the colour of a pixel under each mosaic.
#include <fitsio.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "calibration/frame_facts.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

// Writes a 6 x 4 unsigned 16-bit FITS image whose 24 pixels are all 100, with the given cards in
// the header. Values are written as given, so string values carry their own quotes. The status
// threads through every cfitsio call, so the one check after closing catches a failure in any
// step.
std::string WriteFits(const std::string& path, const std::vector<std::pair<std::string, std::string>>& cards) {
  fitsfile* file = nullptr;
  int status = 0;
  long axes[2] = {6, 4};
  fits_create_diskfile(&file, path.c_str(), &status);
  fits_create_img(file, USHORT_IMG, 2, axes, &status);
  for (const auto& [key, value] : cards) {
    char card[FLEN_CARD] = {};
    // Each card is the keyword padded to eight columns, then "= " and the value.
    std::snprintf(card, sizeof card, "%-8s= %s", key.c_str(), value.c_str());
    fits_write_record(file, card, &status);
  }
  std::vector<unsigned short> pixels(24, 100);
  fits_write_img(file, TUSHORT, 1, 24, pixels.data(), &status);
  fits_close_file(file, &status);
  EXPECT_EQ(status, 0);
  return path;
}

// "Dark Frame" gives kDark, the axes give 6 columns and 4 rows, and the quoted values are read
// without their quotes.
TEST(FrameFacts, FitsKeywordsOfCapturePrograms) {
  testing::TempDir dir;
  std::string error;
  auto facts = ReadCalibrationFacts(
      WriteFits(dir.path() + "a.fit", {{"IMAGETYP", "'Dark Frame'"}, {"EXPOSURE", "45.5"}, {"SET-TEMP", "-20.0"},
                                       {"XBINNING", "2"}, {"YBINNING", "2"}, {"FILTER", "'Lum     '"},
                                       {"BAYERPAT", "'BGGR'"}, {"XBAYROFF", "1"}, {"YBAYROFF", "0"}}),
      error);
  ASSERT_TRUE(facts) << error;
  EXPECT_EQ(facts->kind, FrameKind::kDark);
  EXPECT_EQ(facts->cols, 6);
  EXPECT_EQ(facts->rows, 4);
  EXPECT_DOUBLE_EQ(*facts->exposure_s, 45.5);
  EXPECT_DOUBLE_EQ(*facts->temperature_c, -20.0);
  EXPECT_EQ(facts->xBinning, 2);
  // The trailing blanks of the FITS string "Lum     " are dropped.
  EXPECT_EQ(facts->filter, "Lum");
  EXPECT_EQ(facts->bayer, BayerPattern::kBGGR);
  EXPECT_EQ(facts->bayerXOffset, 1);
  // The sensor's temperature wins over the set point; EXPTIME over EXPOSURE.
  facts = ReadCalibrationFacts(WriteFits(dir.path() + "b.fit", {{"IMAGETYP", "'LIGHT'"}, {"SET-TEMP", "-20.0"},
                                                                {"CCD-TEMP", "-19.6"}, {"EXPTIME", "30."},
                                                                {"EXPOSURE", "31."}}),
                               error);
  ASSERT_TRUE(facts) << error;
  EXPECT_EQ(facts->kind, FrameKind::kLight);
  EXPECT_DOUBLE_EQ(*facts->temperature_c, -19.6);
  EXPECT_DOUBLE_EQ(*facts->exposure_s, 30.0);
  // Without BAYERPAT the frame counts as mono.
  EXPECT_EQ(facts->bayer, BayerPattern::kNone);
  // A file that does not exist gives no facts and an error naming the file.
  EXPECT_FALSE(ReadCalibrationFacts(dir.path() + "none.fit", error));
  EXPECT_NE(error.find("none.fit"), std::string::npos);
}

// Builds a minimal XISF file by hand: the eight-byte signature, the XML header's length as a
// little-endian 32-bit number, four zero bytes, then the XML. The image attachment is declared at
// byte 4096 with 48 bytes, which is 6 x 4 UInt16 samples.
TEST(FrameFacts, XisfPropertiesAndColourFilterArray) {
  testing::TempDir dir;
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xisf version=\"1.0\" xmlns=\"http://www.pixinsight.com/xisf\">"
      "<Image geometry=\"6:4:1\" sampleFormat=\"UInt16\" location=\"attachment:4096:48\">"
      "<Property id=\"Instrument:ExposureTime\" type=\"Float32\" value=\"120\"/>"
      "<Property id=\"Instrument:Sensor:Temperature\" type=\"Float32\" value=\"-5.5\"/>"
      "<Property id=\"Instrument:Camera:XBinning\" type=\"Int32\" value=\"1\"/>"
      "<Property id=\"Instrument:Filter:Name\" type=\"String\">OIII</Property>"
      "<FITSKeyword name=\"IMAGETYP\" value=\"'Flat Frame'\" comment=\"\"/>"
      "<ColorFilterArray pattern=\"GBRG\" width=\"2\" height=\"2\"/>"
      "</Image></xisf>";
  std::string file = "XISF0100";
  const auto length = static_cast<std::uint32_t>(xml.size());
  // Lowest byte first: shifts of 0, 8, 16 and 24 bits.
  for (int i = 0; i < 4; ++i) file.push_back(static_cast<char>((length >> (8 * i)) & 0xFF));
  file += std::string(4, '\0') + xml;
  // Pads with zeros up to the end of the declared attachment, so its 48 bytes lie inside the file.
  file.resize(4096 + 48, '\0');
  std::ofstream(dir.path() + "f.xisf", std::ios::binary) << file;
  std::string error;
  const auto facts = ReadCalibrationFacts(dir.path() + "f.xisf", error);
  ASSERT_TRUE(facts) << error;
  // The IMAGETYP FITS keyword embedded in the XISF header gives the kind, here kFlat from 'Flat
  // Frame'.
  EXPECT_EQ(facts->kind, FrameKind::kFlat);
  EXPECT_EQ(facts->cols, 6);
  EXPECT_EQ(facts->rows, 4);
  EXPECT_DOUBLE_EQ(*facts->exposure_s, 120);
  EXPECT_DOUBLE_EQ(*facts->temperature_c, -5.5);
  EXPECT_EQ(facts->filter, "OIII");
  // The pattern comes from the ColorFilterArray element.
  EXPECT_EQ(facts->bayer, BayerPattern::kGBRG);
}

TEST(FrameFacts, ColourOfEachPixelUnderEachMosaic) {
  // The top left 2 x 2 pixels read row by row; an offset of one shifts the pattern over.
  const struct {
    BayerPattern pattern;
    int colours[4];
  } cases[] = {{BayerPattern::kRGGB, {0, 1, 1, 2}},
               {BayerPattern::kBGGR, {2, 1, 1, 0}},
               {BayerPattern::kGRBG, {1, 0, 2, 1}},
               {BayerPattern::kGBRG, {1, 2, 0, 1}}};
  for (const auto& c : cases) {
    EXPECT_EQ(BayerColourAt(c.pattern, 0, 0, 1, 1), c.colours[0]) << BayerName(c.pattern);
    EXPECT_EQ(BayerColourAt(c.pattern, 0, 0, 2, 1), c.colours[1]) << BayerName(c.pattern);
    EXPECT_EQ(BayerColourAt(c.pattern, 0, 0, 1, 2), c.colours[2]) << BayerName(c.pattern);
    // Pixel (4, 4) has an even column and an even row, so it takes the bottom right cell of the 2
    // x 2 cell, as (2, 2) would.
    EXPECT_EQ(BayerColourAt(c.pattern, 0, 0, 4, 4), c.colours[3]) << BayerName(c.pattern);
    // An x offset of one makes pixel (1, 1) take the colour of (2, 1). The next line makes a y
    // offset of one give the colour of (1, 2).
    EXPECT_EQ(BayerColourAt(c.pattern, 1, 0, 1, 1), c.colours[1]) << BayerName(c.pattern);
    EXPECT_EQ(BayerColourAt(c.pattern, 0, 1, 1, 1), c.colours[2]) << BayerName(c.pattern);
    // The name read back with a leading blank still gives the same pattern.
    EXPECT_EQ(BayerPatternNamed(std::string(" ") + BayerName(c.pattern)), c.pattern);
  }
}

}  // namespace
}  // namespace qv
