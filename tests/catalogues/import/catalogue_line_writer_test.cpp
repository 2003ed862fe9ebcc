// The text catalogue's lines as written: rounding that carries into minutes, hours and the
// next day, the sign of a declination that rounds to 0, the range of the motions, and the
// designations with their way back to the source catalogue.
#include "catalogues/import/catalogue_line_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "catalogues/text_catalogue_line.h"

namespace qv::import {
namespace {

std::string Line(double ra, double dec, bool motion, double pmRa, double pmDe, double mag) {
  CataloguePlace place{ra, dec, motion, pmRa, pmDe};
  std::string line;
  AppendCatalogueLine(line, "X", place, mag);
  return line.substr(16);
}

TEST(CatalogueLineWriter, RoundingCarriesAndSigns) {
  struct Case {
    double ra, dec;
    bool motion;
    double pmRa, pmDe, mag;
    const char* expected;
  };
  const Case cases[] = {
      // 59.999999 s rounds to the next minute, hour, and day.
      {(23 + 59 / 60.0 + 59.999999 / 3600.0) * 15.0, 0.0, false, 0, 0, 5,
       "00 00 00.00000 +00 00 00.0000 5.000"},
      {(5 + 59 / 60.0 + 59.999999 / 3600.0) * 15.0, -(89 + 59 / 60.0 + 59.99999 / 3600.0), false,
       0, 0, 5, "06 00 00.00000 -90 00 00.0000 5.000"},
      // A declination that rounds to 0 has no minus sign.
      {0.0, -1e-9, false, 0, 0, 5, "00 00 00.00000 +00 00 00.0000 5.000"},
      {0.0, -0.00001, false, 0, 0, 5, "00 00 00.00000 -00 00 00.0360 5.000"},
      // Motions up to 20 as written; beyond, the short form. Magnitudes clipped to -20..20.
      {15.0, 10.0, true, 19.99999996, -20.0, -25.0,
       "01 00 00.00000 +10 00 00.0000 20.0000000 -20.000000 -20.000"},
      {15.0, 10.0, true, 20.0000001, 1.0, 25.0, "01 00 00.00000 +10 00 00.0000 20.000"},
      {15.0, 10.0, true, 1.0, -20.0000006, 8.0, "01 00 00.00000 +10 00 00.0000 8.000"},
      {15.0, 10.0, true, std::numeric_limits<double>::infinity(), 1.0, 8.0,
       "01 00 00.00000 +10 00 00.0000 8.000"},
      {15.0, 10.0, true, -0.00000004, 0.0000004, 8.0,
       "01 00 00.00000 +10 00 00.0000 0.0000000 0.000000 8.000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Line(c.ra, c.dec, c.motion, c.pmRa, c.pmDe, c.mag), c.expected) << c.expected;
  }
}

// Every line the writer produces is one the program's reader takes, with the same values.
TEST(CatalogueLineWriter, TheReaderReadsWhatIsWritten) {
  std::mt19937_64 random(28);
  auto uniform = [&random](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  for (int n = 0; n < 5000; ++n) {
    const CataloguePlace place{uniform(0.0, 360.0), uniform(-90.0, 90.0), n % 3 != 0,
                               uniform(-21.0, 21.0), uniform(-21.0, 21.0)};
    const double mag = uniform(-22.0, 22.0);
    std::string line;
    AppendCatalogueLine(line, GaiaDesignation(random()), place, mag);
    ASSERT_LE(line.size(), kMaxCatalogueLineLength) << line;
    StarDataType star;
    ASSERT_EQ(ParseCatalogueLine(line, star).kind, CatalogueLineResult::kStar) << line;
    EXPECT_NEAR(star.Ra * 15.0, place.ra, 1e-7 + (place.ra > 359.9999 ? 360.0 : 0.0)) << line;
    EXPECT_NEAR(star.De, place.dec, 1e-7) << line;
    EXPECT_NEAR(star.mag, std::clamp(mag, -20.0, 20.0), 5.1e-4) << line;
    if (MotionFits(place)) {
      // The reader holds the motions in floats (a step of 2e-6 near 20).
      EXPECT_NEAR(star.pmRa, place.pmRa, 2e-6) << line;
      EXPECT_NEAR(star.pmDe, place.pmDe, 2e-6) << line;
    } else {
      EXPECT_EQ(star.pmRa, kValueAbsent) << line;
    }
  }
}

TEST(CatalogueLineWriter, GaiaDesignationsLeadBackToTheSourceId) {
  const std::uint64_t ids[] = {1, 35, 36, 4472832130942575872ULL, 6917528997577384320ULL,
                               std::numeric_limits<std::uint64_t>::max()};
  for (std::uint64_t id : ids) {
    const std::string designation = GaiaDesignation(id);
    EXPECT_LE(designation.size(), kMaxDesignationLength) << id;
    EXPECT_EQ(GaiaSourceId(designation), id) << designation;
  }
  EXPECT_EQ(GaiaDesignation(4472832130942575872ULL), "XZDANU8RVHFK");
  EXPECT_EQ(GaiaSourceId("xzdanu8rvhfk"), 4472832130942575872ULL);
  for (const char* text : {"", "ABC-1", "3W5E11264SGSG", "ZZZZZZZZZZZZZ", "U4 001-000003", "0", "000"}) {
    EXPECT_FALSE(GaiaSourceId(text).has_value()) << text;  // the 3rd and 4th pass 64 bits
  }
}

TEST(CatalogueLineWriter, Ucac4Designations) {
  EXPECT_EQ(Ucac4Designation("001-000003"), "U4 001-000003");
  EXPECT_EQ(Ucac4Designation("900-123456"), "U4 900-123456");
  for (const char* text : {"", "001000003", "-000003", "001-", "0001-000003", "001-0000003",
                           "0a1-000003", "001-00 003", "901-000001", "000-000001", "999-1", "1-000000"}) {
    EXPECT_FALSE(Ucac4Designation(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace qv::import
