#include "images/readers/sbig_image.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "core/text_utils.h"
#include "images/readers/byte_order.h"
#include "images/readers/header_dates.h"
#include "images/image_errors.h"
#include "images/image_numbers.h"
#include "images/readers/sbig_rows.h"
#include "images/readers/text_scanner.h"
#include "platform/base/counted_string.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

// Where the pixels begin: the header takes the bytes before.
constexpr std::uint64_t kSbigHeaderLength = 2048;
constexpr std::size_t kLineLength = 255;
// The keywords of the header in the order in which a line is matched against them.
constexpr const char* kSbigKeywords[] = {"File_version =",
                                         "Data_version =",
                                         "Exposure =",
                                         "Focal_length =",
                                         "Background =",
                                         "Range =",
                                         "Height =",
                                         "Width =",
                                         "Date =",
                                         "Time =",
                                         "History =",
                                         "Each_exposure =",
                                         "X_pixel_size =",
                                         "Y_pixel_size =",
                                         "Observer = ",
                                         "Note = ",
                                         "End"};
constexpr double kInchToMm = 25.4;
// The cameras named in the first line, in the order they are looked for.
constexpr const char* kModels[] = {"ST-4X", "ST-5", "ST-6", "ST-7", "ST-8"};

enum Keyword {
  kFileVersion,
  kDataVersion,
  kExposure,
  kFocalLength,
  kBackground,
  kRange,
  kHeight,
  kWidth,
  kDate,
  kTime,
  kHistory,
  kEachExposure,
  kXPixelSize,
  kYPixelSize,
  kObserver,
  kNote,
  kEnd,
  kNoKeyword
};

// The first keyword of the table that the line contains, and where.
Keyword FindKeyword(const std::string& line, std::size_t& at) {
  for (std::size_t k = 0; k < std::size(kSbigKeywords); ++k) {
    at = line.find(kSbigKeywords[k]);
    if (at != std::string::npos) return static_cast<Keyword>(k);
  }
  return kNoKeyword;
}

std::string WithoutTrailingBlanks(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

std::optional<std::int64_t> IntOf(const std::string& text, std::int64_t min, std::int64_t max) {
  const Conversion<std::int64_t> number = ParseInt(WithoutTrailingBlanks(text));
  if (!number.ok() || number.value < min || number.value > max) return std::nullopt;
  return number.value;
}

std::optional<double> RealOf(const std::string& text) {
  const Conversion<double> number = ParseReal(WithoutTrailingBlanks(text));
  if (!number.ok()) return std::nullopt;
  return number.value;
}

// The parts of `text` between the separators `sep`.
std::vector<std::string> SplitAt(const std::string& text, char sep) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == sep) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

// What the header says beyond the fields of the image itself.
struct Header {
  bool compressed = false;
  std::string message;  // of the progress display
  bool dateFound = false;
  Word year = 0, month = 0, day = 0;
  bool timeFound = false;
  Word hour = 0, min = 0;
  double sec = 0;
  double exposure = 0;                 // hundredths of a second
  std::optional<double> eachExposure;  // hundredths of a second
  double focalInches = 0;
};

// How a keyword line ends the reading of the header, if it does.
struct Stop {
  std::optional<ImageErrorType> error;
  std::optional<ReaderQuestion> question;
};

// One keyword line of the header (`keyword` indexes the keyword table, `value` is the rest
// of the line) into the frame's parameters; a Stop when the reading ends.
std::optional<Stop> TakeKeyword(const std::string& path, int keyword, const std::string& value,
                                ParamType& param, Header& header, const ReadChoices& choices);

