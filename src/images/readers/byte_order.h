// 16- and 32-bit numbers stored in a file in Intel (little-endian) or Motorola
// (big-endian) order, taken from its bytes whatever the order of the host.
#pragma once

#include <cstdint>

#include "images/image_param.h"

namespace qv {

inline std::uint16_t Get16(const unsigned char* b, ByteOrderTypes order = Intel) {
  return order == Intel ? static_cast<std::uint16_t>(b[0] | b[1] << 8)
                        : static_cast<std::uint16_t>(b[0] << 8 | b[1]);
}

inline std::uint32_t Get32(const unsigned char* b, ByteOrderTypes order = Intel) {
  const std::uint32_t b0 = b[0], b1 = b[1], b2 = b[2], b3 = b[3];
  return order == Intel ? b0 | b1 << 8 | b2 << 16 | b3 << 24 : b0 << 24 | b1 << 16 | b2 << 8 | b3;
}

}  // namespace qv
