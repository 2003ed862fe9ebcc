// Reading the pixels of a FITS image into the image model.
#include "images/fits_image.h"

#include <vector>

#include "images/fits_card.h"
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

}  // namespace

FITSImageType::FITSImageType(float pxWide, float pxHigh, float focLen, bool upsideDown)
    : DefPxWide(pxWide / 1000.0f),
      DefPxHigh(pxHigh / 1000.0f),
      DefFocLen(focLen),
      UpsideDown(upsideDown) {}

void FITSImageType::LoadAndScale(const std::string& path, float lo, float hi) {
  FileByteSource file(path);
  if (!file.IsOpen()) {
    BeginLoad();
    ShowImageError(path, OpenErr);
    return;
  }
  LoadFromSource(path, file, lo, hi);
}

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

  const PixelRule rule{BlankDef, Blank, ScaleDef, BScale, BZero};
  const int bytesPerValue = Param.Bits / 8;
  const int cols = Param.cols;
  const int rows = Param.rows;

  // 8- and 16-bit values go through a table of every raw value, which keeps the rule out of
  // the inner loop. Index: the raw bits as an unsigned number.
  std::vector<Word> table;
  if (bytesPerValue == 1) {
    table.resize(256);
    for (int raw = 0; raw < 256; ++raw) table[raw] = rule(raw);
  } else if (bytesPerValue == 2) {
    table.resize(65536);
    for (int bits = 0; bits < 65536; ++bits) table[bits] = rule(static_cast<std::int16_t>(bits));
  }

  std::vector<unsigned char> buffer(static_cast<std::size_t>(cols) * bytesPerValue);
  for (int done = 1; done <= rows; ++done) {
    Word* row = Row(UpsideDown ? rows - done + 1 : done);
    // A file that ends early leaves the rest of the frame black.
    const std::size_t values = source.Read(buffer.data(), buffer.size()) / bytesPerValue;
    const unsigned char* b = buffer.data();
    switch (bytesPerValue) {
      case 1:
        for (std::size_t x = 0; x < values; ++x) row[x] = table[b[x]];
        break;
      case 2:
        for (std::size_t x = 0; x < values; ++x) row[x] = table[b[2 * x] << 8 | b[2 * x + 1]];
        break;
      default:
        for (std::size_t x = 0; x < values; ++x) {
          const std::uint32_t bits = std::uint32_t{b[4 * x]} << 24 | std::uint32_t{b[4 * x + 1]} << 16 |
                                     std::uint32_t{b[4 * x + 2]} << 8 | b[4 * x + 3];
          row[x] = rule(static_cast<std::int32_t>(bits));
        }
        break;
    }
    progress.RowDone(done, rows);
  }
}

}  // namespace qv
