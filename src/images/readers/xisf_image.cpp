/*
 * Reads a monolithic XISF file into a FrameRead. It checks the signature in the 16-byte preamble
 * and reads the XML header whose length the preamble gives. It accepts the first image only when
 * it is a single-channel gray image of a known sample format within the size limits. SamplesOf
 * then loads the attached block, checks its checksum and decompresses it with the xisf_blocks
 * helpers, and TakeMetadata turns keywords and properties into header facts. Integer samples of up
 * to 32 bits go straight into pixel words; 64-bit and floating-point samples pass twice through a
 * ValueSpread, first to gather the values and then to map them to pixels.
 */
#include "images/readers/xisf_image.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "core/memory_budget.h"
#include "images/readers/fits_card.h"
#include "images/readers/fits_keywords.h"
#include "images/readers/value_spread.h"
#include "images/readers/xisf_blocks.h"
#include "images/readers/xisf_header.h"
#include "platform/base/counted_string.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

// The smallest header the format allows, from "<?xml" to "</xisf>".
constexpr std::uint32_t kShortestHeader = 65;
// Focal lengths of this many "metres" or more were written in millimetres.
constexpr double kLongestFocalLengthM = 20;

// How the samples of a format are stored and turned into pixels.
struct SampleFormat {
  int bytes = 0;
  bool floating = false;
  // A floating-point FITS file has a negative BITPIX, so its low byte is what is stored here: -32
  // gives 224 and -64 gives 192.
  std::uint8_t bits = 16;  // as a FITS file of the same values gives them (BITPIX & 0xFF)
};

// Any other name gives nothing, which ReadXISF refuses as an unsupported XISF type.
std::optional<SampleFormat> FormatOf(const std::string& name) {
  if (name == "UInt8") return SampleFormat{1, false, 8};
  if (name == "UInt16") return SampleFormat{2, false, 16};
  if (name == "UInt32") return SampleFormat{4, false, 32};
  if (name == "UInt64") return SampleFormat{8, false, 64};
  if (name == "Float32") return SampleFormat{4, true, 224};
  if (name == "Float64") return SampleFormat{8, true, 192};
  return std::nullopt;
}

// A stored sample's bits, in either byte order.
std::uint64_t BitsAt(const unsigned char* p, int bytes, bool bigEndian) {
  // The bytes 01 02 give 0x0201 in little-endian order and 0x0102 in big-endian order.
  std::uint64_t bits = 0;
  for (int k = 0; k < bytes; ++k) {
    const int shift = 8 * (bigEndian ? bytes - 1 - k : k);
    bits |= std::uint64_t{p[k]} << shift;
  }
  return bits;
}

// A stored sample as a number, for the spread of 64-bit and floating-point samples.
double ValueAt(const unsigned char* p, const SampleFormat& format, bool bigEndian) {
  const std::uint64_t bits = BitsAt(p, format.bytes, bigEndian);
  if (!format.floating) return static_cast<double>(bits);
  // The raw bits are reinterpreted as a float or a double of the same width, not converted.
  if (format.bytes == 4) return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
  return std::bit_cast<double>(bits);
}

// The width and height of "width:height:1".
struct Geometry {
  std::int64_t width = 0, height = 0, channels = 0;
};
// Takes exactly three colon-separated integers: the first two fields must end at a colon and the
// third must not, so "100:50" and "100:50:1:2" are both refused. The caller checks the ranges.
std::optional<Geometry> GeometryOf(const std::string& text) {
  Geometry g;
  std::int64_t* fields[] = {&g.width, &g.height, &g.channels};
  std::size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const std::size_t end = text.find(':', start);
    if ((i < 2) == (end == std::string::npos)) return std::nullopt;
    const auto number = IntegerOf(std::string_view(text).substr(start, end - start));
    if (!number) return std::nullopt;
    *fields[i] = *number;
    start = end + 1;
  }
  return g;
}

// The card a FITS file would hold for a keyword of the header, so that its value is read
// by the rules of FITS cards.
std::string CardOf(const XisfKeyword& keyword) {
  // The name is padded to eight columns so that "= " falls where a card's value indicator sits:
  // "EXPTIME" with value 300 becomes "EXPTIME = 300".
  std::string card = keyword.name;
  card.resize(8, ' ');
  card += "= " + keyword.value;
  if (!keyword.comment.empty()) card += " / " + keyword.comment;
  return card;
}

