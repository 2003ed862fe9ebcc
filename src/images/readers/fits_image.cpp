// Reading the pixels of a FITS image into the image model.
#include "images/readers/fits_image.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "images/readers/byte_order.h"
#include "images/readers/fits_card.h"
#include "images/readers/fits_compressed.h"
#include "images/readers/value_spread.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

// A transformed raw value as a pixel: below 0 black, above 65535 white, NaN black.
Word ClampedPixel(double x) {
  if (!(x >= 0.0)) return 0;
  if (x > 65535.0) return 65535;
  return static_cast<Word>(Round(x));
}

// The rule that turns one raw value into a pixel.
struct PixelRule {
  bool blankDef;
  std::int64_t blank;
  bool scaleDef;
  double bScale;
  double bZero;

  Word operator()(std::int64_t raw) const {
    if (blankDef && raw == blank) return 0;
    if (scaleDef) return ClampedPixel(static_cast<double>(raw) * bScale + bZero);
    if (raw < 0) return 0;
    if (raw > 65535) return 65535;
    return static_cast<Word>(raw);
  }
};

// Turns the big-endian raw values of one row into pixels.
class PixelConverter {
 public:
  PixelConverter(int width, const PixelRule& rule) : width_(width), rule_(rule) {
    // Most files store their values as they are or shifted by a whole BZERO (unsigned data
    // as signed values with BZERO 32768): an addition and a clamp, done for many values at
    // a time. A shift beyond +-100000 moves every 8- or 16-bit value out of 0..65535 as
    // surely as the full one.
    shiftOnly_ =
        width <= 2 && !rule.blankDef && rule.bScale == 1 && rule.bZero == std::trunc(rule.bZero);
    if (shiftOnly_) {
      shift_ = static_cast<std::int32_t>(std::clamp(rule.bZero, -100000.0, 100000.0));
    } else if (width <= 2) {
      // Any other 8- or 16-bit rule is a table of every raw value, indexed by its bits.
      table_.resize(width == 1 ? 256 : 65536);
      for (std::size_t bits = 0; bits < table_.size(); ++bits)
        table_[bits] =
            rule(width == 1 ? static_cast<std::int64_t>(bits) : static_cast<std::int16_t>(bits));
    }
  }

  int Width() const { return width_; }

  void Convert(const unsigned char* b, std::size_t values, Word* row) const {
    if (shiftOnly_ && width_ == 1) {
      for (std::size_t x = 0; x < values; ++x)
        row[x] = static_cast<Word>(std::clamp(b[x] + shift_, 0, 65535));
    } else if (shiftOnly_ && shift_ == 32768) {
      // Unsigned data: adding 32768 to a 16-bit two's complement value flips its top bit.
      for (std::size_t x = 0; x < values; ++x)
        row[x] = static_cast<Word>((b[2 * x] << 8 | b[2 * x + 1]) ^ 0x8000);
    } else if (shiftOnly_ && shift_ == 0) {
      for (std::size_t x = 0; x < values; ++x) {
        const auto raw = static_cast<std::int16_t>(b[2 * x] << 8 | b[2 * x + 1]);
        row[x] = static_cast<Word>(std::max<std::int16_t>(raw, 0));
      }
    } else if (shiftOnly_) {
      for (std::size_t x = 0; x < values; ++x) {
        const auto raw = static_cast<std::int16_t>(b[2 * x] << 8 | b[2 * x + 1]);
        row[x] = static_cast<Word>(std::clamp(raw + shift_, 0, 65535));
      }
    } else if (width_ == 1) {
      for (std::size_t x = 0; x < values; ++x) row[x] = table_[b[x]];
    } else if (width_ == 2) {
      for (std::size_t x = 0; x < values; ++x) row[x] = table_[b[2 * x] << 8 | b[2 * x + 1]];
    } else {
      for (std::size_t x = 0; x < values; ++x) {
        const std::uint32_t bits = std::uint32_t{b[4 * x]} << 24 |
                                   std::uint32_t{b[4 * x + 1]} << 16 |
                                   std::uint32_t{b[4 * x + 2]} << 8 | b[4 * x + 3];
        row[x] = rule_(static_cast<std::int32_t>(bits));
      }
    }
  }

 private:
  int width_;
  PixelRule rule_;
  bool shiftOnly_ = false;
  std::int32_t shift_ = 0;
  std::vector<Word> table_;
};

static_assert(std::numeric_limits<long double>::digits >= 64, "64-bit integers need a long double");

