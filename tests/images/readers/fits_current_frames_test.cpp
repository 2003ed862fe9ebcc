// Frames as today's capture and stacking programs write them: large sensors, floating-point
// and 64-bit data, the start time in DATE-OBS, pixel size and focal length under their current
// keywords, pointing in degrees, the image in an extension or tile-compressed; and files that
// end early.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "fits_fixtures.h"
#include "images/display/image_display.h"
#include "images/image_errors.h"
#include "images/readers/fits_compressed.h"
#include "images/readers/fits_image.h"
#include "platform/host/files.h"
#include "reader_test_support.h"
#include "reduction/centroid.h"
#include "reduction/intensity.h"

namespace qv {
namespace {

using testing::Card;
using testing::FitsBytes;
using testing::FitsHdu;
using testing::FitsKey;
using testing::WriteFitsValues;

class CurrentFits : public testing::ReaderTest {
 protected:
  // Pixel size 9 x 12 micrometres and 500 mm focal length, as the settings would give.
  testing::CameraImage image{FITSCCD, 9.0f, 12.0f, 500.0f, false};

  void LoadWritten(int bitpix, std::vector<long> axes, const std::vector<double>& raw,
                   const std::vector<FitsKey>& keys = {}, FitsHdu hdu = FitsHdu::kPrimary) {
    const std::string path = dir.path() + "FRAME.FIT";
    WriteFitsValues(path, bitpix, std::move(axes), raw, keys, hdu);
    image.Load(path);
  }
  // A 2 x 2 16-bit image of the values 1..4 with further header cards.
  void LoadCards(const std::vector<std::string>& extra) {
    std::vector<std::string> cards = {Card("SIMPLE", "T"), Card("BITPIX", "16"),
                                      Card("NAXIS", "2"), Card("NAXIS1", "2"),
                                      Card("NAXIS2", "2")};
    cards.insert(cards.end(), extra.begin(), extra.end());
    cards.push_back(testing::EndCard());
    const std::string bytes = FitsBytes(cards, testing::BigEndian16({1, 2, 3, 4}));
    MemoryByteSource source(bytes);
    image.LoadFromSource("M31.FIT", source, -1, -1);
  }
};

TEST_F(CurrentFits, NumbersWithADoublePrecisionExponent) {
  // Cut at the D these were 1.2 s and a BZERO of 3.2768, which blackened the frame.
  LoadWritten(16, {2, 1}, {-32768, 100},
              {{"EXPTIME", "1.2D+02"}, {"BZERO", "3.2768D+04"}, {"FOCALLEN", "1.0D+03"}});
  ASSERT_TRUE(image.Valid) << FirstError();
  EXPECT_FLOAT_EQ(image.Param.ExpTime, 120.0f);
  EXPECT_DOUBLE_EQ(testing::FitsLayoutOf(dir.path() + "FRAME.FIT", image.defaults).bZero, 32768.0);
  EXPECT_EQ(PixelsOf(image), (std::vector<Word>{0, 32868}));
  EXPECT_FLOAT_EQ(image.Param.FocLen, 1000.0f);
}

TEST_F(CurrentFits, FramesOfTodaysSensorsLoadBinnedAndMeasurable) {
  const struct {
    long cols, rows;
    int binning800x600;  // the frame on 790 x 525 pixels
  } sizes[] = {{3000, 2000, 4}, {6248, 4176, 8}, {16384, 4, 21}};
  for (const auto& size : sizes) {
    // A flat sky of 1000 with one star of peak 20000 near the far corner.
    const double starX = size.cols - 20.3, starY = size.rows > 10 ? size.rows - 30.6 : 2.0;
    std::vector<double> raw(static_cast<std::size_t>(size.cols * size.rows), 1000.0 - 32768);
    for (long y = 1; y <= size.rows; ++y)
      for (long x = size.cols - 40; x <= size.cols; ++x) {
        const double r2 = (x - starX) * (x - starX) + (y - starY) * (y - starY);
        raw[(y - 1) * size.cols + x - 1] += std::round(20000 * std::exp(-r2 / 8));
      }
    LoadWritten(16, {size.cols, size.rows}, raw, {{"BZERO", "32768"}});
    ASSERT_TRUE(image.Valid) << size.cols << ": " << FirstError();
    EXPECT_EQ(image.Param.cols, size.cols);
    EXPECT_EQ(image.Param.rows, size.rows);
    SetBinning(image, ScreenExtent{799, 599});
    EXPECT_EQ(image.Binning, size.binning800x600) << size.cols;

    double xc = 0, yc = 0, signal = 0;
    int used = 0;
    Centeroid(ImagePixels(image), static_cast<int>(std::round(starX)), static_cast<int>(std::round(starY)), 6,
              size.rows > 10 ? 6 : 1, 1100, image.Param.Bkground, xc, yc, signal, used);
    EXPECT_NEAR(xc, starX, 0.05) << size.cols;
    if (size.rows > 10) {
      EXPECT_NEAR(yc, starY, 0.05) << size.cols;
    }
  }

  // One pixel more than the limit is refused.
  const std::string bytes = FitsBytes({Card("SIMPLE", "T"), Card("BITPIX", "16"), Card("NAXIS", "2"),
                                 Card("NAXIS1", std::to_string(kLargestFrameSide + 1)),
                                 Card("NAXIS2", "2"), testing::EndCard()});
  MemoryByteSource source(bytes);
  image.LoadFromSource("BIG.FIT", source, -1, -1);
  EXPECT_FALSE(image.Valid);
  EXPECT_EQ(FirstError(), "Image BIG.FIT is too large.");
}

// Two stars on a sky, as a stacking program writes them: their background-subtracted
// fluxes, and the flux ratio the pixels must keep.
struct TwoStars {
  long cols = 64, rows = 48;
  std::vector<double> values;
  TwoStars(double sky, double peak1, double peak2) : values(cols * rows, sky) {
    Add(16.3, 20.2, peak1);
    Add(44.6, 30.7, peak2);
  }
  void Add(double cx, double cy, double peak) {
    for (long y = 1; y <= rows; ++y)
      for (long x = 1; x <= cols; ++x) {
        const double r2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        values[(y - 1) * cols + x - 1] += peak * std::exp(-r2 / 6);
      }
  }
  double Flux(long cx, long cy, double sky) const {
    double sum = 0;
    for (long y = cy - 8; y <= cy + 8; ++y)
      for (long x = cx - 8; x <= cx + 8; ++x) sum += values[(y - 1) * cols + x - 1] - sky;
    return sum;
  }
};

TEST_F(CurrentFits, FloatingPointAnd64BitFramesKeepRelativeIntensities) {
  const struct {
    const char* what;
    int bitpix;
    double sky, peak1, peak2;
    bool rescaled;
  } cases[] = {
      {"-32 beyond 16 bits", -32, 350.25, 2.0e5, 3.3e4, true},
      {"-32 below zero (a calibrated frame)", -32, -12.5, 900.0, 250.0, true},
      {"-64 normalised to 0..1", -64, 0.01, 0.9, 0.2, true},
      {"64-bit integers", 64, 5.0e9, 3.0e9, 7.0e8, true},
      {"-32 within 0..65535 is kept", -32, 1200.0, 40000.0, 20000.0, false},
  };
  for (const auto& c : cases) {
    TwoStars stars(c.sky, c.peak1, c.peak2);
    if (c.bitpix == 64)
      for (double& v : stars.values) v = std::round(v);
    LoadWritten(c.bitpix, {stars.cols, stars.rows}, stars.values);
    ASSERT_TRUE(image.Valid) << c.what << ": " << FirstError();
    EXPECT_EQ(image.Warned(FrameWarning::ValuesRescaled), c.rescaled) << c.what;

    // The sky as the pixels show it: the mean of a corner without stars.
    double sky = 0;
    for (int y = 40; y <= 47; ++y)
      for (int x = 1; x <= 8; ++x) sky += image.GetPixel(x, y);
    sky /= 64;
    const double ratio = stars.Flux(16, 20, c.sky) / stars.Flux(45, 31, c.sky);
    const double measured = Intensity(ImagePixels(image), 16, 20, 8, 8, static_cast<float>(sky)) /
                            Intensity(ImagePixels(image), 45, 31, 8, 8, static_cast<float>(sky));
    EXPECT_NEAR(measured / ratio, 1.0, 1e-4) << c.what;
  }
}

TEST_F(CurrentFits, FloatingPointValuesBecomePixels) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    int bitpix;
    std::vector<double> raw;
    std::vector<FitsKey> keys;
    std::vector<Word> pixels;
    bool rescaled;
  } cases[] = {
      {"within 0..65535: rounded, halves to even", -32, {0.4, 1.5, 2.5, 65534.6}, {},
       {0, 2, 2, 65535}, false},
      {"NaN is black and left out of the spread", -32, {nan, -1, 1, 65537}, {},
       {0, 0, 2, 65535}, true},
      {"minimum to maximum", -64, {-5, 0, 10, 2.5}, {}, {0, 21845, 65535, 32768}, true},
      {"BSCALE and BZERO first", -32, {1, 2, 3, 4}, {{"BSCALE", "1000"}, {"BZERO", "-1000"}},
       {0, 1000, 2000, 3000}, false},
      {"a 64-bit BLANK is black", 64, {7, -1, 3, 1LL << 40}, {{"BLANK", "-1"}},
       {0, 0, 0, 65535}, true},
      {"one value everywhere outside the range", -32, {-3, -3, -3, -3}, {}, {0, 0, 0, 0}, true},
  };
  for (const auto& c : cases) {
    LoadWritten(c.bitpix, {4, 1}, c.raw, c.keys);
    ASSERT_TRUE(image.Valid) << c.what << ": " << FirstError();
    EXPECT_EQ(PixelsOf(image), c.pixels) << c.what;
    EXPECT_EQ(image.Warned(FrameWarning::ValuesRescaled), c.rescaled) << c.what;
  }
}

