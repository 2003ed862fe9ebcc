#include "images/readers/tiff_image.h"

#include <bit>
#include <memory>
#include <optional>
#include <vector>

#include "images/readers/byte_order.h"
#include "images/readers/tiff_decoder.h"
#include "images/readers/header_dates.h"
#include "platform/base/counted_string.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

constexpr std::uint16_t kTiffMagic = 42;
constexpr std::size_t kEntryLength = 12;

// The tags the reader understands; every other tag is passed over.
enum Tag : std::uint16_t {
  kImageWidth = 256,
  kImageLength = 257,
  kBitsPerSample = 258,
  kCompression = 259,
  kPhotometric = 262,
  kFillOrder = 266,
  kImageDescription = 270,
  kStripOffsets = 273,
  kRowsPerStrip = 278,
  kDateTime = 306,
  kArtist = 315,
  kTileWidth = 322,
  kTileOffsets = 324,
};

// Field types of a directory entry.
constexpr std::uint16_t kShort = 3, kLong = 4;
constexpr std::uint16_t kNoCompression = 1;
// The compressions libtiff decodes for the reader: LZW, deflate (new and old code), PackBits.
constexpr std::uint32_t kLzw = 5, kDeflate = 8, kOldDeflate = 32946, kPackBits = 32773;
constexpr std::uint32_t kWhiteIsZero = 0, kBlackIsZero = 1;
// The bits of each byte stored lowest first (what libtiff's raw2tiff writes by default).
constexpr std::uint32_t kLowBitFirst = 2;
// The length of "YYYY:MM:DD HH:MM:SS" with its closing NUL.
constexpr std::uint32_t kLongestText = 255;

// One entry of the image directory.
struct Entry {
  std::uint16_t tag;
  std::uint16_t type;
  std::uint32_t count;
  std::uint32_t value;          // a SHORT from the first two bytes, otherwise all four
  std::uint32_t offset;         // the four bytes as one LONG: where longer data lie
  const unsigned char* field;   // the value field itself
  std::uint64_t fieldPosition;  // where the value field lies in the file
};

// b with its bits in the opposite order.
unsigned char Reversed(unsigned char b) {
  unsigned char r = 0;
  for (int bit = 0; bit < 8; ++bit) r = static_cast<unsigned char>(r << 1 | (b >> bit & 1));
  return r;
}

// The characters of an ASCII entry, at most 255, up to its closing NUL; nothing when the
// file ends before them.
std::optional<std::string> TextOf(const Entry& entry, ByteSource& source) {
  const std::size_t count = std::min(entry.count, kLongestText);
  std::string text(count, '\0');
  if (entry.count <= 4) {
    text.assign(reinterpret_cast<const char*>(entry.field), count);
  } else {
    source.Seek(entry.offset);
    if (source.Read(text.data(), count) != count) return std::nullopt;
  }
  const std::size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  return text;
}

// "YYYY:MM:DD HH:MM:SS" as the image's date (a fraction of the second after it is left out);
// nothing when a field does not convert or lies outside the calendar and the clock.
std::optional<ImageDateTime> DateTimeOf(const std::string& text) {
  const auto field = [&](std::size_t first, std::size_t length) -> std::optional<Word> {
    if (first - 1 + length > text.size()) return std::nullopt;
    const Conversion<std::int64_t> n = ParseInt(std::string_view(text).substr(first - 1, length));
    if (!n.ok() || n.value < 0 || n.value > 9999) return std::nullopt;
    return static_cast<Word>(n.value);
  };
  const auto year = field(1, 4), month = field(6, 2), day = field(9, 2), hour = field(12, 2),
             min = field(15, 2), sec = field(18, 2);
  if (!year || !month || !day || !hour || !min || !sec) return std::nullopt;
  if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *min > 59 || *sec > 59)
    return std::nullopt;
  return ImageDateTime{*year, *month, *day, *hour, *min, *sec};
}

// Where and how the pixels lie.
struct Layout {
  ByteOrderTypes order = Intel;
  bool strips = false;           // a StripOffsets array was given
  std::uint64_t stripArray = 0;  // its position in the file
  bool stripLong = true;         // its elements are LONGs, else SHORTs
  std::uint32_t stripCount = 0;
  std::uint64_t rowsPerStrip = 0xFFFFFFFF;
  std::uint64_t dataStart = 0;  // without strips: the pixels follow the directory
  bool whiteIsZero = false;
  bool bitsReversed = false;  // FillOrder 2: each byte of the pixels stored low bit first
  bool compressed = false;
  bool tiled = false;
  // Compressed or tiled pixels are decoded by libtiff.
  bool Decoded() const { return compressed || tiled; }
};

