// The pixel rows of SBIG files: plain rows of little-endian 16-bit values, and the
// compressed rows in which each pixel is stored as a one-byte step from its left neighbour
// where the step fits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "images/image_param.h"

namespace qv {

// The byte that announces a pixel stored whole (as a 16-bit value) in a compressed row.
inline constexpr std::uint8_t kSbigEscape = 0x80;

// Decodes the `length` bytes of one compressed row into `cols` pixels. (A row whose stored
// length is exactly 2 x cols is plain, not compressed.) The first pixel is stored whole; each
// further pixel is either a signed step from the previous one (taken modulo 65536) or the escape
// byte followed by the pixel. Bytes that end before the row is complete leave the rest of
// the row as it was; bytes beyond the last pixel are ignored.
void DecodeSbigRow(const unsigned char* bytes, std::size_t length, Word* row, std::size_t cols);

}  // namespace qv