// Unsigned 64-bit values (BITPIX 64 with BZERO 2^63, as astropy writes uint64): the raw value
// became a double before BZERO was added, and 1000..4071 loaded as 1024, 2048, 3072, 4096.
TEST_F(CurrentFits, UnsignedSixtyFourBitValuesKeepEveryBit) {
  const std::string path = dir.path() + "U64.FIT";
  const long cols = 64, rows = 48;
  std::vector<unsigned long long> values(cols * rows);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = 1000 + i % 3072;
  fitsfile* file = nullptr;
  int status = 0;
  long axes[2] = {cols, rows};
  fits_create_file(&file, ("!" + path).c_str(), &status);
  fits_create_img(file, ULONGLONG_IMG, 2, axes, &status);
  fits_write_img(file, TULONGLONG, 1, static_cast<LONGLONG>(values.size()), values.data(), &status);
  fits_close_file(file, &status);
  ASSERT_EQ(status, 0);

  image.Load(path);
  ASSERT_TRUE(image.Valid) << FirstError();
  EXPECT_DOUBLE_EQ(testing::FitsLayoutOf(path, image.defaults).bZero, 9223372036854775808.0);
  // Whole numbers within 0..65535 are kept as they are.
  EXPECT_FALSE(image.Warned(FrameWarning::ValuesRescaled));
  const std::vector<Word> expected(values.begin(), values.end());
  EXPECT_EQ(PixelsOf(image), expected);
}

