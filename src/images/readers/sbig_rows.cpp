/*
 * Decodes one compressed SBIG row: a plain 16-bit first pixel, then per pixel a signed byte added
 * to the previous one, or the escape byte and a full 16-bit value.
 */
#include "images/readers/sbig_rows.h"

#include "images/readers/byte_order.h"

namespace qv {

void DecodeSbigRow(const unsigned char* bytes, std::size_t length, Word* row, std::size_t cols) {
  if (cols == 0 || length < 2) return;
  Word pixel = Get16(bytes);
  row[0] = pixel;
  std::size_t at = 2;
  for (std::size_t x = 1; x < cols && at < length; ++x) {
    if (bytes[at] == kSbigEscape) {
      if (at + 3 > length) return;
      pixel = Get16(bytes + at + 1);
      at += 3;
    } else {
      // The byte counts as a signed step, so 0xFE after 1000 gives 998.
      pixel = static_cast<Word>(pixel + static_cast<std::int8_t>(bytes[at]));
      at += 1;
    }
    row[x] = pixel;
  }
}

}  // namespace qv
