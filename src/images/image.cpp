/*
 * Sets up an empty 16-bit grey frame and reads 1-based pixels, giving 0 outside it or in
 * unallocated rows.
 */
#include "images/image.h"

namespace qv {

ImageType::ImageType() : Palette(GreyPalette()) {
  Param.cols = 0;
  Param.rows = 0;
  Param.Bits = 16;
  Param.Filters.Clear();
}

Word ImageType::GetPixel(int x, int y) const {
  if (x < 1 || y < 1 || x > Param.cols || y > Param.rows) return 0;
  const Word* row = Row(y);
  return row != nullptr ? row[x - 1] : 0;
}

}  // namespace qv