// A Rice-compressed file cut short showed "160 of 160 rows are missing" and a black frame:
// the tiles before the cut keep their rows.
TEST_F(CurrentFits, ACompressedFileCutShortKeepsTheRowsOfItsWholeTiles) {
  const long cols = 40, rows = 160;
  std::vector<double> raw(cols * rows);
  for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<double>(i * 2654435761u % 4000);
  const std::string path = dir.path() + "FRAME.FZ";
  WriteFitsValues(path, 16, {cols, rows}, raw, {}, FitsHdu::kRiceTiles);
  const auto whole = ReadWholeFile(path);
  ASSERT_TRUE(whole.has_value());
  // The heap of compressed rows is last: half of the file holds the first rows, and less
  // than the heap's size that the header gives.
  const std::string cut = whole->substr(0, whole->size() / 2);
  MemoryByteSource source(cut);
  image.LoadFromSource("FRAME.FZ", source, -1, -1);
  ASSERT_TRUE(image.Valid) << FirstError();
  ASSERT_EQ(image.warnings.size(), 1u);
  const FrameWarning& warning = image.warnings.front();
  EXPECT_EQ(warning.kind, FrameWarning::RowsMissing);
  EXPECT_EQ(warning.rows, rows);
  const int kept = rows - warning.missing;
  EXPECT_GT(kept, rows / 8);
  EXPECT_LT(kept, rows);
  for (int y = 1; y <= rows; ++y)
    for (int x = 1; x <= cols; ++x) {
      const Word expected = y <= kept ? static_cast<Word>(raw[(y - 1) * cols + x - 1]) : 0;
      ASSERT_EQ(image.GetPixel(x, y), expected) << x << ", " << y << " of " << kept << " kept";
    }
}

