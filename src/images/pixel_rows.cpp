/*
 * Allocates a frame as separate zero-filled rows, each checked against the memory budget before it
 * is made.
 */
#include "images/pixel_rows.h"

#include <new>

#include "core/memory_budget.h"

namespace qv {

bool AllocatePixelRows(PixelRows& pixels, int cols, int rows) {
  pixels.clear();
  const std::size_t width = cols;
  const std::uint64_t rowBytes = width * sizeof(Word);
  MemoryBudget budget;
  pixels.reserve(rows);
  for (int y = 1; y <= rows; ++y) {
    std::unique_ptr<Word[]> row;
    if (budget.Take(rowBytes)) row.reset(new (std::nothrow) Word[width]());
    if (!row) {
      // Clearing frees the rows made so far, so a failure leaves none.
      pixels.clear();
      return false;
    }
    pixels.push_back(std::move(row));
  }
  return true;
}

}  // namespace qv