// Big-endian raw floating-point or 64-bit integer values (BITPIX -32, -64 or 64) as doubles;
// a 64-bit value equal to BLANK is undefined (NaN). 64-bit integers come out with BZERO and
// BSCALE applied: the raw value must meet BZERO before it is rounded to a double, or unsigned
// data (BZERO 2^63) keep only the top 53 bits of their raw values and 1000..4071 become
// multiples of 1024. A long double holds every 64-bit integer exactly. Integers of 8, 16 and
// 32 bits go through PixelConverter instead.
void DecodeValues(const unsigned char* b, std::size_t values, int bitpix, const PixelRule& rule,
                  double* out) {
  const auto bits64 = [](const unsigned char* p) {
    return std::uint64_t{Get32(p, Motorola)} << 32 | Get32(p + 4, Motorola);
  };
  switch (bitpix) {
    case -32:
      for (std::size_t x = 0; x < values; ++x)
        out[x] = std::bit_cast<float>(Get32(b + 4 * x, Motorola));
      break;
    case -64:
      for (std::size_t x = 0; x < values; ++x) out[x] = std::bit_cast<double>(bits64(b + 8 * x));
      break;
    default:
      for (std::size_t x = 0; x < values; ++x) {
        const auto raw = static_cast<std::int64_t>(bits64(b + 8 * x));
        const long double physical =
            rule.scaleDef ? static_cast<long double>(raw) * rule.bScale + rule.bZero
                          : static_cast<long double>(raw);
        out[x] = rule.blankDef && raw == rule.blank ? std::numeric_limits<double>::quiet_NaN()
                                                    : static_cast<double>(physical);
      }
  }
}

// Big-endian IEEE floats (BITPIX -32): one load and a byte swap each, which the compiler
// turns into a few vector instructions for many values at once.
void DecodeFloats(const unsigned char* b, std::size_t values, float* out) {
  for (std::size_t x = 0; x < values; ++x) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, b + 4 * x, 4);
    if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap32(bits);
    out[x] = std::bit_cast<float>(bits);
  }
}

bool IsInteger(int bitpix) { return bitpix > 0; }

// The raw bytes of the rows of an uncompressed image, read some hundred kilobytes at a time
// (one read a row costs more than the conversion of its values); the rows are asked for in
// order, once or twice over.
class RawRows {
 public:
  RawRows(ByteSource& source, std::uint64_t start, std::size_t cols, int width)
      : source_(source),
        start_(start),
        rowBytes_(cols * width),
        width_(width),
        rowsAtOnce_(static_cast<int>(std::max<std::size_t>(1, (256u << 10) / rowBytes_))),
        buffer_(rowBytes_ * rowsAtOnce_) {}

  // The bytes of row `fileRow` (from 0); `values` is how many values of it the data hold.
  const unsigned char* Row(int fileRow, std::size_t& values) {
    if (first_ < 0 || fileRow < first_ || fileRow >= first_ + rowsAtOnce_) {
      first_ = fileRow;
      source_.Seek(start_ + static_cast<std::uint64_t>(fileRow) * rowBytes_);
      got_ = source_.Read(buffer_.data(), buffer_.size());
    }
    const std::size_t begin = static_cast<std::size_t>(fileRow - first_) * rowBytes_;
    values = begin < got_ ? std::min(rowBytes_, got_ - begin) / width_ : 0;
    return buffer_.data() + begin;
  }

 private:
  ByteSource& source_;
  std::uint64_t start_;
  std::size_t rowBytes_;
  std::size_t width_;
  int rowsAtOnce_;
  std::vector<unsigned char> buffer_;
  int first_ = -1;  // the first row in the buffer
  std::size_t got_ = 0;
};

// The two passes over rows of floating-point or 64-bit values: their spread, then the pixels
// of each row, which `readRow` decodes into `values` and gives the count of. Returns the rows
// the data fill completely; the map of values onto pixels goes into `param`.
template <typename Value, typename ReadRow, typename Target>
int SpreadRows(const ReadRow& readRow, const Value* values, int rows, std::size_t cols, const Target& target,
               const ReadChoices& choices, bool& rescaled, ParamType& param) {
  ValueSpread spread(static_cast<std::size_t>(rows) * cols);
  for (int done = 1; done <= rows; ++done) {
    spread.AddRow(values, readRow(done - 1));
    ReportRow(choices, done, 2 * rows);
  }
  rescaled = spread.Decide();
  param.ValueFactor = spread.Factor();
  param.ValueOffset = spread.Offset();
  int complete = 0;
  for (int done = 1; done <= rows; ++done) {
    const std::size_t got = readRow(done - 1);
    spread.PixelsOf(values, got, target(done - 1));
    if (got == cols) ++complete;
    ReportRow(choices, rows + done, 2 * rows);
  }
  return complete;
}