TEST_F(CurrentFits, RowsWithAndWithoutNonFiniteValuesSpreadAlike) {
  // Rows wider than the reader's groups of eight, the extremes in the last values; the second
  // row, with infinities and NaN, goes the way of the clamps, the first the way without.
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> raw = {1,    2,    3,   4, 5, 6, 7, 8, -10, 0,  20,
                                   inf, -inf, nan, 5, 6, 7, 8, 9, 10,  11, 12};
  const std::vector<Word> pixels = {24030, 26214, 28398, 30583, 32768, 34952, 37136, 39321, 0,     21845, 65535,
                                    65535, 0,     0,     32768, 34952, 37136, 39321, 41506, 43690, 45874, 48059};
  for (const int bitpix : {-32, -64}) {
    LoadWritten(bitpix, {11, 2}, raw);
    ASSERT_TRUE(image.Valid) << bitpix << ": " << FirstError();
    EXPECT_TRUE(image.Warned(FrameWarning::ValuesRescaled)) << bitpix;
    EXPECT_EQ(PixelsOf(image), pixels) << bitpix;
  }
}

TEST_F(CurrentFits, StartTimeFromAnIsoDateObs) {
  const struct {
    const char* what;
    std::vector<std::string> cards;
    ImageDateTime date;
    bool ut;
  } cases[] = {
      {"the time of DATE-OBS, its fraction carried into the middle",
       {Card("DATE-OBS", "'2011-04-13T03:45:12.858'"), Card("EXPTIME", "60.")},
       {2011, 4, 13, 3, 45, 42, 858},
       true},
      {"without exposure the start itself", {Card("DATE-OBS", "'2011-04-13T23:59:59'")},
       {2011, 4, 13, 23, 59, 59}, true},
      {"without exposure the start to the millisecond", {Card("DATE-OBS", "'2011-04-13T23:59:59.1234'")},
       {2011, 4, 13, 23, 59, 59, 123}, true},
      {"a fraction that rounds to the next second is cut", {Card("DATE-OBS", "'2011-04-13T23:59:59.9996'")},
       {2011, 4, 13, 23, 59, 59, 999}, true},
      {"an exposure across midnight",
       {Card("DATE-OBS", "'2011-12-31T23:59:50.5'"), Card("EXPTIME", "20")},
       {2012, 1, 1, 0, 0, 0, 500},
       true},
      // FITS keeps DATE-OBS and TIME-OBS in UT: an ISO date beside TIME-OBS is UT, whatever
      // the order of the cards (the settings' time zone was added to such frames).
      {"TIME-OBS wins over the time of DATE-OBS, in UT",
       {Card("DATE-OBS", "'2011-04-13T03:45:12'"), Card("TIME-OBS", "'21:30:15'")},
       {2011, 4, 13, 21, 30, 15},
       true},
      {"TIME-OBS before an ISO date",
       {Card("TIME-OBS", "'21:30:15'"), Card("DATE-OBS", "'2011-04-13'")},
       {2011, 4, 13, 21, 30, 15},
       true},
      {"an ISO date, then TIME-OBS",
       {Card("DATE-OBS", "'2011-04-13'"), Card("TIME-OBS", "'21:30:15'")},
       {2011, 4, 13, 21, 30, 15},
       true},
      {"the old programs' date and clock time",
       {Card("DATE-OBS", "'13/04/98'"), Card("TIME-OBS", "'21:30:15'")},
       {1998, 4, 13, 21, 30, 15},
       false},
      {"UT wins over TIME-OBS before it",
       {Card("TIME-OBS", "'21:30:15'"), Card("UT", "'20:30:15'"), Card("DATE-OBS", "'13/04/98'")},
       {1998, 4, 13, 20, 30, 15},
       true},
      {"UT wins over TIME-OBS after it",
       {Card("UT", "'20:30:15'"), Card("TIME-OBS", "'21:30:15'"), Card("DATE-OBS", "'13/04/98'")},
       {1998, 4, 13, 20, 30, 15},
       true},
      {"a date alone has no time", {Card("DATE-OBS", "'2011-04-13'")}, {2011, 4, 13, 0, 0, 0},
       false},
  };
  for (const auto& c : cases) {
    LoadCards(c.cards);
    ASSERT_TRUE(image.Valid) << c.what;
    EXPECT_EQ(image.Param.Date, c.date) << c.what;
    EXPECT_EQ(image.Facts.timeIsUT, c.ut) << c.what;
  }
}