// The FITS keywords, then the properties, which take precedence.
void TakeMetadata(const XisfImage& image, FrameRead& frame, HeaderFacts& facts) {
  FitsLayout ignored;  // the samples are the format's own: BZERO and BLANK do not apply
  std::string key, value, comment;
  for (const XisfKeyword& keyword : image.keywords) {
    // A name longer than eight characters cannot fit a card, and an empty name carries nothing, so
    // both are skipped.
    if (keyword.name.empty() || keyword.name.size() > 8) continue;
    ParseCard(CardOf(keyword), key, value, comment);
    TakeKeyword(frame, ignored, key, value, comment, facts);
  }
  const auto take = [&](const char* name, const std::string& text, const std::string& note = "") {
    TakeKeyword(frame, ignored, name, text, note, facts);
  };
  for (const XisfProperty& property : image.properties) {
    const std::string& id = property.id;
    // Only the start time and the object name are taken as text. Every later property must read as
    // a real number or it is skipped.
    const auto number = RealOf(property.value);
    if (id == "Observation:Time:Start") {
      TakeUtStart(frame, property.value, facts);
    } else if (id == "Observation:Object:Name") {
      take("OBJECT", property.value);
    } else if (!number) {
      continue;
    } else if (id == "Instrument:ExposureTime") {
      take("EXPTIME", property.value);
    } else if (id == "Observation:Center:RA") {
      take("OBJCTRA", std::to_string(*number), "[deg]");
    } else if (id == "Observation:Center:Dec") {
      take("OBJCTDEC", std::to_string(*number));
    } else if (id == "Observation:Equinox") {
      take("EQUINOX", property.value);
    } else if (id == "Instrument:Telescope:FocalLength") {
      // Values below 20 are taken as metres and scaled, so 0.8 becomes 800 mm, while 800 stays
      // 800.
      const double mm = *number < kLongestFocalLengthM ? *number * 1000 : *number;
      take("FOCALLEN", std::to_string(mm), "[mm]");
    } else if (id == "Instrument:Sensor:XPixelSize") {
      take("XPIXSZ", property.value);
    } else if (id == "Instrument:Sensor:YPixelSize") {
      take("YPIXSZ", property.value);
    }
  }
}

// The stored samples of the image, uncompressed: all of them, or as many as a file cut short
// holds (whole samples only). Refuses (sets `refusal`) what cannot be read.
std::optional<std::string> SamplesOf(const std::string& path, ByteSource& source,
                                     const XisfImage& image, std::uint64_t needed,
                                     std::uint64_t itemSize, std::optional<FrameRead>& refusal) {
  // Only an attached block can be read. "embedded" is refused as an unsupported type, and any
  // other location as a malformed file.
  const auto attachment = AttachmentOf(image.location);
  if (!attachment) {
    refusal = image.location == "embedded" ? Refused(path, XISFTypeErr)
                                           : Refused(path, NotXISFErr, "its image lies in no attached data block.");
    return std::nullopt;
  }
  std::optional<XisfCompression> how;
  if (!image.compression.empty()) {
    how = CompressionOf(image.compression, image.subblocks);
    if (!how) {
      refusal = Refused(path, NotXISFErr, "its compression \"" + image.compression + "\" is not known.");
      return std::nullopt;
    }
    // A compressed block must expand to exactly the image's bytes; an uncompressed block must be
    // stored at exactly that size.
    if (how->size != needed) {
      refusal = Refused(path, NotXISFErr, "its compression gives a size other than the image's.");
      return std::nullopt;
    }
  } else if (attachment->size != needed) {
    refusal = Refused(path, NotXISFErr, "its data block is not the size of the image.");
    return std::nullopt;
  }
  // A damaged header may claim more than the file holds: only what is there is read.
  MemoryBudget budget;
  // Each piece is charged to the budget before the string grows. If Take refuses, the read ends
  // with a NoMemory refusal.
  source.Seek(attachment->offset);
  std::string stored;
  constexpr std::size_t kPiece = 1 << 24;
  // Reading stops at the claimed size, at the end of the source, or on a read that returns
  // nothing, so a cut-short file leaves `stored` shorter.
  while (stored.size() < attachment->size && !source.AtEnd()) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, attachment->size - stored.size()));
    if (!budget.Take(want)) {
      refusal = FrameRead{};
      refusal->refusal = ReadRefusal{ReadRefusal::NoMemory, OpenErr, path};
      return std::nullopt;
    }
    const std::size_t at = stored.size();
    stored.resize(at + want);
    // The string is cut back to what Read actually delivered.
    stored.resize(at + source.Read(stored.data() + at, want));
    if (stored.size() == at) break;
  }
  const bool whole = stored.size() == attachment->size;
  // The checksum covers the stored bytes: a block that fails it is not decoded.
  if (how && !whole) {
    refusal = Refused(path, NotXISFErr, "the file ends inside its compressed data block.");
    return std::nullopt;
  }
  if (!image.checksum.empty() && (!whole || !ChecksumHolds(stored, image.checksum))) {
    refusal = Refused(path, NotXISFErr, "its data block fails its checksum.");
    return std::nullopt;
  }
  if (!how) {
    // A short uncompressed block is trimmed to whole samples: with 2-byte samples, 1001 bytes
    // become 1000.
    stored.resize(stored.size() / itemSize * itemSize);
    return stored;
  }
  // The decoded block needs `needed` bytes on top of the stored ones already charged.
  if (!budget.Take(needed)) {
    refusal = FrameRead{};
    refusal->refusal = ReadRefusal{ReadRefusal::NoMemory, OpenErr, path};
    return std::nullopt;
  }
  auto plain = Decompress(stored, *how);
  if (!plain) refusal = Refused(path, NotXISFErr, "its compressed data block cannot be decoded.");
  return plain;
}

}  // namespace