// The pixel rows of the chosen plane; the number of rows the data fill completely. Sets
// `rescaled` when the values were spread onto 0..65535, `decoderStopped` when the decoding
// of a compressed image was stopped at its time limit.
int ReadPixels(ByteSource& source, const FitsLayout& layout, bool upsideDown, FrameRead& frame,
               const ReadChoices& choices, bool& rescaled, bool& decoderStopped) {
  const int rows = frame.param.rows;
  const std::size_t cols = frame.param.cols;
  const PixelRule rule{layout.blankDef, layout.blank, layout.scaleDef, layout.bScale,
                       layout.bZero};
  const auto target = [&](int fileRow) {
    return frame.Row(upsideDown ? rows - fileRow : fileRow + 1);
  };
  const int width = std::abs(layout.bitpix) / 8;
  int complete = 0;

  std::optional<RawRows> raw;
  if (!layout.compressed)
    raw.emplace(source, layout.dataStart + static_cast<std::uint64_t>(layout.offset), cols, width);

  if (raw && (layout.bitpix == 8 || layout.bitpix == 16 || layout.bitpix == 32)) {
    const PixelConverter converter(width, rule);
    for (int done = 1; done <= rows; ++done) {
      // A file that ends early leaves the rest of the frame black.
      std::size_t values = 0;
      const unsigned char* bytes = raw->Row(done - 1, values);
      converter.Convert(bytes, values, target(done - 1));
      if (values == cols) ++complete;
      ReportRow(choices, done, rows);
    }
    return complete;
  }

  if (raw && layout.bitpix == -32 && !layout.scaleDef) {
    // Floats as they are need no doubles, which take twice the time to make and go through.
    std::vector<float> floats(cols);
    const auto readFloats = [&](int fileRow) {
      std::size_t got = 0;
      const unsigned char* bytes = raw->Row(fileRow, got);
      DecodeFloats(bytes, got, floats.data());
      return got;
    };
    return SpreadRows(readFloats, floats.data(), rows, cols, target, choices, rescaled, frame.param);
  }

  // Every other kind goes through doubles, a row at a time: the raw values of row `fileRow`
  // (from 0) and how many of them the data hold.
  std::vector<double> values(cols);
  std::function<std::size_t(int)> readRow;
  std::unique_ptr<CompressedFitsRows> compressed;
  if (raw) {
    readRow = [&](int fileRow) {
      std::size_t got = 0;
      const unsigned char* bytes = raw->Row(fileRow, got);
      DecodeValues(bytes, got, layout.bitpix, rule, values.data());
      return got;
    };
  } else {
    compressed = std::make_unique<CompressedFitsRows>(source, layout.hdu, static_cast<int>(cols),
                                                      rows, layout.planes);
    readRow = [&](int fileRow) -> std::size_t {
      const bool read = compressed->ReadRow(fileRow, layout.plane, values.data());
      decoderStopped = compressed->stopped();
      return read ? cols : 0;
    };
  }

  if (IsInteger(layout.bitpix) && layout.bitpix != 64) {
    // Compressed integers follow the rule of the same values stored plainly.
    for (int done = 1; done <= rows; ++done) {
      const std::size_t got = readRow(done - 1);
      Word* row = target(done - 1);
      for (std::size_t x = 0; x < got; ++x)
        row[x] = std::isnan(values[x]) ? 0 : rule(static_cast<std::int64_t>(values[x]));
      if (got == cols) ++complete;
      ReportRow(choices, done, rows);
    }
    return complete;
  }

  // Floating-point and 64-bit values.
  const auto readPhysical = [&](int fileRow) {
    const std::size_t got = readRow(fileRow);
    // Stored 64-bit integers were scaled as they were decoded.
    if (layout.scaleDef && !(raw && layout.bitpix == 64))
      for (std::size_t x = 0; x < got; ++x) values[x] = values[x] * layout.bScale + layout.bZero;
    return got;
  };
  return SpreadRows(readPhysical, values.data(), rows, cols, target, choices, rescaled, frame.param);
}

// Whether the data of an uncompressed image reach to the last byte of the chosen plane: one
// byte read at its end, where the pixels of a header-only read would cost all of them.
bool HoldsAllRows(ByteSource& source, const FitsLayout& layout, const ParamType& param) {
  if (layout.compressed) return false;
  const std::uint64_t bytes =
      std::uint64_t{param.cols} * param.rows * static_cast<std::uint64_t>(std::abs(layout.bitpix) / 8);
  if (bytes == 0) return true;
  unsigned char last = 0;
  source.Seek(layout.dataStart + static_cast<std::uint64_t>(layout.offset) + bytes - 1);
  return source.Read(&last, 1) == 1;
}

// 32-bit integers are cut at 65535.
void WarnIfTruncated(FrameRead& frame) {
  if (frame.param.Bits == 32) frame.warnings.push_back({FrameWarning::ValuesTruncated});
}

}  // namespace

FrameRead ReadFITS(const std::string& path, ByteSource& source, const ReaderDefaults& defaults,
                   const ReadChoices& choices) {
  FrameRead frame;
  FitsLayout layout;
  if (auto stop = ReadFitsHeader(path, source, defaults, choices, frame, layout))
    return std::move(*stop);
  if (choices.headerOnly && HoldsAllRows(source, layout, frame.param)) {
    WarnIfTruncated(frame);
    return frame;
  }
  if (!AllocateFrame(frame)) return frame;

  ReportRowsBegin(choices, kFITSLoadMessage, frame.rangeFromHeader);
  bool rescaled = false;
  bool decoderStopped = false;
  const int complete =
      ReadPixels(source, layout, defaults.upsideDown, frame, choices, rescaled, decoderStopped);
  WarnIfTruncated(frame);
  if (rescaled) frame.warnings.push_back({FrameWarning::ValuesRescaled});
  // A stopped decoder leaves every row black: that, not a short file, is what to tell.
  if (decoderStopped)
    frame.warnings.push_back({FrameWarning::DecoderStopped});
  else
    WarnIfRowsMissing(frame, complete);
  return frame;
}

}  // namespace qv