// An unmarked FOCALLEN was read as inches: a 200 mm lens became 5080 mm. The rest of the
// header tells its unit, whatever the order of the cards. The settings give 9 um pixels.
TEST_F(CurrentFits, TheUnitOfAnUnmarkedFocalLengthFromTheHeader) {
  const struct {
    const char* what;
    std::vector<std::string> cards;
    float mm;
  } cases[] = {
      {"today's pixel keyword after it", {Card("FOCALLEN", "200"), Card("XPIXSZ", "3.76")}, 200},
      {"today's pixel keyword before it", {Card("PIXSIZE1", "3.76"), Card("FOCALLEN", "200")}, 200},
      {"a DATE-OBS with its time", {Card("DATE-OBS", "'2024-03-05T21:13:07'"), Card("FOCALLEN", "200")},
       200},
      {"the capture program named", {Card("FOCALLEN", "200"), Card("SWCREATE", "'Capture 2.1'")}, 200},
      {"a plausible scale only as mm (3.8 um: 3.9\"/px, as inches 0.15\"/px)",
       {Card("FOCALLEN", "200"), Card("XPIXELSZ", "3.8")}, 200},
      {"the old program's header: 80 inches, 9 um", {Card("FOCALLEN", "80"), Card("XPIXELSZ", "9")},
       2032},
      {"10 inches: as mm 186\"/px", {Card("FOCALLEN", "10")}, 254},
      {"200 with the settings' 9 um: plausible either way, as the old program wrote it",
       {Card("FOCALLEN", "200")}, 5080},
      {"inches named beside today's keywords",
       {Card("XPIXSZ", "9"), Card("FOCALLEN", "80 / Focal length in inches")}, 2032},
      {"more than 250", {Card("FOCALLEN", "530")}, 530},
  };
  for (const auto& c : cases) {
    LoadCards(c.cards);
    ASSERT_TRUE(image.Valid) << c.what;
    EXPECT_FLOAT_EQ(image.Param.FocLen, c.mm) << c.what;
  }
}