// The header and the first image directory into `param` and `layout`, with a warning for a
// date that cannot be read; the error when the file is no TIFF image the reader handles.
std::optional<ImageErrorType> ReadDirectory(ByteSource& source, ParamType& param,
                                            Layout& layout, std::vector<FrameWarning>& warnings) {
  const auto refuse = [](ImageErrorType err) { return std::optional<ImageErrorType>(err); };

  param.Date = FileDateToday();
  param.Bits = 1;  // what TIFF means when BitsPerSample is not given

  unsigned char header[8];
  source.Seek(0);
  if (source.Read(header, sizeof header) != sizeof header) return refuse(NotTIFFErr);
  if (header[0] == 'I') {
    layout.order = Intel;
  } else if (header[0] == 'M') {
    layout.order = Motorola;
  } else {
    return refuse(NotTIFFErr);
  }
  const ByteOrderTypes order = layout.order;
  if (Get16(header + 2, order) != kTiffMagic) return refuse(NotTIFFErr);
  const std::uint64_t directory = Get32(header + 4, order);

  unsigned char countBytes[2];
  source.Seek(directory);
  if (source.Read(countBytes, 2) != 2) return refuse(NotTIFFErr);
  const std::size_t count = Get16(countBytes, order);
  std::vector<unsigned char> entries(count * kEntryLength);
  if (source.Read(entries.data(), entries.size()) != entries.size()) return refuse(NotTIFFErr);

  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* e = entries.data() + i * kEntryLength;
    Entry entry;
    entry.tag = Get16(e, order);
    entry.type = Get16(e + 2, order);
    entry.count = Get32(e + 4, order);
    entry.field = e + 8;
    entry.offset = Get32(e + 8, order);
    entry.value = entry.type == kShort ? Get16(e + 8, order) : entry.offset;
    entry.fieldPosition = directory + 2 + i * kEntryLength + 8;

    switch (entry.tag) {
      case kImageWidth:
      case kImageLength:
        if (entry.value > static_cast<std::uint32_t>(entry.tag == kImageWidth ? maxCols : maxRows))
          return refuse(SizeErr);
        (entry.tag == kImageWidth ? param.cols : param.rows) = static_cast<Word>(entry.value);
        break;
      case kBitsPerSample:
        // More than one sample per pixel is a colour image.
        if (entry.count != 1 || (entry.value != 8 && entry.value != 16)) return refuse(TIFFTypeErr);
        param.Bits = static_cast<std::uint8_t>(entry.value);
        break;
      case kCompression:
        if (entry.value != kNoCompression && entry.value != kLzw && entry.value != kDeflate &&
            entry.value != kOldDeflate && entry.value != kPackBits)
          return refuse(CompressErr);
        layout.compressed = entry.value != kNoCompression;
        break;
      case kTileWidth:
      case kTileOffsets:
        layout.tiled = true;
        break;
      case kPhotometric:
        if (entry.value != kWhiteIsZero && entry.value != kBlackIsZero) return refuse(TIFFTypeErr);
        layout.whiteIsZero = entry.value == kWhiteIsZero;
        break;
      case kFillOrder:
        // Pixels with reversed bits would load as noise; they are put right instead.
        layout.bitsReversed = entry.value == kLowBitFirst;
        break;
      case kImageDescription:
      case kArtist: {
        const auto text = TextOf(entry, source);
        if (!text) return refuse(NotTIFFErr);
        (entry.tag == kArtist ? param.Observer : param.Note) = *text;
        break;
      }
      case kStripOffsets: {
        if ((entry.type != kShort && entry.type != kLong) || entry.count == 0)
          return refuse(NotTIFFErr);
        layout.strips = true;
        layout.stripLong = entry.type == kLong;
        layout.stripCount = entry.count;
        // One LONG or up to two SHORTs lie in the value field itself; a longer array lies
        // where its (always 32-bit) offset says.
        const bool inField = layout.stripLong ? entry.count == 1 : entry.count <= 2;
        layout.stripArray = inField ? entry.fieldPosition : entry.offset;
        break;
      }
      case kRowsPerStrip:
        layout.rowsPerStrip = entry.value;
        break;
      case kDateTime: {
        // Writers leave the tag blank, write the "unknown" form of EXIF ("    :  :     :  :  ")
        // or add a fraction of the second: the pixels are sound all the same, so a date that
        // cannot be read leaves today's date and a warning.
        const auto text = TextOf(entry, source);
        const auto date = text ? DateTimeOf(*text) : std::nullopt;
        if (date)
          param.Date = *date;
        else
          warnings.push_back({FrameWarning::KeywordNotUnderstood, 0, 0, "DateTime"});
        break;
      }
      default:
        break;
    }
  }

  if (param.cols == 0 || param.rows == 0) return refuse(NotTIFFErr);
  if (param.Bits != 8 && param.Bits != 16) return refuse(TIFFTypeErr);
  if (layout.Decoded()) {
    // libtiff checks the layout of what it decodes.
  } else if (layout.strips) {
    // Strips of no rows, or fewer strips than the rows need, describe no image.
    if (layout.rowsPerStrip == 0) return refuse(NotTIFFErr);
    const std::uint64_t needed = (param.rows + layout.rowsPerStrip - 1) / layout.rowsPerStrip;
    if (needed > layout.stripCount) return refuse(NotTIFFErr);
  } else {
    // Without strips the pixels follow the directory and its next-directory offset.
    layout.dataStart = directory + 2 + count * kEntryLength + 4;
  }
  return std::nullopt;
}

