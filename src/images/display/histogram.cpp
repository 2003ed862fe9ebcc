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
  counts_.assign(kBins, 0);
  return true;
}

void HistoType::AddRow(const ImageType& image, int y) {
  const Word* row = image.Row(y);
  if (row == nullptr) return;
  for (int x = 0; x < image.Param.cols; ++x) ++counts_[row[x]];
}

}  // namespace qv