TEST_F(CurrentFits, OpticsUnderCurrentKeywords) {
  LoadCards({Card("XPIXSZ", "3.76"), Card("YPIXSZ", "3.8"), Card("FOCALLEN", "1000. / [mm]")});
  EXPECT_FLOAT_EQ(image.Param.PixelWide, 0.00376f);
  EXPECT_FLOAT_EQ(image.Param.PixelHigh, 0.0038f);
  EXPECT_FLOAT_EQ(image.Param.FocLen, 1000.0f);

  LoadCards({Card("PIXSIZE1", "4.63"), Card("PIXSIZE2", "4.63"), Card("FOCLEN", "2.5")});
  EXPECT_FLOAT_EQ(image.Param.PixelWide, 0.00463f);
  EXPECT_FLOAT_EQ(image.Param.PixelHigh, 0.00463f);
  EXPECT_FLOAT_EQ(image.Param.FocLen, 2500.0f);

  // The observer without the blanks a writer pads the text with.
  LoadCards({Card("OBSERVER", "'JANE DOE    '")});
  EXPECT_EQ(image.Param.Observer, "Jane Doe");
}

TEST_F(CurrentFits, PointingInDegreesAndFreeForm) {
  const struct {
    const char* what;
    std::vector<std::string> cards;
    double ra, de;
  } cases[] = {
      {"RA and DEC in degrees", {Card("RA", "187.6875"), Card("DEC", "-5.5")}, 12.5125, -5.5},
      {"OBJCTRA written as degrees", {Card("OBJCTRA", "'187.6875'"), Card("OBJCTDEC", "'12.25'")},
       12.5125, 12.25},
      {"a one-digit hour and no sign",
       {Card("OBJCTRA", "'2 44 12.97'"), Card("OBJCTDEC", "'49 13 39.8'")},
       2 + 44 / 60.0 + 12.97 / 3600, 49 + 13 / 60.0 + 39.8 / 3600},
      // A smart telescope writes RA = 5.588 / [h]: 0.3725 h when taken as degrees.
      {"RA in the hours its comment names", {Card("RA", "5.588 / [h]"), Card("DEC", "-5.39")},
       5.588, -5.39},
      {"RA in hours said in words", {Card("RA", "5.588 / Right ascension in hours")}, 5.588,
       kUnknownPosition},
      {"RA in the degrees its comment names", {Card("RA", "83.82 / [deg]")}, 5.588,
       kUnknownPosition},
      {"OBJCTRA and OBJCTDEC before RA and DEC",
       {Card("RA", "10.0"), Card("OBJCTRA", "'12 30 45.00'"), Card("DEC", "1.0"),
        Card("OBJCTDEC", "'-05 30 00.0'")},
       12.5125, -5.5},
  };
  for (const auto& c : cases) {
    LoadCards(c.cards);
    ASSERT_TRUE(image.Valid) << c.what;
    EXPECT_NEAR(image.Facts.pointingRa, c.ra, 1e-9) << c.what;
    EXPECT_NEAR(image.Facts.pointingDe, c.de, 1e-9) << c.what;
  }
}