// The text header up to its "End" line; a Stop when the reading ends there.
std::optional<Stop> ReadHeader(const std::string& path, ByteSource& source, ParamType& param,
                               Header& header, const ReadChoices& choices) {
  const auto refuse = [](ImageErrorType err) { return Stop{err, std::nullopt}; };

  source.Seek(0);
  TextScanner text(source, kSbigHeaderLength);
  std::string line;
  if (!text.ReadLine(line, kLineLength)) return refuse(NotSBIGErr);
  std::string model;
  for (const char* name : kModels) {
    if (line.find(name) != std::string::npos) {
      model = name;
      break;
    }
  }
  if (line.find(" Compressed Image") != std::string::npos) {
    header.compressed = true;
  } else if (line.find(" Image") == std::string::npos) {
    return refuse(NotSBIGErr);
  }
  header.message = model.empty() ? "Loading SBIG Image..." : model + " Image...";

  // Each keyword line; a header that ends before its "End" line is no SBIG header.
  for (;;) {
    if (!text.ReadLine(line, kLineLength)) return refuse(NotSBIGErr);
    std::size_t at = 0;
    const Keyword keyword = FindKeyword(line, at);
    if (keyword == kNoKeyword) continue;
    if (keyword == kEnd) break;
    const std::string value =
        line.erase(at, std::char_traits<char>::length(kSbigKeywords[keyword]));
    if (auto stop = TakeKeyword(path, keyword, value, param, header, choices)) return stop;
  }
  if (param.rows == 0 || param.cols == 0) return refuse(NotSBIGErr);

  // The stored time is the start of the exposure; the image keeps its middle. Without a
  // date the image is taken as today's, without a time as of midnight.
  if (!header.dateFound) {
    const ImageDateTime today = FileDateToday();
    header.year = today.Year;
    header.month = today.Month;
    header.day = today.Day;
  }
  if (header.timeFound) {
    param.Date = MidExposure(header.year, header.month, header.day, header.hour,
                             header.min + (header.sec + header.exposure / 200.0) / 60.0);
  } else {
    param.Date = {header.year, header.month, header.day, 0, 0, 0};
  }
  param.ExpTime = ToSingle(header.exposure / 100.0);
  param.SingleExp = header.eachExposure ? ToSingle(*header.eachExposure / 100.0) : param.ExpTime;
  param.FocLen = ToSingle(kInchToMm * header.focalInches);
  param.Bits = 16;
  return std::nullopt;
}

std::optional<Stop> TakeKeyword(const std::string& path, int keyword, const std::string& value,
                                ParamType& param, Header& header, const ReadChoices& choices) {
  const auto refuse = [](ImageErrorType err) { return Stop{err, std::nullopt}; };
  // A file of another version is loaded when the user agrees (while blinking without asking).
  const auto doubt = [&](ReaderDoubt which, const char* what) -> std::optional<Stop> {
    constexpr bool kAskWhileBlinking = false;
    auto question = Doubt(path, which, what, kAskWhileBlinking, choices);
    if (!question) return std::nullopt;
    return Stop{std::nullopt, std::move(question)};
  };
  // Whether the value converted.
  bool ok = true;
  switch (static_cast<Keyword>(keyword)) {
    case kFileVersion: {
      const auto version = IntOf(value, INT32_MIN, INT32_MAX);
      if (!version) return refuse(NotSBIGErr);
      if (*version == 5) return refuse(RGBErr);
      if (*version < 1 || *version > 3) {
        if (auto stop = doubt(kDoubtFileVersion, " is not a File-Version 2 or 3 File."))
          return stop;
      }
      break;
    }
    case kDataVersion: {
      const auto version = IntOf(value, INT32_MIN, INT32_MAX);
      if (!version) return refuse(NotSBIGErr);
      if (*version == 3) return refuse(RGBErr);
      if (*version != 1) {
        if (auto stop = doubt(kDoubtDataVersion, " is not a Data-Version 1 File.")) return stop;
      }
      break;
    }
    case kExposure:
    case kEachExposure: {
      const auto hundredths = RealOf(value);
      ok = hundredths.has_value();
      if (ok && keyword == kExposure) header.exposure = *hundredths;
      if (ok && keyword == kEachExposure) header.eachExposure = *hundredths;
      break;
    }
    case kFocalLength: {
      const auto inches = RealOf(value);
      ok = inches.has_value();
      if (ok) header.focalInches = *inches;
      break;
    }
    case kBackground:
    case kRange: {
      const auto level = IntOf(value, 0, 65535);
      ok = level.has_value();
      if (ok) (keyword == kBackground ? param.Bkground : param.Range) = static_cast<Word>(*level);
      break;
    }
    case kHeight:
    case kWidth: {
      const auto size = IntOf(value, 1, INT32_MAX);
      if (!size) return refuse(NotSBIGErr);
      if (*size > (keyword == kHeight ? maxRows : maxCols)) return refuse(SizeErr);
      (keyword == kHeight ? param.rows : param.cols) = static_cast<Word>(*size);
      break;
    }
    case kDate: {
      // month/day/year; a two-digit year above 70 is of the 1900s, otherwise of the 2000s.
      const std::vector<std::string> parts = SplitAt(value, '/');
      const auto month = parts.size() == 3 ? IntOf(parts[0], 1, 12) : std::nullopt;
      const auto day = parts.size() == 3 ? IntOf(parts[1], 1, 31) : std::nullopt;
      const auto year = parts.size() == 3 ? IntOf(parts[2], 0, 9999) : std::nullopt;
      ok = month && day && year;
      if (ok) {
        header.dateFound = true;
        header.month = static_cast<Word>(*month);
        header.day = static_cast<Word>(*day);
        header.year = static_cast<Word>(*year >= 100 ? *year : *year + (*year > 70 ? 1900 : 2000));
      }
      break;
    }
    case kTime: {
      const std::vector<std::string> parts = SplitAt(value, ':');
      const auto hour = parts.size() == 3 ? IntOf(parts[0], 0, 23) : std::nullopt;
      const auto min = parts.size() == 3 ? IntOf(parts[1], 0, 59) : std::nullopt;
      const auto sec = parts.size() == 3 ? RealOf(parts[2]) : std::nullopt;
      ok = hour && min && sec && *sec >= 0 && *sec < 61;
      if (ok) {
        header.timeFound = true;
        header.hour = static_cast<Word>(*hour);
        header.min = static_cast<Word>(*min);
        header.sec = *sec;
      }
      break;
    }
    case kHistory:
      if (value.find('G') != std::string::npos) param.Filters.Include(FSmooth);
      break;
    case kXPixelSize:
    case kYPixelSize: {
      const auto mm = RealOf(value);
      ok = mm.has_value();
      if (ok) (keyword == kXPixelSize ? param.PixelWide : param.PixelHigh) = ToSingle(*mm);
      break;
    }
    case kObserver:
      param.Observer = value;
      break;
    case kNote:
      param.Note = Trim(value);
      break;
    case kEnd:
    case kNoKeyword:
      break;
  }
  if (!ok) return refuse(NotSBIGErr);
  return std::nullopt;
}

