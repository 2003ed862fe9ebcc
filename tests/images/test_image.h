// An image whose pixels a test sets, as if a reader had loaded them.
#pragma once

#include <vector>

#include "images/image.h"

namespace qv::testing {

class TestImage : public ImageType {
 public:
  TestImage(int cols, int rows, Word fill = 0) {
    Param.cols = static_cast<Word>(cols);
    Param.rows = static_cast<Word>(rows);
    Valid = AllocatePixelRows(PImage, cols, rows);
    for (int y = 1; y <= rows; ++y)
      for (int x = 1; x <= cols; ++x) Set(x, y, fill);
  }
  void Set(int x, int y, Word value) { Row(y)[x - 1] = value; }
  std::vector<Word> Pixels() const {
    std::vector<Word> values;
    for (int y = 1; y <= Param.rows; ++y)
      for (int x = 1; x <= Param.cols; ++x) values.push_back(GetPixel(x, y));
    return values;
  }
};

}  // namespace qv::testing
