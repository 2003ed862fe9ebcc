// The pixels of compressed (LZW, deflate, PackBits) and tiled TIFF images, decoded by
// libtiff. Only the decoding is libtiff's: the tags were read by the program's own rules,
// and the decoder refuses a file whose image libtiff sees differently.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "images/readers/byte_source.h"

namespace qv {

class TiffDecoder {
 public:
  // Reads the whole source and opens its first image; Ok() tells whether libtiff found a
  // grey image of one sample of `bits` bits and `cols` x `rows` pixels there.
  TiffDecoder(ByteSource& source, int cols, int rows, int bits);
  ~TiffDecoder();
  TiffDecoder(const TiffDecoder&) = delete;
  TiffDecoder& operator=(const TiffDecoder&) = delete;

  bool Ok() const { return tiff_ != nullptr; }
  // The samples of row `row` (from 0; rows come in order) in the host's byte order: cols
  // bytes or cols 16-bit values. False when the row cannot be decoded.
  bool ReadRow(int row, unsigned char* samples);

 private:
  // Tiled images: the tiles across the band of rows that holds `row`.
  bool ReadBand(int row);

  std::string bytes_;
  MemoryByteSource memory_{bytes_};  // libtiff's reads and seeks in bytes_
  void* tiff_ = nullptr;  // a TIFF*
  int cols_, rows_;
  std::size_t rowBytes_;
  bool tiled_ = false;
  std::uint32_t tileWidth_ = 0, tileLength_ = 0;
  std::vector<unsigned char> band_;  // tileLength_ rows of the image, from bandStart_
  int bandStart_ = -1;
  std::vector<unsigned char> tile_;

  friend struct TiffDecoderIo;
};

}  // namespace qv