// The pixel rows from the end of the header on; false when a compressed row is longer than
// any row can be.
bool ReadPixels(ByteSource& source, bool compressed, FrameRead& frame,
                const ReadChoices& choices) {
  const std::size_t cols = frame.param.cols;
  const int rows = frame.param.rows;
  // The longest row any file holds: every row longer than its plain form is stored plain.
  std::vector<unsigned char> bytes(2 * static_cast<std::size_t>(maxCols));
  source.Seek(kSbigHeaderLength);
  for (int y = 1; y <= rows; ++y) {
    Word* row = frame.Row(y);
    std::size_t length = 2 * cols;
    if (compressed) {
      unsigned char prefix[2];
      if (source.Read(prefix, 2) < 2) break;  // the file ends early: the rest stays black
      length = Get16(prefix);
      if (length > bytes.size()) return false;
    }
    const std::size_t got = source.Read(bytes.data(), length);
    if (length == 2 * cols) {  // a plain row, in a plain or a compressed file
      for (std::size_t x = 0; x < got / 2; ++x) row[x] = Get16(bytes.data() + 2 * x);
    } else {
      DecodeSbigRow(bytes.data(), got, row, cols);
    }
    ReportRow(choices, y, rows);
    if (got < length) break;
  }
  return true;
}

}  // namespace

FrameRead ReadSBIG(const std::string& path, ByteSource& source, const ReaderDefaults&,
                   const ReadChoices& choices) {
  FrameRead frame;
  Header header;
  if (const auto stop = ReadHeader(path, source, frame.param, header, choices))
    return stop->question ? Asking(*stop->question) : Refused(path, *stop->error);
  frame.path = LimitLength(path, kPathLength);
  if (!AllocateFrame(frame)) return frame;

  ReportRowsBegin(choices, header.message);
  if (!ReadPixels(source, header.compressed, frame, choices)) return Refused(path, NotSBIGErr);
  return frame;
}

}  // namespace qv
