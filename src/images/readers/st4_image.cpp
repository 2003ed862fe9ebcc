#include "images/readers/st4_image.h"

#include <optional>

#include "core/text_utils.h"
#include "images/readers/header_dates.h"
#include "images/image_errors.h"
#include "images/image_numbers.h"
#include "images/readers/text_scanner.h"
#include "platform/base/counted_string.h"
#include "platform/base/numeric.h"
#include "platform/host/clock.h"

namespace qv {

namespace {

// The frame every ST-4 file holds.
constexpr int kST4Cols = 192;
constexpr int kST4Rows = 165;
constexpr float kST4PixelWide = 0.0138f;  // mm
constexpr float kST4PixelHigh = 0.016f;   // mm
// The trailer starts after the pixels and one more byte.
constexpr std::uint64_t kTrailerStart = kST4Cols * kST4Rows + 1;
constexpr std::size_t kCommentLength = 80;
constexpr double kInchToMm = 25.4;

// A number of the trailer; a number missing at the end of the text reads as 0.
std::optional<double> TrailerNumber(TextScanner& text) {
  const std::string token = text.ReadToken();
  if (token.empty()) return 0.0;
  const Conversion<double> number = ParseReal(token);
  if (!number.ok()) return std::nullopt;
  return number.value;
}

}  // namespace

void ST4ImageType::LoadFromSource(const std::string& path, ByteSource& source, float lo, float hi) {
  BeginLoad();
  if (!ReadTrailer(path, source)) return;
  if (!AllocateRows()) return;

  const bool scaling = lo >= 0 && hi >= 0;
  ReaderProgress progress(kST4LoadMessage, scaling);
  source.Seek(0);
  unsigned char bytes[kST4Cols];
  for (int y = 1; y <= kST4Rows; ++y) {
    const std::size_t got = source.Read(bytes, sizeof bytes);
    Word* row = Row(y);
    for (std::size_t x = 0; x < got; ++x) row[x] = bytes[x];
    progress.RowDone(y, kST4Rows);
    if (got < sizeof bytes) break;  // the file ends early: the rest stays black
  }
  if (scaling) Scl(lo, hi, progress.Shown(), progress.Window(), 0.5f, progress.Message());
  Valid = true;
}

bool ST4ImageType::ReadTrailer(const std::string& path, ByteSource& source) {
  const auto refuse = [&] {
    ShowImageError(path, NotST4Err);
    return false;
  };
  // A file that does not reach its trailer holds no complete frame.
  source.Seek(kTrailerStart - 1);
  unsigned char last;
  if (source.Read(&last, 1) != 1) return refuse();

  TextScanner text(source);
  const std::string comment = text.ReadToLineEnd(kCommentLength);
  const std::optional<double> exposure = TrailerNumber(text);  // hundredths of a second
  if (!exposure) return refuse();
  const std::optional<double> inches = TrailerNumber(text);
  if (!inches) return refuse();

  Path = LimitLength(path, kPathLength);
  Param.Note = Trim(comment);

  // The comment holds month/day/year; the time in it is the end of the exposure.
  Word year, day, month, hour, min, sec;
  if (!ExtractDate(comment, year, day, month)) {
    const DateTime today = Clock::Now();
    year = static_cast<Word>(today.year);
    month = static_cast<Word>(today.month);
    day = static_cast<Word>(today.day);
  }
  if (ExtractTime(comment, hour, min, sec)) {
    Param.Date = MidExposure(year, month, day, hour, min + (sec - *exposure / 200.0) / 60.0);
  } else {
    Param.Date = {year, month, day, 0, 0, 0};
  }

  Param.ExpTime = ToSingle(*exposure / 100.0);
  Param.SingleExp = Param.ExpTime;
  Param.FocLen = ToSingle(kInchToMm * *inches);
  Param.cols = kST4Cols;
  Param.rows = kST4Rows;
  Param.PixelWide = kST4PixelWide;
  Param.PixelHigh = kST4PixelHigh;
  Param.Bits = 8;
  Param.Observer.clear();
  return true;
}

}  // namespace qv
