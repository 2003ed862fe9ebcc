/*
 * Copies the whole source into memory, opens it with libtiff through client procedures that read
 * that copy, and keeps the handle only when libtiff's width, length, bits and one sample per pixel
 * match what the caller expects. ReadRow then returns one row: striped images decode scanlines
 * directly, while tiled images first decode the band of tiles that holds the row into band_ and
 * copy the row out of it.
 */
#include "images/readers/tiff_decoder.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>

namespace qv {

// The decoder's bytes as the file libtiff reads through its client procedures.
struct TiffDecoderIo {
  // The handle is the `this` given to TIFFClientOpen, so every procedure reaches the decoder's
  // memory copy.
  static TiffDecoder& Of(thandle_t handle) { return *static_cast<TiffDecoder*>(handle); }

  static tmsize_t Read(thandle_t handle, void* buffer, tmsize_t size) {
    if (size <= 0) return 0;
    return static_cast<tmsize_t>(Of(handle).memory_.Read(buffer, static_cast<std::size_t>(size)));
  }
  static tmsize_t Write(thandle_t, void*, tmsize_t) { return 0; }
  // The base is 0 for SEEK_SET, the current position for SEEK_CUR and the byte count for SEEK_END;
  // with 1000 bytes, SEEK_END and offset 0 seeks to 1000.
  static toff_t Seek(thandle_t handle, toff_t offset, int whence) {
    TiffDecoder& d = Of(handle);
    const std::uint64_t base =
        whence == SEEK_CUR ? d.memory_.Position() : whence == SEEK_END ? d.bytes_.size() : 0;
    d.memory_.Seek(base + offset);
    return d.memory_.Position();
  }
  static int Close(thandle_t) { return 0; }
  static toff_t Size(thandle_t handle) { return Of(handle).bytes_.size(); }
  static int Map(thandle_t, void**, toff_t*) { return 0; }
  static void Unmap(thandle_t, void*, toff_t) {}
};

namespace {

TIFF* Tiff(void* tiff) { return static_cast<TIFF*>(tiff); }

}  // namespace

TiffDecoder::TiffDecoder(ByteSource& source, int cols, int rows, int bits)
    : bytes_(ReadAll(source)),
      cols_(cols),
      rows_(rows),
      rowBytes_(static_cast<std::size_t>(cols) * static_cast<std::size_t>(bits / 8)) {
  // The reader reports its own messages; libtiff's would go to the terminal.
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  // "m": no memory mapping, the bytes are read through the procedures above.
  TIFF* tiff = TIFFClientOpen("image.tif", "rm", this, TiffDecoderIo::Read, TiffDecoderIo::Write,
                              TiffDecoderIo::Seek, TiffDecoderIo::Close, TiffDecoderIo::Size,
                              TiffDecoderIo::Map, TiffDecoderIo::Unmap);
  if (tiff == nullptr) return;
  std::uint32_t width = 0, length = 0;
  std::uint16_t bitsPerSample = 0, samples = 0;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &length);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
  tiled_ = TIFFIsTiled(tiff) != 0;
  // Any disagreement with the tags the program read itself closes the file, and Ok() stays false.
  bool fits = width == static_cast<std::uint32_t>(cols) &&
              length == static_cast<std::uint32_t>(rows) && bitsPerSample == bits && samples == 1;
  if (fits && tiled_) {
    TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth_);
    TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileLength_);
    const tmsize_t tileBytes = TIFFTileSize(tiff);
    // A tile must hold exactly width x length samples: 256 x 256 tiles of 16 bits must be 131072
    // bytes, or the copies in ReadBand would take the wrong bytes.
    fits = tileWidth_ > 0 && tileLength_ > 0 && tileBytes > 0 &&
           static_cast<std::uint64_t>(tileBytes) ==
               std::uint64_t{tileWidth_} * tileLength_ * static_cast<std::uint64_t>(bits / 8);
    if (fits) {
      tile_.resize(static_cast<std::size_t>(tileBytes));
      band_.resize(rowBytes_ * tileLength_);
    }
  } else if (fits) {
    // ReadRow lets libtiff write a whole scanline into the caller's buffer, which holds only
    // rowBytes_ bytes.
    fits = static_cast<std::size_t>(TIFFScanlineSize(tiff)) == rowBytes_;
  }
  if (!fits) {
    TIFFClose(tiff);
    return;
  }
  tiff_ = tiff;
}

TiffDecoder::~TiffDecoder() {
  if (tiff_ != nullptr) TIFFClose(Tiff(tiff_));
}

bool TiffDecoder::ReadBand(int row) {
  // The first row of the tile band: with tiles 64 rows long, row 130 starts at 128. Rows of the
  // same band reuse the decoded band.
  const int start = row / static_cast<int>(tileLength_) * static_cast<int>(tileLength_);
  if (start == bandStart_) return true;
  // Cleared first so that a failed tile leaves no half-filled band marked as decoded.
  bandStart_ = -1;
  const std::size_t sampleBytes = rowBytes_ / static_cast<std::size_t>(cols_);
  const std::size_t tileRowBytes = tileWidth_ * sampleBytes;
  // The last band may be short: with 165 rows and tiles 64 long, the band from 128 has 37 rows.
  const int bandRows = std::min<int>(static_cast<int>(tileLength_), rows_ - start);
  for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cols_); x += tileWidth_) {
    if (TIFFReadTile(Tiff(tiff_), tile_.data(), x, static_cast<std::uint32_t>(start), 0, 0) < 0)
      return false;
    // The tile's columns that lie inside the image.
    const std::size_t bytes = std::min<std::size_t>(tileWidth_, cols_ - x) * sampleBytes;
    for (int r = 0; r < bandRows; ++r)
      std::memcpy(band_.data() + r * rowBytes_ + x * sampleBytes, tile_.data() + r * tileRowBytes,
                  bytes);
  }
  bandStart_ = start;
  return true;
}

bool TiffDecoder::ReadRow(int row, unsigned char* samples) {
  if (tiff_ == nullptr || row < 0 || row >= rows_) return false;
  // TIFFReadScanline returns 1 on success.
  if (!tiled_) return TIFFReadScanline(Tiff(tiff_), samples, static_cast<std::uint32_t>(row), 0) == 1;
  if (!ReadBand(row)) return false;
  std::memcpy(samples, band_.data() + static_cast<std::size_t>(row - bandStart_) * rowBytes_,
              rowBytes_);
  return true;
}

}  // namespace qv
