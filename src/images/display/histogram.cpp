/*
 * Fills the histogram counters one row at a time, after a memory check.
 */
#include "images/display/histogram.h"

#include <new>

#include "images/image.h"
#include "images/image_errors.h"
#include "core/memory_budget.h"

namespace qv {

bool HistoType::Init() {
  MemoryBudget budget;
  if (!budget.Take(kBytes)) {
    NotEnoughMemory();
    return false;
  }
  // Two zeroed halves, one for even and one for odd columns; Get adds them together.
  counts_.assign(2 * kBins, 0);
  return true;
}

void HistoType::AddRow(const ImageType& image, int y) {
  const Word* row = image.Row(y);
  if (row == nullptr) return;
  const int cols = image.Param.cols;
  std::int32_t* even = counts_.data();
  std::int32_t* odd = even + kBins;
  int x = 0;
  for (; x + 1 < cols; x += 2) {
    ++even[row[x]];
    ++odd[row[x + 1]];
  }
  // With an odd column count, the last pixel goes into the even half.
  if (x < cols) ++even[row[x]];
}

}  // namespace qv
