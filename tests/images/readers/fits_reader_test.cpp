/*
 * Tests the FITS reader through the camera image, with the fixture parameterised by
 * testing::SourceKind and instantiated by QV_ON_BOTH_SOURCES. Files come either from cfitsio
 * (LoadWritten, loaded by path) or from hand-made header cards (LoadBytes, passed through
 * testing::LoadThrough with the parameter's source kind). Each test checks the pixels, Param,
 * Facts, the messages collected in shell, and the plane questions and answers kept in ui. The
 * fixture's image, shell and ui persist between loads within one test, so a setting such as
 * ui.graphics or ui.planeAnswers still applies to every later load in that test.
 */
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "fits_fixtures.h"
#include "reader_test_support.h"
#include "images/readers/fits_image.h"
#include "images/image_errors.h"
#include "core/memory_budget.h"

namespace qv {
namespace {

using testing::Card;
using testing::EndCard;
using testing::FitsBytes;
using testing::FitsKey;
using testing::WriteFitsWithCfitsio;

// The camera's pixel sizes are given in micrometres, and the reader reports them in millimetres:
// the 9.0 and 12.0 here come back as 0.009 and 0.012 in Param.
class FitsReader : public testing::ReaderTest,
                   public ::testing::WithParamInterface<testing::SourceKind> {
 protected:
  // Pixel size 9 x 12 micrometres and 500 mm focal length, as the settings would give.
  testing::CameraImage image{FITSCCD, 9.0f, 12.0f, 500.0f, false};

  // Writes with cfitsio and loads without scaling.
  void LoadWritten(int bitpix, std::vector<long> axes, const std::vector<long long>& raw,
                   const std::vector<FitsKey>& keys = {}) {
    // Every call writes to the same IMAGE.FIT and replaces the previous file, which is why the
    // plane test can inspect that path's layout after the load.
    const std::string path = dir.path() + "IMAGE.FIT";
    WriteFitsWithCfitsio(path, bitpix, std::move(axes), raw, keys);
    // Loads by path, not through the parameter's source kind as LoadBytes does.
    image.Load(path);
  }

  // With lo and hi left at -1 there is no automatic background and range: the progress test gets
  // 10 fractions this way and 20 when it passes 25 and 1.
  void LoadBytes(const std::string& bytes, float lo = -1, float hi = -1) {
    // The name M31.FIT is the one that appears in the expected error texts of
    // RefusesWhatItCannotRead.
    testing::LoadThrough(GetParam(), image, "M31.FIT", bytes, dir, lo, hi);
  }

  std::vector<Word> Pixels() const { return PixelsOf(image); }
};

// A 2 x 2 header without further keywords, for hand-made cases.
std::vector<std::string> Basic16(std::vector<std::string> extra = {}) {
  // The order of these five cards matters: basicWith in RefusesWhatItCannotRead replaces a card by
  // its index, 0 for SIMPLE through 4 for NAXIS2.
  std::vector<std::string> cards = {Card("SIMPLE", "T"), Card("BITPIX", "16"), Card("NAXIS", "2"),
                                    Card("NAXIS1", "2"), Card("NAXIS2", "2")};
  // Extra cards go after NAXIS2 and before END.
  cards.insert(cards.end(), extra.begin(), extra.end());
  // END is always the last card, so a single pop_back gives a header that has no END card.
  cards.push_back(EndCard());
  return cards;
}

TEST_P(FitsReader, Reads16BitImageAndItsKeywords) {
  LoadWritten(16, {3, 2}, {0, 1, 2, 300, -4, 32767},
              {{"DATE-OBS", "'1998-03-21'"},
               {"TIME-OBS", "'21:30:15'"},
               {"EXPTIME", "60.0"},
               {"OBJECT", "'M 31 NEBULA'"},
               {"OBSERVER", "'JOHN SMITH'"},
               {"FOCALLEN", "10.0"},
               {"XPIXELSZ", "9.0"},
               {"YPIXELSZ", "150.0"},  // out of range: the settings' size stays
               {"BACKGRND", "100.4"},
               {"RANGE", "900.0"}});
  // On failure the first recorded error is printed, so the cause can be seen.
  ASSERT_TRUE(image.Valid) << (shell.errors.empty() ? "" : shell.errors[0]);
  EXPECT_TRUE(shell.errors.empty());
  EXPECT_EQ(image.Param.cols, 3);
  EXPECT_EQ(image.Param.rows, 2);
  EXPECT_EQ(image.Param.Bits, 16);
  // The raw value -4 becomes 0 because the reader clamps negatives to black.
  EXPECT_EQ(Pixels(), (std::vector<Word>{0, 1, 2, 300, 0, 32767}));  // negatives are black
  EXPECT_EQ(image.Path, dir.path() + "IMAGE.FIT");
  EXPECT_EQ(image.Param.Note, "M 31 Nebula");
  EXPECT_EQ(image.Param.Observer, "John Smith");
  EXPECT_FLOAT_EQ(image.Param.ExpTime, 60.0f);
  EXPECT_FLOAT_EQ(image.Param.SingleExp, 60.0f);
  // FOCALLEN 10 with no unit in its comment is read as inches: 10 × 25.4 = 254 mm.
  EXPECT_FLOAT_EQ(image.Param.FocLen, 254.0f);
  // XPIXELSZ 9.0 is within range and gives 0.009 mm. YPIXELSZ 150 is rejected, so the settings' 12
  // µm remains as 0.012.
  EXPECT_FLOAT_EQ(image.Param.PixelWide, 0.009f);
  EXPECT_FLOAT_EQ(image.Param.PixelHigh, 0.012f);
  // BACKGRND 100.4 is stored as the whole number 100.
  EXPECT_EQ(image.Param.Bkground, 100);
  EXPECT_EQ(image.Param.Range, 900);
  // Start 21:30:15 plus half the exposure; an ISO DATE-OBS says the header keeps UT.
  EXPECT_EQ(image.Param.Date, (ImageDateTime{1998, 3, 21, 21, 30, 45}));
  EXPECT_TRUE(image.Facts.timeIsUT);
  EXPECT_EQ(image.Binning, 1);
}

TEST_P(FitsReader, RoundTripOfUnsignedImageWrittenByCfitsio) {
  // cfitsio stores unsigned 16-bit data as signed values with BZERO = 32768.
  const std::string path = dir.path() + "U16.FITS";
  const long cols = 37, rows = 23;
  std::vector<unsigned short> values(cols * rows);
  // The fixed seed keeps the data the same on every run. The two values set next make sure both
  // ends of the 16-bit range are present.
  std::mt19937 random(7);
  for (auto& v : values) v = static_cast<unsigned short>(random());
  values[0] = 0;
  values[1] = 65535;
  fitsfile* file = nullptr;
  int status = 0;
  long axes[2] = {cols, rows};
  // The leading "!" tells cfitsio to overwrite a file that already exists.
  fits_create_file(&file, ("!" + path).c_str(), &status);
  fits_create_img(file, USHORT_IMG, 2, axes, &status);
  fits_write_img(file, TUSHORT, 1, cols * rows, values.data(), &status);
  fits_close_file(file, &status);
  // cfitsio routines do nothing once status is nonzero, so one check after all four calls catches
  // a failure in any of them.
  ASSERT_EQ(status, 0);

  image.Load(path);
  ASSERT_TRUE(image.Valid);
  // The file must really carry scaling keywords, so an exact round trip proves that BZERO was
  // applied.
  EXPECT_TRUE(testing::FitsLayoutOf(path, image.defaults).scaleDef);
  EXPECT_EQ(Pixels(), std::vector<Word>(values.begin(), values.end()));
}

TEST_P(FitsReader, EightAndThirtyTwoBitValues) {
  LoadWritten(8, {4, 1}, {0, 1, 128, 255});
  ASSERT_TRUE(image.Valid);
  EXPECT_EQ(image.Param.Bits, 8);
  EXPECT_EQ(Pixels(), (std::vector<Word>{0, 1, 128, 255}));

  // Without scaling keywords 32-bit values are cut to 0..65535.
  LoadWritten(32, {4, 1}, {-1, 65535, 65536, 2147483647});
  ASSERT_TRUE(image.Valid);
  EXPECT_EQ(image.Param.Bits, 32);
  EXPECT_EQ(Pixels(), (std::vector<Word>{0, 65535, 65535, 65535}));
}

// Worked example for BSCALE 2.5 and BZERO 10: 1 → 12.5 → 12 (to even), 3 → 17.5 → 18, -10 → -15 →
// 0, and 30000 → 75010 → 65535. With BZERO -2147418112, 2147483647 lands exactly on 65535.
TEST_P(FitsReader, ScalingAndBlankValues) {
  struct Case {
    const char* what;
    int bitpix;
    std::vector<FitsKey> keys;
    std::vector<long long> raw;
    std::vector<Word> pixels;
  };
  const Case cases[] = {
      {"BZERO 32768 maps the signed range onto the unsigned one",
       16,
       {{"BZERO", "32768"}, {"BSCALE", "1"}},
       {-32768, -1, 0, 32767},
       {0, 32767, 32768, 65535}},
      {"a whole BZERO shifts the values",
       16,
       {{"BZERO", "100"}},
       {-101, -100, 0, 32767},
       {0, 0, 100, 32867}},
      {"a negative BZERO", 16, {{"BZERO", "-10"}}, {5, 10, 11, 32767}, {0, 0, 1, 32757}},
      {"a BZERO beyond every value",
       16,
       {{"BZERO", "1E10"}},
       {-32768, 0, 1, 2},
       {65535, 65535, 65535, 65535}},
      {"8-bit values with BZERO -128", 8, {{"BZERO", "-128"}}, {0, 127, 128, 255}, {0, 0, 0, 127}},
      {"BSCALE and BZERO, rounded to the nearest (even) value",
       16,
       {{"BSCALE", "2.5"}, {"BZERO", "10"}},
       {1, 3, -10, 30000},
       {12, 18, 0, 65535}},
      {"BSCALE 0 counts as 1, so the data are not scaled",
       16,
       {{"BSCALE", "0"}},
       {-3, 0, 7, 9},
       {0, 0, 7, 9}},
      {"a BLANK value is black even when scaled",
       16,
       {{"BZERO", "100"}, {"BLANK", "-5"}},
       {-5, -4, 0, 5},
       {0, 96, 100, 105}},
      {"BLANK 0 defines no blank value",
       16,
       {{"BZERO", "100"}, {"BLANK", "0"}},
       {0, 1, 2, 3},
       {100, 101, 102, 103}},
      {"32-bit BZERO of 2^31 brings unsigned values down",
       32,
       {{"BZERO", "-2147418112"}},
       {2147418112LL, 2147418113LL, 2147483647LL, 0},
       {0, 1, 65535, 0}},
      {"8-bit BLANK", 8, {{"BLANK", "255"}}, {255, 254, 0, 1}, {0, 254, 0, 1}},
  };
  // Each case rewrites IMAGE.FIT and reuses the same image, so the pixels of one case never carry
  // over into the next.
  for (const Case& c : cases) {
    LoadWritten(c.bitpix, {4, 1}, c.raw, c.keys);
    ASSERT_TRUE(image.Valid) << c.what;
    EXPECT_EQ(Pixels(), c.pixels) << c.what;
  }
}

TEST_P(FitsReader, AsksForThePlaneOfAThreeDimensionalFile) {
  const std::vector<long long> planes = {1, 2, 3, 4, 10, 20, 30, 40, 100, 200, 300, 400};
  // The answer is one-based: 2 selects the second plane, 10..40. The asked question records the 3
  // planes offered.
  ui.planeAnswers = {2};
  LoadWritten(16, {2, 2, 3}, planes);
  ASSERT_TRUE(image.Valid);
  EXPECT_EQ(ui.planeQuestions, std::vector<int>{3});
  EXPECT_EQ(Pixels(), (std::vector<Word>{10, 20, 30, 40}));
  // The second plane (index 1) starts after one plane of 2 × 2 pixels of 2 bytes each, which puts
  // its offset at 8.
  EXPECT_EQ(testing::FitsLayoutOf(dir.path() + "IMAGE.FIT", image.defaults, 1).offset, 8);

  // Cancel ends the load without a further message.
  ui.planeAnswers = {0};
  LoadWritten(16, {2, 2, 3}, planes);
  EXPECT_FALSE(image.Valid);
  EXPECT_TRUE(shell.errors.empty());

  // While blinking there is no question: the first plane is loaded.
  ui.graphics = true;
  LoadWritten(16, {2, 2, 3}, planes);
  ASSERT_TRUE(image.Valid);
  EXPECT_EQ(Pixels(), (std::vector<Word>{1, 2, 3, 4}));
  // Two questions were asked, one by the first load and one by the cancelled load; the load on the
  // graphics screen added none.
  EXPECT_EQ(ui.planeQuestions.size(), 2u);
}

TEST_P(FitsReader, SinglePlaneAndFourAxesLoadTheFirstPlane) {
  LoadWritten(16, {2, 1, 1}, {5, 6});
  ASSERT_TRUE(image.Valid);
  EXPECT_TRUE(ui.planeQuestions.empty());
  EXPECT_EQ(Pixels(), (std::vector<Word>{5, 6}));

  // A fourth axis is accepted without a question, and only the first 2 × 1 plane is read.
  LoadWritten(16, {2, 1, 2, 2}, {5, 6, 7, 8, 9, 10, 11, 12});
  ASSERT_TRUE(image.Valid);
  EXPECT_TRUE(ui.planeQuestions.empty());
  EXPECT_EQ(Pixels(), (std::vector<Word>{5, 6}));
}

TEST_P(FitsReader, RefusesWhatItCannotRead) {
  struct Case {
    const char* what;
    std::vector<std::string> cards;
    std::string message;
  };
  // Index 3 in the "NAXIS2 before NAXIS1" case produces two NAXIS2 cards and no NAXIS1 at all. The
  // "NAXIS3 missing" case sets NAXIS 3 without adding a NAXIS3 card.
  const auto basicWith = [](int index, const std::string& card) {
    std::vector<std::string> cards = Basic16();
    cards[index] = card;
    return cards;
  };
  const std::string notFits = "M31.FIT is not a valid FITS Image.";
  const std::string tooLarge = "Image M31.FIT is too large.";
  const std::string axes = "Sorry, I can handle two- or three-dimensional FITS files only.";
  // Not "floating point": those are read; any other BITPIX is a damaged header.
  const std::string badBitpix =
      "M31.FIT is not a valid FITS Image: its BITPIX is none of 8, 16, 32, 64, -32 and -64.";
  const Case cases[] = {
      {"SIMPLE = F", basicWith(0, Card("SIMPLE", "F")), notFits},
      {"first card not SIMPLE", basicWith(0, Card("SIMPLX", "T")), notFits},
      {"BITPIX -16 (no FITS type)", basicWith(1, Card("BITPIX", "-16")),
       badBitpix},
      {"BITPIX 24", basicWith(1, Card("BITPIX", "24")),
       badBitpix},
      {"BITPIX 264 (8 in its low byte)", basicWith(1, Card("BITPIX", "264")),
       badBitpix},
      {"BITPIX 20", basicWith(1, Card("BITPIX", "20")), badBitpix},
      {"BITPIX not a number", basicWith(1, Card("BITPIX", "'sixteen'")), notFits},
      {"NAXIS 1", basicWith(2, Card("NAXIS", "1")), axes},
      {"NAXIS 5", basicWith(2, Card("NAXIS", "5")), axes},
      {"NAXIS1 16385", basicWith(3, Card("NAXIS1", "16385")), tooLarge},
      {"NAXIS2 16385", basicWith(4, Card("NAXIS2", "16385")), tooLarge},
      {"NAXIS1 not whole", basicWith(3, Card("NAXIS1", "2.5")), tooLarge},
      {"NAXIS1 0", basicWith(3, Card("NAXIS1", "0")), notFits},
      {"NAXIS2 before NAXIS1", basicWith(3, Card("NAXIS2", "2")), notFits},
      {"NAXIS3 missing", basicWith(2, Card("NAXIS", "3")), notFits},
      {"BZERO does not convert", Basic16({Card("BZERO", "1.2.3")}), notFits},
      {"BSCALE does not convert", Basic16({Card("BSCALE", "'x'")}), notFits},
      {"BLANK does not convert", Basic16({Card("BLANK", "1.5")}), notFits},
  };
  for (const Case& c : cases) {
    shell.errors.clear();
    // Each case gets 8 zero bytes, which fill 2 × 2 16-bit pixels, so any refusal is caused by the
    // header and not by short data.
    LoadBytes(FitsBytes(c.cards, std::string(8, '\0')));
    EXPECT_FALSE(image.Valid) << c.what;
    // Each refusal must produce exactly one message.
    ASSERT_EQ(shell.errors.size(), 1u) << c.what;
    EXPECT_EQ(shell.errors[0], c.message) << c.what;
  }

  // No END card before the data run out.
  shell.errors.clear();
  std::vector<std::string> cards = Basic16();
  cards.pop_back();
  std::string bytes;
  // The cards are joined directly instead of through FitsBytes, so the bytes simply stop after
  // NAXIS2 with no END card.
  for (const auto& card : cards) bytes += card;
  LoadBytes(bytes);
  EXPECT_FALSE(image.Valid);
  ASSERT_EQ(shell.errors.size(), 1u);
  EXPECT_EQ(shell.errors[0], notFits);

  // Nothing at all, and a file that is not there.
  shell.errors.clear();
  LoadBytes("");
  EXPECT_EQ(shell.errors, std::vector<std::string>{notFits});
  shell.errors.clear();
  // A path that does not exist gets its own message, which includes the full path.
  image.Load(dir.path() + "NONE.FIT");
  EXPECT_FALSE(image.Valid);
  EXPECT_EQ(shell.errors, std::vector<std::string>{"Cannot open " + dir.path() + "NONE.FIT."});
}

TEST_P(FitsReader, ErrorsLeaveTheGraphicsScreenFirst) {
  ui.graphics = true;
  LoadBytes("not a FITS file at all");
  // The reader leaves the graphics screen exactly once before it reports the error.
  EXPECT_EQ(ui.graphicsLeft, 1);
  EXPECT_EQ(shell.errors.size(), 1u);
}

TEST_P(FitsReader, DataThatEndEarlyLeaveTheRestBlack) {
  // Three whole values and one byte of the fourth.
  LoadBytes(FitsBytes(Basic16(), testing::BigEndian16({11, 12, 13}) + "\x01"));
  ASSERT_TRUE(image.Valid);
  EXPECT_TRUE(shell.errors.empty());
  EXPECT_EQ(Pixels(), (std::vector<Word>{11, 12, 13, 0}));

  // A header with no data at all still loads as a valid, all-black frame.
  LoadBytes(FitsBytes(Basic16()));  // no data at all
  ASSERT_TRUE(image.Valid);
  EXPECT_EQ(Pixels(), (std::vector<Word>{0, 0, 0, 0}));
}

TEST_P(FitsReader, DataStartAtTheBlockAfterTheEndCard) {
  // 35 cards and END fill one block exactly: the data follow at 2880.
  std::vector<std::string> filler(30, Card("COMMENT1", "1"));
  LoadBytes(FitsBytes(Basic16(filler), testing::BigEndian16({1, 2, 3, 4})));
  ASSERT_TRUE(image.Valid);
  EXPECT_EQ(Pixels(), (std::vector<Word>{1, 2, 3, 4}));

  // One card more moves them to 5760.
  filler.push_back(Card("COMMENT1", "1"));
  const std::string bytes = FitsBytes(Basic16(filler), testing::BigEndian16({1, 2, 3, 4}));
  // 37 cards need a second header block, so the data start at 5760. The 8 data bytes follow with
  // no padding of their own.
  ASSERT_EQ(bytes.size(), 5760u + 8u);
  LoadBytes(bytes);
  ASSERT_TRUE(image.Valid);
  EXPECT_EQ(Pixels(), (std::vector<Word>{1, 2, 3, 4}));
}

TEST_P(FitsReader, PathKeepsItsFirst79Characters) {
  // The name is 98 characters long, of which Path keeps only the first 79.
  const std::string name = std::string(90, 'd') + "/M31.FIT";
  const std::string bytes = FitsBytes(Basic16());
  MemoryByteSource source(bytes);
  // Reads straight from memory, whatever the source parameter is; -1, -1 are the same defaults
  // that LoadBytes uses.
  image.LoadFromSource(name, source, -1, -1);
  ASSERT_TRUE(image.Valid);
  EXPECT_EQ(image.Path, name.substr(0, 79));
}

TEST_P(FitsReader, UpsideDownFilesStartWithTheBottomRow) {
  image.defaults.upsideDown = true;
  LoadBytes(FitsBytes(Basic16(), testing::BigEndian16({1, 2, 3, 4})));
  ASSERT_TRUE(image.Valid);
  // For the 2 × 2 frame 1 2 / 3 4, the bottom row (3, 4) comes first.
  EXPECT_EQ(Pixels(), (std::vector<Word>{3, 4, 1, 2}));
}

TEST_P(FitsReader, TimesOfObservation) {
  struct Case {
    const char* what;
    std::vector<std::string> cards;
    ImageDateTime date;
    float expTime;
    bool ut;
    // Only the cases that list true expect the fact to be set.
    bool timeMissing = false;  // today's date or midnight stands in for the header's
  };
  const Case cases[] = {
      {"dots as separators",
       {Card("DATE-OBS", "'21/03/98'"), Card("TIME-OBS", "'21.30.15'")},
       {1998, 3, 21, 21, 30, 15},
       0,
       false},
      {"a key beginning with U marks Universal Time",
       {Card("DATE-OBS", "'1998-03-21'"), Card("UT", "'21.30.15'")},
       {1998, 3, 21, 21, 30, 15},
       0,
       true},
      // A date in the standard's form keeps the header in UT, as FITS does.
      {"end time past midnight",
       {Card("DATE-OBS", "'1999-12-31'"), Card("TIME-OBS", "'23:59:30'"),
        Card("TIME-END", "'00:00:30'")},
       {2000, 1, 1, 0, 0, 0},
       60,
       true},
      {"the end time replaces the exposure keyword",
       {Card("DATE-OBS", "'2001-02-03'"), Card("EXPTIME", "10"), Card("UT-START", "'01:00:00'"),
        Card("UT-END", "'01:02:00'")},
       {2001, 2, 3, 1, 1, 0},
       120,
       true},
      {"no date: today", {Card("TIME-OBS", "'01:02:03'")}, {2007, 8, 9, 1, 2, 3}, 0, false, true},
      {"a date that does not convert: today",
       {Card("DATE-OBS", "'unknown'")},
       {2007, 8, 9, 0, 0, 0},
       0,
       false,
       true},
      {"no time of day: no correction for the exposure",
       {Card("DATE-OBS", "'2001-02-03'"), Card("EXPOSURE", "30")},
       {2001, 2, 3, 0, 0, 0},
       30,
       false,
       true},
      {"an end time that does not convert is no end time",
       {Card("DATE-OBS", "'2001-02-03'"), Card("TIME-OBS", "'21:00:00'"),
        Card("TIME-END", "'none'"), Card("EXP-TIME", "20")},
       {2001, 2, 3, 21, 0, 10},
       20,
       true},
  };
  for (const Case& c : cases) {
    LoadBytes(FitsBytes(Basic16(c.cards)));
    ASSERT_TRUE(image.Valid) << c.what;
    EXPECT_EQ(image.Param.Date, c.date) << c.what;
    EXPECT_FLOAT_EQ(image.Param.ExpTime, c.expTime) << c.what;
    EXPECT_EQ(image.Facts.timeIsUT, c.ut) << c.what;
    EXPECT_EQ(image.Facts.timeMissing, c.timeMissing) << c.what;
  }
}

TEST_P(FitsReader, OpticsFromThePlateScale) {
  // 206264.8 / 206.2648 = 1000, so the plate scale here gives a focal length of 1000 mm.
  LoadBytes(FitsBytes(Basic16({Card("PLTSCALE", "206.2648")})));
  ASSERT_TRUE(image.Valid);
  EXPECT_NEAR(image.Param.FocLen, 1000.0, 1e-3);

  // A focal length keyword wins over the plate scale.
  LoadBytes(FitsBytes(Basic16({Card("FOCALLEN", "20"), Card("PLTSCALE", "206.2648")})));
  // FOCALLEN 20 is read as inches: 20 × 25.4 = 508 mm.
  EXPECT_FLOAT_EQ(image.Param.FocLen, 508.0f);

  // PIXWIDTH 0.02 is taken as it stands. PIXHEIGH 1.5 is out of range, so the settings' value
  // remains.
  LoadBytes(FitsBytes(Basic16({Card("PIXWIDTH", "0.02"), Card("PIXHEIGH", "1.5")})));
  EXPECT_FLOAT_EQ(image.Param.PixelWide, 0.02f);
  EXPECT_FLOAT_EQ(image.Param.PixelHigh, 0.012f);  // out of range: the settings' value
}

TEST_P(FitsReader, PointingOfTheTelescope) {
  LoadBytes(
      FitsBytes(Basic16({Card("OBJCTRA", "'12 30 45.00'"), Card("OBJCTDEC", "'-05 30 00.0'")})));
  ASSERT_TRUE(image.Valid);
  EXPECT_NEAR(image.Facts.pointingRa, 12.5125, 1e-12);
  EXPECT_NEAR(image.Facts.pointingDe, -5.5, 1e-12);

  // Equinox 2000 needs no precession.
  LoadBytes(FitsBytes(Basic16({Card("OBJCTRA", "'12 30 45.00'"), Card("OBJCTDEC", "'+05 30 00.0'"),
                               Card("EQUINOX", "2000.0")})));
  EXPECT_NEAR(image.Facts.pointingRa, 12.5125, 1e-12);
  EXPECT_NEAR(image.Facts.pointingDe, 5.5, 1e-12);

  // A value that does not convert leaves the position unknown.
  LoadBytes(
      FitsBytes(Basic16({Card("OBJCTRA", "'12 30 4x.00'"), Card("OBJCTDEC", "'+05 30 00.0'")})));
  ASSERT_TRUE(image.Valid);
  // -100 is the position value used when the text does not convert.
  EXPECT_EQ(image.Facts.pointingRa, -100);
  // An RA value that fails, with no OBJCTDEC card at all, also leaves the position unknown.
  LoadBytes(FitsBytes(Basic16({Card("OBJCTRA", "'xx 30 45.00'")})));
  EXPECT_EQ(image.Facts.pointingRa, -100);
}

TEST_P(FitsReader, PointingOfAnotherEquinoxIsPrecessedToJ2000) {
  LoadBytes(FitsBytes(Basic16({Card("OBJCTRA", "'02 44 12.97'"), Card("OBJCTDEC", "'+49 13 39.8'"),
                               Card("EQUINOX", "1950.0")})));
  ASSERT_TRUE(image.Valid);

  // Reference: the IAU 1976 angles of ERFA, applied as the rotation Rz(-z) Ry(theta) Rz(-zeta).
  const double ra0 = (2 + 44 / 60.0 + 12.97 / 3600.0) * 15 * ERFA_DD2R;
  const double de0 = (49 + 13 / 60.0 + 39.8 / 3600.0) * ERFA_DD2R;
  double zeta, z, theta;
  // The starting epoch 1950 is given as days from J2000: (1950 − 2000) × 365.25.
  eraPrec76(ERFA_DJ00, (1950.0 - 2000.0) * 365.25, ERFA_DJ00, 0.0, &zeta, &z, &theta);
  double r[3][3], p[3], q[3];
  eraIr(r);
  eraRz(-zeta, r);
  eraRy(theta, r);
  eraRz(-z, r);
  eraS2c(ra0, de0, p);
  eraRxp(r, p, q);
  double ra, de;
  eraC2s(q, &ra, &de);
  // Brings the angle into 0..2π, so that after conversion to hours it compares with a non-negative
  // RA.
  ra = eraAnp(ra);
  EXPECT_NEAR(image.Facts.pointingRa, ra * ERFA_DR2D / 15, 1e-7);  // about 1.5 mas
  EXPECT_NEAR(image.Facts.pointingDe, de * ERFA_DR2D, 1e-7);
  // And the shift itself is the expected size: about 0.7 degrees in 50 years here.
  EXPECT_GT(std::abs(image.Facts.pointingDe - 49.2277), 0.05);
}

TEST_P(FitsReader, ScalesWithTheHistogramUnlessTheHeaderGivesARange) {
  std::vector<std::int16_t> values(100);
  // The values 1000..1099 each occur once, so the lo share of 25 puts the background at 1024
  // (1000..1024 are 25 values). hi 1 reaches the maximum, 1099, giving a range of 75.
  for (int i = 0; i < 100; ++i) values[i] = static_cast<std::int16_t>(1000 + i);
  std::vector<std::string> cards = {Card("SIMPLE", "T"),  Card("BITPIX", "16"), Card("NAXIS", "2"),
                                    Card("NAXIS1", "10"), Card("NAXIS2", "10"), EndCard()};
  LoadBytes(FitsBytes(cards, testing::BigEndian16(values)), 25, 1);
  ASSERT_TRUE(image.Valid);
  EXPECT_EQ(image.Param.Bkground, 1024);  // 25 of the 100 pixels at or below it
  EXPECT_EQ(image.Param.Range, 1099 - 1024);
  // The bar: 0.05 .. 0.5 while reading, then 0.55 .. 1 while scaling.
  ASSERT_EQ(shell.fractions.size(), 20u);
  EXPECT_FLOAT_EQ(shell.fractions[0], 0.05f);
  EXPECT_FLOAT_EQ(shell.fractions[9], 0.5f);
  EXPECT_FLOAT_EQ(shell.fractions[19], 1.0f);
  for (const auto& message : shell.messages) EXPECT_EQ(message, "Loading FITS Image...");
  EXPECT_EQ(shell.progressWindows, 1);
  EXPECT_FALSE(shell.progressOpen);

  // RANGE switches the automatic scaling off; RANGE 0 does not.
  cards.insert(cards.end() - 1, Card("RANGE", "500"));
  cards.insert(cards.end() - 1, Card("BACKGRND", "7"));
  LoadBytes(FitsBytes(cards, testing::BigEndian16(values)), 25, 1);
  EXPECT_EQ(image.Param.Bkground, 7);
  EXPECT_EQ(image.Param.Range, 500);
  // With RANGE 0 the automatic background comes back, and the header's BACKGRND 7 is ignored.
  cards[cards.size() - 3] = Card("RANGE", "0");
  LoadBytes(FitsBytes(cards, testing::BigEndian16(values)), 25, 1);
  EXPECT_EQ(image.Param.Bkground, 1024);

  // Without scaling the bar runs to 1 while reading; on the graphics screen there is none.
  shell.fractions.clear();
  LoadBytes(FitsBytes(cards, testing::BigEndian16(values)));
  ASSERT_EQ(shell.fractions.size(), 10u);
  EXPECT_FLOAT_EQ(shell.fractions[9], 1.0f);
  shell.fractions.clear();
  // On the graphics screen there is no progress bar, but the scaling still happens.
  ui.graphics = true;
  LoadBytes(FitsBytes(cards, testing::BigEndian16(values)), 25, 1);
  EXPECT_TRUE(image.Valid);
  EXPECT_TRUE(shell.fractions.empty());
  EXPECT_EQ(image.Param.Bkground, 1024);
}

TEST_P(FitsReader, ANewLoadReleasesTheRowsOfTheLastOne) {
  LoadBytes(FitsBytes(Basic16(), testing::BigEndian16({1, 2, 3, 4})));
  ASSERT_EQ(image.PImage.size(), 2u);
  // The failing load must release the two rows of the previous frame and not leave them behind.
  LoadBytes(FitsBytes(Basic16({Card("BZERO", "x")})));
  EXPECT_FALSE(image.Valid);
  EXPECT_TRUE(image.PImage.empty());
  EXPECT_EQ(image.GetPixel(1, 1), 0);
}

// Room for the first row of 4 bytes, not for the second.
std::uint64_t LittleMemory() { return 5; }

TEST_P(FitsReader, AFrameThatDoesNotFitGivesTheMemoryMessage) {
  // The probe reports 5 bytes free, which is enough for the first 4-byte row but not the second.
  // The previous probe is restored straight after the load so the stub cannot affect other tests.
  const FreeMemoryProbe previous = SetFreeMemoryProbe(LittleMemory);
  LoadBytes(FitsBytes(Basic16(), testing::BigEndian16({1, 2, 3, 4})));
  SetFreeMemoryProbe(previous);
  EXPECT_FALSE(image.Valid);
  EXPECT_EQ(shell.errors, std::vector<std::string>{kNotEnoughMemoryText});
}

TEST_P(FitsReader, LargeFramesAreBinnedForTheScreen) {
  // The header has no data, which the reader accepts as a black frame, so the binning depends on
  // the 2056 × 300 header alone.
  std::vector<std::string> cards = {Card("SIMPLE", "T"),   Card("BITPIX", "8"),
                                    Card("NAXIS", "2"),    Card("NAXIS1", "2056"),
                                    Card("NAXIS2", "300"), EndCard()};
  LoadBytes(FitsBytes(cards));
  ASSERT_TRUE(image.Valid);
  EXPECT_EQ(image.Binning, 4);  // 2056 columns on 629 pixels
}

// Instantiates every TEST_P above for each source kind.
QV_ON_BOTH_SOURCES(FitsReader);

}  // namespace
}  // namespace qv