TEST_F(CurrentFits, ImagesInTheFirstExtensionAndTileCompressed) {
  const long cols = 37, rows = 23;
  std::vector<double> raw(cols * rows);
  for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<double>(i * 2654435761u % 65536) - 32768;
  const std::vector<FitsKey> keys = {{"BZERO", "32768"},
                                     {"DATE-OBS", "'2020-02-03T04:05:06'"},
                                     {"OBJECT", "'NGC 891'"}};
  LoadWritten(16, {cols, rows}, raw, keys);
  ASSERT_TRUE(image.Valid) << FirstError();
  const std::vector<Word> plain = PixelsOf(image);

  for (const FitsHdu hdu : {FitsHdu::kExtension, FitsHdu::kRiceTiles}) {
    LoadWritten(16, {cols, rows}, raw, keys, hdu);
    ASSERT_TRUE(image.Valid) << FirstError();
    EXPECT_EQ(PixelsOf(image), plain);
    EXPECT_EQ(image.Param.Note, "Ngc 891");
    EXPECT_EQ(image.Param.Date, (ImageDateTime{2020, 2, 3, 4, 5, 6}));
  }

  // A compressed cube: the plane chosen.
  std::vector<double> cube(2 * 3 * 2);
  for (std::size_t i = 0; i < cube.size(); ++i) cube[i] = static_cast<double>(10 * i);
  ui.planeAnswers = {2};
  LoadWritten(16, {2, 3, 2}, cube, {}, FitsHdu::kRiceTiles);
  ASSERT_TRUE(image.Valid) << FirstError();
  EXPECT_EQ(PixelsOf(image), (std::vector<Word>{60, 70, 80, 90, 100, 110}));

  // A floating-point frame compressed (with cfitsio's quantisation) is spread as well.
  std::vector<double> floats = {-1.0, 0.0, 0.5, 1.0};
  LoadWritten(-32, {4, 1}, floats, {}, FitsHdu::kRiceTiles);
  ASSERT_TRUE(image.Valid) << FirstError();
  EXPECT_TRUE(image.Warned(FrameWarning::ValuesRescaled));
  EXPECT_EQ(image.GetPixel(1, 1), 0);
  EXPECT_EQ(image.GetPixel(4, 1), 65535);
}

// A damaged compression header would have cfitsio divide by zero or read past its buffer: it
// is refused first.
TEST_F(CurrentFits, ACompressedImageWithUnsoundTilesIsRefused) {
  const std::string path = dir.path() + "FRAME.FZ";
  WriteFitsValues(path, 16, {6, 4}, std::vector<double>(24, 7.0), {}, FitsHdu::kRiceTiles);
  const auto written = ReadWholeFile(path);
  ASSERT_TRUE(written.has_value());
  const struct {
    const char* card;
    const char* replacement;
  } cases[] = {
      {"ZTILE2  =                    1", "ZTILE2  =                    0"},
      {"ZTILE1  =                    6", "ZTILE1  =                    :"},
      {"ZTILE1  =                    6", "ZTILE1  =                    7"},
      {"ZVAL1   =                   32", "ZVAL1   =                    0"},
      // Integer tiles said to hold floats: cfitsio would read past its buffer.
      {"ZBITPIX =                   16", "ZBITPIX =                  -32"},
      {"ZBITPIX =                   16", "ZBITPIX =                  -64"},
  };
  for (const auto& c : cases) {
    std::string bytes = *written;
    const std::size_t at = bytes.find(c.card);
    ASSERT_NE(at, std::string::npos) << c.card;
    bytes.replace(at, std::string(c.replacement).size(), c.replacement);
    shell.errors.clear();
    MemoryByteSource source(bytes);
    image.LoadFromSource("FRAME.FZ", source, -1, -1);
    EXPECT_FALSE(image.Valid) << c.replacement;
    EXPECT_EQ(FirstError(), "FRAME.FZ is not a valid FITS Image.") << c.replacement;
  }
  // A ZBITPIX FITS does not know names the header's fault.
  std::string bytes = *written;
  const std::size_t at = bytes.find("ZBITPIX =                   16");
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, 30, "ZBITPIX =                   20");
  shell.errors.clear();
  MemoryByteSource source(bytes);
  image.LoadFromSource("FRAME.FZ", source, -1, -1);
  EXPECT_FALSE(image.Valid);
  EXPECT_EQ(FirstError(), "FRAME.FZ is not a valid FITS Image: its BITPIX is none of 8, 16, 32, 64, -32 and -64.");
}