// The pixel rows, from the file or (compressed and tiled images) from `decoder`; the number
// of rows filled completely.
int ReadPixels(ByteSource& source, TiffDecoder* decoder, const Layout& layout, FrameRead& frame,
               const ReadChoices& choices) {
  const ByteOrderTypes order = layout.order;
  const std::size_t cols = frame.param.cols;
  const std::size_t sampleBytes = frame.param.Bits / 8;
  std::vector<unsigned char> bytes(cols * sampleBytes);
  const auto store = [&](int y, std::size_t got, ByteOrderTypes byteOrder) {
    const std::size_t values = got / sampleBytes;
    Word* row = frame.Row(y);
    for (std::size_t x = 0; x < values; ++x) {
      const Word pixel = sampleBytes == 1 ? bytes[x] : Get16(bytes.data() + 2 * x, byteOrder);
      row[x] = layout.whiteIsZero ? static_cast<Word>(65535 - pixel) : pixel;
    }
    return values == cols;
  };
  int complete = 0;
  const int rows = frame.param.rows;

  if (decoder != nullptr) {
    // libtiff gives the samples in the host's byte order, their bits in the right order.
    const ByteOrderTypes host = std::endian::native == std::endian::little ? Intel : Motorola;
    for (int y = 1; y <= rows; ++y) {
      if (decoder->ReadRow(y - 1, bytes.data()) && store(y, bytes.size(), host)) ++complete;
      ReportRow(choices, y, rows);
    }
    return complete;
  }

  std::uint64_t nextOffset = layout.stripArray;  // the next element of the strip array
  const auto seekNextStrip = [&] {
    unsigned char element[4] = {};
    const std::size_t width = layout.stripLong ? 4 : 2;
    source.Seek(nextOffset);
    source.Read(element, width);
    nextOffset += width;
    source.Seek(layout.stripLong ? Get32(element, order) : Get16(element, order));
  };
  if (layout.strips) {
    seekNextStrip();
  } else {
    source.Seek(layout.dataStart);
  }

  std::uint64_t rowInStrip = 1;
  for (int y = 1; y <= rows; ++y) {
    if (layout.strips && rowInStrip > layout.rowsPerStrip) {
      seekNextStrip();
      rowInStrip = 1;
    }
    // Rows the file does not reach stay black.
    const std::size_t got = source.Read(bytes.data(), bytes.size());
    if (layout.bitsReversed)
      for (std::size_t i = 0; i < got; ++i) bytes[i] = Reversed(bytes[i]);
    if (store(y, got, order)) ++complete;
    ReportRow(choices, y, rows);
    ++rowInStrip;
  }
  return complete;
}

}  // namespace

FrameRead ReadTIFF(const std::string& path, ByteSource& source, const ReaderDefaults& defaults,
                   const ReadChoices& choices) {
  FrameRead frame;
  frame.param.PixelWide = defaults.pixelWide;
  frame.param.PixelHigh = defaults.pixelHigh;
  frame.param.FocLen = defaults.focLen;
  Layout layout;
  if (const auto error = ReadDirectory(source, frame.param, layout, frame.warnings)) return Refused(path, *error);
  frame.path = LimitLength(path, kPathLength);
  std::unique_ptr<TiffDecoder> decoder;
  if (layout.Decoded()) {
    decoder = std::make_unique<TiffDecoder>(source, frame.param.cols, frame.param.rows,
                                            frame.param.Bits);
    if (!decoder->Ok()) return Refused(path, NotTIFFErr);
  }
  if (!AllocateFrame(frame)) return frame;

  ReportRowsBegin(choices, kTIFFLoadMessage);
  WarnIfRowsMissing(frame, ReadPixels(source, decoder.get(), layout, frame, choices));
  return frame;
}

}  // namespace qv
