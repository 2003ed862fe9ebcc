// Reading the pixels of a FITS image into the image model.
#include "images/readers/fits_image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "images/readers/fits_card.h"
#include "images/image_errors.h"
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

}  // namespace

FITSImageType::FITSImageType(float pxWide, float pxHigh, float focLen, bool upsideDown)
    : DefPxWide(pxWide / 1000.0f),
      DefPxHigh(pxHigh / 1000.0f),
      DefFocLen(focLen),
      UpsideDown(upsideDown) {}

void FITSImageType::LoadFromSource(const std::string& path, ByteSource& source, float lo,
                                   float hi) {
  BeginLoad();
  bool autoScale = true;
  if (!ReadHeader(path, source, autoScale)) return;
  if (!AllocateRows()) return;

  const bool scaling = autoScale && lo >= 0 && hi >= 0;
  ReaderProgress progress(kFITSLoadMessage, scaling);
  ReadPixels(source, progress);
  if (scaling) Scl(lo, hi, progress.Shown(), progress.Window(), 0.5f, progress.Message());
  Valid = true;
  SetBinning();
}

void FITSImageType::ReadPixels(ByteSource& source, ReaderProgress& progress) {
  const std::uint64_t headerEnd =
      (source.Position() + kFitsBlockLength - 1) / kFitsBlockLength * kFitsBlockLength;
  source.Seek(headerEnd + static_cast<std::uint64_t>(Offset));

  const PixelConverter converter(Param.Bits / 8, {BlankDef, Blank, ScaleDef, BScale, BZero});
  const int rows = Param.rows;
  std::vector<unsigned char> buffer(static_cast<std::size_t>(Param.cols) * converter.Width());
  for (int done = 1; done <= rows; ++done) {
    // A file that ends early leaves the rest of the frame black.
    const std::size_t values = source.Read(buffer.data(), buffer.size()) / converter.Width();
    converter.Convert(buffer.data(), values, Row(UpsideDown ? rows - done + 1 : done));
    progress.RowDone(done, rows);
  }
}

}  // namespace qv