// A decoder that does not finish in time (a hang in cfitsio) is stopped: the rows stay black
// and the reader can say why.
TEST_F(CurrentFits, ACompressedDecodingPastItsTimeLimitIsStopped) {
  const std::string path = dir.path() + "FRAME.FZ";
  WriteFitsValues(path, 16, {6, 4}, std::vector<double>(24, 7.0), {}, FitsHdu::kRiceTiles);
  const std::string bytes = *ReadWholeFile(path);
  std::vector<double> row(6);
  for (const auto& [limit, decoded] : {std::pair{std::chrono::milliseconds(0), false},
                                       std::pair{std::chrono::milliseconds(20000), true}}) {
    MemoryByteSource source(bytes);
    CompressedFitsRows rows(source, 2, 6, 4, 1, limit);
    EXPECT_EQ(rows.ReadRow(0, 0, row.data()), decoded) << limit.count();
    EXPECT_EQ(rows.stopped(), !decoded) << limit.count();
    if (decoded) {
      EXPECT_EQ(row, std::vector<double>(6, 7.0));
    }
  }
  EXPECT_EQ(DecodeTimeLimit(0), std::chrono::seconds(20));
  EXPECT_EQ(DecodeTimeLimit(200'000'000), std::chrono::seconds(40));
}

TEST_F(CurrentFits, AnEmptyPrimaryHduWithoutImageIsRefused) {
  const std::string bytes = FitsBytes(
      {Card("SIMPLE", "T"), Card("BITPIX", "8"), Card("NAXIS", "0"), testing::EndCard()});
  MemoryByteSource source(bytes);
  image.LoadFromSource("EMPTY.FIT", source, -1, -1);
  EXPECT_FALSE(image.Valid);
  EXPECT_EQ(FirstError(), "Sorry, I can handle two- or three-dimensional FITS files only.");
}

// Files that end before their last row: the same from disk and from memory.
class ShortFits : public CurrentFits,
                  public ::testing::WithParamInterface<testing::SourceKind> {};

TEST_P(ShortFits, LoadWhatIsThereAndSayHowManyRowsAreMissing) {
  std::vector<std::string> cube = {Card("SIMPLE", "T"), Card("BITPIX", "16"),
                                   Card("NAXIS", "3"),  Card("NAXIS1", "2"),
                                   Card("NAXIS2", "3"),  Card("NAXIS3", "3"),
                                   testing::EndCard()};
  // Planes 1 and 2 whole, plane 3 with its first row and half of its second.
  const std::string data =
      testing::BigEndian16({1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 21, 22, 23});
  ui.planeAnswers = {3};
  testing::LoadThrough(GetParam(), image, "CUBE.FIT", FitsBytes(cube, data), dir);
  ASSERT_TRUE(image.Valid);
  EXPECT_EQ(PixelsOf(image), (std::vector<Word>{21, 22, 23, 0, 0, 0}));
  EXPECT_EQ(shell.warnings,
            std::vector<std::string>{"Image CUBE.FIT ends early: 2 of 3 rows are missing."});

  // A plane that lies wholly past the end is black, not the header or the first plane.
  shell.warnings.clear();
  ui.planeAnswers = {3};
  testing::LoadThrough(GetParam(), image, "CUBE.FIT",
                       FitsBytes(cube, testing::BigEndian16({1, 2, 3, 4, 5, 6})), dir);
  ASSERT_TRUE(image.Valid);
  EXPECT_EQ(PixelsOf(image), std::vector<Word>(6, 0));
  EXPECT_EQ(shell.warnings,
            std::vector<std::string>{"Image CUBE.FIT ends early: 3 of 3 rows are missing."});

  // A whole file says nothing; while blinking a short one says nothing either.
  shell.warnings.clear();
  ui.planeAnswers = {1};
  testing::LoadThrough(GetParam(), image, "CUBE.FIT", FitsBytes(cube, data), dir);
  EXPECT_TRUE(shell.warnings.empty());
  ui.graphics = true;
  testing::LoadThrough(GetParam(), image, "CUBE.FIT",
                       FitsBytes(cube, testing::BigEndian16({1, 2, 3})), dir);
  EXPECT_TRUE(image.Valid);
  EXPECT_TRUE(shell.warnings.empty());
}

QV_ON_BOTH_SOURCES(ShortFits);

}  // namespace
}  // namespace qv
