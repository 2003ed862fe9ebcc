// A FITS frame read for its header only: the same parameters, facts and header warnings as
// the whole read, without pixel rows; read whole where the header alone could hide a fault
// (data that end early) or cannot be read alone (a compressed image).
#include <gtest/gtest.h>

#include "fits_fixtures.h"
#include "images/readers/byte_source.h"
#include "images/readers/fits_image.h"

namespace qv {
namespace {

using testing::Card;
using testing::EndCard;
using testing::FitsBytes;

// A 2 x 2 x `planes` image of `bitpix` with a time and an exposure.
std::string Header(int bitpix, int planes) {
  std::vector<std::string> cards = {Card("SIMPLE", "T"), Card("BITPIX", std::to_string(bitpix)),
                                    Card("NAXIS", planes > 1 ? "3" : "2"), Card("NAXIS1", "2"),
                                    Card("NAXIS2", "2")};
  if (planes > 1) cards.push_back(Card("NAXIS3", std::to_string(planes)));
  cards.push_back(Card("DATE-OBS", "'2026-11-12T21:30:15'"));
  cards.push_back(Card("EXPTIME", "60.0"));
  cards.push_back(EndCard());
  return FitsBytes(cards);
}

FrameRead Read(const std::string& bytes, bool headerOnly, std::optional<std::int64_t> plane = std::nullopt) {
  MemoryByteSource source(bytes);
  ReadChoices choices;
  choices.headerOnly = headerOnly;
  choices.plane = plane;
  return ReadFITS("N001.FIT", source, ReaderDefaults{0.009f, 0.009f, 500, false}, choices);
}

TEST(FitsHeaderOnly, GivesWhatTheHeaderTellsAndReadsWholeWhereItMustNot) {
  struct Case {
    const char* what;
    int bitpix, planes;
    std::int64_t plane;
    std::size_t dataBytes;  // of the file, after the header
    bool pixelsSkipped;
  };
  const Case cases[] = {
      {"16-bit values, all there", 16, 1, 0, 8, true},
      {"32-bit values, cut at 65535 as the whole read says", 32, 1, 0, 16, true},
      {"the last byte missing", 16, 1, 0, 7, false},
      {"no data at all", 16, 1, 0, 0, false},
      {"the second plane of two, all there", 16, 2, 1, 16, true},
      {"the second plane of two cut short", 16, 2, 1, 12, false},
      {"the first plane whole, the second cut short", 16, 2, 0, 12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = Header(c.bitpix, c.planes) + std::string(c.dataBytes, '\x01');
    const std::optional<std::int64_t> plane = c.planes > 1 ? std::optional<std::int64_t>(c.plane) : std::nullopt;
    const FrameRead whole = Read(bytes, false, plane);
    const FrameRead header = Read(bytes, true, plane);
    ASSERT_TRUE(whole.HasFrame());
    ASSERT_TRUE(header.HasFrame());
    EXPECT_EQ(header.pixels.empty(), c.pixelsSkipped);
    EXPECT_EQ(header.param.Date, whole.param.Date);
    EXPECT_EQ(header.param.ExpTime, whole.param.ExpTime);
    EXPECT_EQ(header.param.cols, whole.param.cols);
    EXPECT_EQ(header.param.rows, whole.param.rows);
    EXPECT_EQ(header.param.Bits, whole.param.Bits);
    EXPECT_EQ(header.facts, whole.facts);
    // A frame read whole says the same as ever, its missing rows included.
    EXPECT_EQ(header.warnings, whole.warnings);
  }
}

TEST(FitsHeaderOnly, ACubeStillAsksForItsPlane) {
  const FrameRead header = Read(Header(16, 2) + std::string(16, '\x01'), true);
  ASSERT_TRUE(header.question);
  EXPECT_EQ(header.question->kind, ReaderQuestion::WhichPlane);
}

}  // namespace
}  // namespace qv