FrameRead ReadXISF(const std::string& path, ByteSource& source, const ReaderDefaults& defaults,
                   const ReadChoices& choices) {
  FrameRead frame;
  frame.path = LimitLength(path, kPathLength);
  HeaderFacts facts;
  BeginHeader(frame, defaults, facts);

  // The preamble and the XML header.
  unsigned char preamble[kXISFPreamble];
  source.Seek(0);
  if (source.Read(preamble, sizeof preamble) != sizeof preamble)
    return Refused(path, NotXISFErr, "the file ends before its XML header.");
  if (std::memcmp(preamble, kXISFSignature, 8) != 0)
    return Refused(path, NotXISFErr, "it does not begin with the XISF signature.");
  // Bytes 8 to 11 of the preamble hold the XML length as a little-endian 32-bit number.
  const std::uint32_t headerLength = static_cast<std::uint32_t>(BitsAt(preamble + 8, 4, false));
  if (headerLength < kShortestHeader) return Refused(path, NotXISFErr, "its XML header is too short.");
  std::string xml;
  constexpr std::size_t kPiece = 1 << 20;
  // The header is read in 1 MiB pieces, so a damaged length larger than the file stops at the
  // first short read instead of causing one large allocation.
  while (xml.size() < headerLength) {
    const std::size_t want = std::min<std::size_t>(kPiece, headerLength - xml.size());
    const std::size_t at = xml.size();
    xml.resize(at + want);
    const std::size_t got = source.Read(xml.data() + at, want);
    xml.resize(at + got);
    if (got < want) return Refused(path, NotXISFErr, "the file ends inside its XML header.");
  }
  const auto image = ParseXISFHeader(xml);
  if (!image) return Refused(path, NotXISFErr, "its XML header cannot be read.");

  // What the reader takes: a monochrome two-dimensional image of a known sample format.
  const auto geometry = GeometryOf(image->geometry);
  const auto format = FormatOf(image->sampleFormat);
  if (!geometry || geometry->width < 1 || geometry->height < 1)
    return Refused(path, NotXISFErr, "its image geometry is not understood.");
  // Colour and multi-channel images and unknown sample formats are refused as an unsupported XISF
  // type, apart from malformed headers.
  if (!format || geometry->channels != 1 ||
      !(image->colorSpace.empty() || image->colorSpace == "Gray"))
    return Refused(path, XISFTypeErr);
  if (geometry->width > maxCols || geometry->height > maxRows) return Refused(path, SizeErr);
  if (!(image->byteOrder.empty() || image->byteOrder == "little" || image->byteOrder == "big"))
    return Refused(path, NotXISFErr, "its byte order \"" + image->byteOrder + "\" is not known.");
  // Any byte order other than "big", an absent one included, is read as little-endian.
  const bool bigEndian = image->byteOrder == "big";

  ParamType& param = frame.param;
  param.cols = static_cast<Word>(geometry->width);
  param.rows = static_cast<Word>(geometry->height);
  param.Bits = format->bits;
  const std::size_t cols = param.cols;
  // Computed in 64 bits: 6000 × 4000 Float64 samples need 192,000,000 bytes.
  const std::uint64_t needed = std::uint64_t{param.cols} * param.rows * format->bytes;
  std::optional<FrameRead> refusal;
  const auto samples = SamplesOf(path, source, *image, needed, format->bytes, refusal);
  // SamplesOf sets `refusal` on every path that returns nothing, so the dereference holds.
  if (!samples) return std::move(*refusal);

  TakeMetadata(*image, frame, facts);
  ConcludeHeader(frame, defaults, facts);
  // When AllocateFrame returns false, the frame is returned as it stands, with its header facts
  // already concluded.
  if (!AllocateFrame(frame)) return frame;
  ReportRowsBegin(choices, kXISFLoadMessage);

  const auto* bytes = reinterpret_cast<const unsigned char*>(samples->data());
  const std::size_t rowBytes = cols * format->bytes;
  const int rows = param.rows;
  // The samples of row y (from 0) that the data hold.
  const auto samplesOfRow = [&](int y) {
    const std::size_t begin = static_cast<std::size_t>(y) * rowBytes;
    return begin < samples->size() ? std::min(rowBytes, samples->size() - begin) / format->bytes : 0;
  };
  int complete = 0;
  // Integer samples of up to 32 bits are copied directly, and values above 65535 are clamped to
  // it, so a UInt32 of 70000 becomes 65535.
  if (!format->floating && format->bytes <= 4) {
    for (int y = 0; y < rows; ++y) {
      const std::size_t count = samplesOfRow(y);
      // frame.Row counts rows from 1.
      Word* row = frame.Row(y + 1);
      for (std::size_t x = 0; x < count; ++x) {
        const std::uint64_t value = BitsAt(bytes + y * rowBytes + x * format->bytes, format->bytes, bigEndian);
        row[x] = static_cast<Word>(std::min<std::uint64_t>(value, 65535));
      }
      if (count == cols) ++complete;
      ReportRow(choices, y + 1, rows);
    }
    // The warning is added for every UInt32 image, whether or not any sample was actually clamped.
    if (format->bytes == 4) frame.warnings.push_back({FrameWarning::ValuesTruncated});
  } else {
    // 64-bit and floating-point samples: spread as the same values in FITS are.
    ValueSpread spread(static_cast<std::size_t>(rows) * cols);
    std::vector<double> values(cols);
    const auto decode = [&](int y) {
      const std::size_t count = samplesOfRow(y);
      for (std::size_t x = 0; x < count; ++x)
        values[x] = ValueAt(bytes + y * rowBytes + x * format->bytes, *format, bigEndian);
      return count;
    };
    // The first pass feeds every row to the spread and reports the first half of the progress. The
    // second pass decodes the samples again instead of keeping them, so only one row of doubles is
    // held.
    for (int y = 0; y < rows; ++y) {
      spread.AddRow(values.data(), decode(y));
      ReportRow(choices, y + 1, 2 * rows);
    }
    // Decide fixes the factor and offset, which are stored in the parameters before the second
    // pass maps the values to pixels.
    if (spread.Decide()) frame.warnings.push_back({FrameWarning::ValuesRescaled});
    param.ValueFactor = spread.Factor();
    param.ValueOffset = spread.Offset();
    for (int y = 0; y < rows; ++y) {
      const std::size_t count = decode(y);
      spread.PixelsOf(values.data(), count, frame.Row(y + 1));
      if (count == cols) ++complete;
      ReportRow(choices, rows + y + 1, 2 * rows);
    }
  }
  // `complete` counts only rows with every sample present, so a cut-short file gives fewer than
  // `rows`.
  WarnIfRowsMissing(frame, complete);
  return frame;
}

}  // namespace qv
