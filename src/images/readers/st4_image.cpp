#include "images/readers/st4_image.h"

#include <optional>

#include "core/text_utils.h"
#include "images/readers/header_dates.h"
#include "images/image_numbers.h"
#include "images/readers/text_scanner.h"
#include "platform/base/counted_string.h"
#include "platform/base/numeric.h"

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

// The trailer after the pixels into the frame's parameters; false when it does not read.
bool ReadTrailer(ByteSource& source, FrameRead& frame) {
  // A file that does not reach its trailer holds no complete frame.
  source.Seek(kTrailerStart - 1);
  unsigned char last;
  if (source.Read(&last, 1) != 1) return false;

  TextScanner text(source);
  const std::string comment = text.ReadToLineEnd(kCommentLength);
  const std::optional<double> exposure = TrailerNumber(text);  // hundredths of a second
  if (!exposure) return false;
  const std::optional<double> inches = TrailerNumber(text);
  if (!inches) return false;

  ParamType& param = frame.param;
  param.Note = Trim(comment);

  // The comment holds month/day/year; the time in it is the end of the exposure.
  Word year, day, month, hour, min, sec;
  if (!ExtractDate(comment, year, day, month)) {
    const ImageDateTime today = FileDateToday();
    year = today.Year;
    month = today.Month;
    day = today.Day;
  }
  if (ExtractTime(comment, hour, min, sec)) {
    param.Date = MidExposure(year, month, day, hour, min + (sec - *exposure / 200.0) / 60.0);
  } else {
    param.Date = {year, month, day, 0, 0, 0};
  }

  param.ExpTime = ToSingle(*exposure / 100.0);
  param.SingleExp = param.ExpTime;
  param.FocLen = ToSingle(kInchToMm * *inches);
  param.cols = kST4Cols;
  param.rows = kST4Rows;
  param.PixelWide = kST4PixelWide;
  param.PixelHigh = kST4PixelHigh;
  param.Bits = 8;
  return true;
}

}  // namespace

FrameRead ReadST4(const std::string& path, ByteSource& source, const ReaderDefaults&,
                  const ReadChoices& choices) {
  FrameRead frame;
  if (!ReadTrailer(source, frame)) return Refused(path, NotST4Err);
  frame.path = LimitLength(path, kPathLength);
  if (!AllocateFrame(frame)) return frame;

  ReportRowsBegin(choices, kST4LoadMessage);
  source.Seek(0);
  unsigned char bytes[kST4Cols];
  for (int y = 1; y <= kST4Rows; ++y) {
    const std::size_t got = source.Read(bytes, sizeof bytes);
    Word* row = frame.Row(y);
    for (std::size_t x = 0; x < got; ++x) row[x] = bytes[x];
    ReportRow(choices, y, kST4Rows);
    if (got < sizeof bytes) break;  // the file ends early: the rest stays black
  }
  return frame;
}

}  // namespace qv
