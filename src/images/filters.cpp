// The two noise filters of the image: a 3 x 3 mean and a 3 x 3 median, each replacing the
// pixels in place. The neighbourhood of a pixel is the 3 x 3 block around it as far as it
// lies inside the frame (9 pixels inside, 6 on an edge, 4 in a corner, 1 in a 1 x 1 frame).
// Row r - 1 is written back only after row r was computed, so every neighbourhood is taken
// from unfiltered pixels; two row buffers and three of sorted columns are the only working
// storage.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "images/filters.h"
#include "images/image_errors.h"
#include "core/progress_window.h"
#include "images/image_ui.h"
#include "core/memory_budget.h"

namespace qv {

namespace {

// The rows above, at and below the row being filtered; null outside the frame.
struct Neighbourhood {
  const Word* above;
  const Word* row;
  const Word* below;
};

// Gathers the neighbourhood of column c (0-based) in the order rows above, at, below and
// within each row left, centre, right; returns how many values it holds.
int Gather(const Neighbourhood& n, int c, int cols, Word* values) {
  int count = 0;
  const int first = std::max(c - 1, 0);
  const int last = std::min(c + 1, cols - 1);
  for (const Word* source : {n.above, n.row, n.below}) {
    if (source == nullptr) continue;
    for (int k = first; k <= last; ++k) values[count++] = source[k];
  }
  return count;
}

Word MeanAt(const Neighbourhood& n, int c, int cols) {
  Word values[9];
  const int count = Gather(n, c, cols, values);
  std::uint32_t sum = 0;
  for (int k = 0; k < count; ++k) sum += values[k];
  return static_cast<Word>(sum / static_cast<std::uint32_t>(count));
}

// The element at index (count - 1) div 2 of the sorted values: the median of 9, the third
// smallest of 6 and the second smallest of 4.
Word MedianAt(const Neighbourhood& n, int c, int cols) {
  Word values[9];
  const int count = Gather(n, c, cols, values);
  std::nth_element(values, values + (count - 1) / 2, values + count);
  return values[(count - 1) / 2];
}

inline Word MedianOfThree(Word a, Word b, Word c) {
  return std::max(std::min(a, b), std::min(std::max(a, b), c));
}

// Interior columns 1..cols-2 (0-based) of a row with both neighbours rows present; `scratch`
// holds room for three rows.
void MeanInterior(const Neighbourhood& n, int cols, Word* out, Word*) {
  for (int c = 1; c + 1 < cols; ++c) {
    const std::uint32_t sum = std::uint32_t{n.above[c - 1]} + n.above[c] + n.above[c + 1] +
                              n.row[c - 1] + n.row[c] + n.row[c + 1] + n.below[c - 1] + n.below[c] +
                              n.below[c + 1];
    out[c] = static_cast<Word>(sum / 9u);
  }
}

// Each column of three rows sorted into `low`, `middle` and `high`. The rows and the sorted
// columns do not overlap: said so, the compiler needs no run-time test before it takes many
// columns at a time.
inline void SortColumns(const Word* __restrict above, const Word* __restrict row,
                        const Word* __restrict below, int cols, Word* __restrict low,
                        Word* __restrict middle, Word* __restrict high) {
  for (int c = 0; c < cols; ++c) {
    const Word a = above[c], b = row[c], d = below[c];
    const Word ab = std::min(a, b), AB = std::max(a, b);
    low[c] = std::min(ab, d);
    high[c] = std::max(AB, d);
    middle[c] = std::max(ab, std::min(AB, d));
  }
}

// The medians of the blocks around columns 1..cols-2 from the sorted columns.
inline void MediansOfSortedColumns(const Word* __restrict low, const Word* __restrict middle,
                                   const Word* __restrict high, int cols, Word* __restrict out) {
  for (int c = 1; c + 1 < cols; ++c) {
    const Word largestLow = std::max(std::max(low[c - 1], low[c]), low[c + 1]);
    const Word smallestHigh = std::min(std::min(high[c - 1], high[c]), high[c + 1]);
    const Word middleMiddle = MedianOfThree(middle[c - 1], middle[c], middle[c + 1]);
    out[c] = MedianOfThree(largestLow, middleMiddle, smallestHigh);
  }
}

// The median of nine from the three columns of the block, each sorted: it is the median of
// the largest of the three smallest, the median of the three middles and the smallest of the
// three largest, a property of sorted columns (the tests compare it with a full sort). Each
// column is sorted once for the three blocks it belongs to, and both loops are the same few
// operations on every column, which the compiler runs on many columns at once; a copy for
// processors with AVX2 takes twice as many at a time.
__attribute__((target_clones("avx2", "default")))
void MedianInterior(const Neighbourhood& n, int cols, Word* out, Word* scratch) {
  Word* low = scratch;
  Word* middle = scratch + cols;
  Word* high = scratch + 2 * cols;
  SortColumns(n.above, n.row, n.below, cols, low, middle, high);
  MediansOfSortedColumns(low, middle, high, cols, out);
}

using Interior = void (*)(const Neighbourhood&, int, Word*, Word*);
using AtColumn = Word (*)(const Neighbourhood&, int, int);

// The frame both filters share: memory test, progress, row buffers, write-back.
void RunFilter(ImageType& image, Interior interior, AtColumn atColumn, const char* message,
               FilterTypes filter) {
  const int cols = image.Param.cols;
  const int rows = image.Param.rows;
  if (!image.Valid) return;  // a failed load may have left rows missing
  MemoryBudget budget;
  if (!budget.Take(5ull * cols * sizeof(Word))) {
    NotEnoughMemory();
    return;
  }
  std::vector<Word> current(cols);
  std::vector<Word> previous(cols);
  std::vector<Word> scratch(3 * static_cast<std::size_t>(cols));
  // On the graphics screen (a blink comparison filters each frame it loads) the window could
  // not be seen.
  std::optional<ProgressWindow> progress;
  if (!CurrentImageUi().GraphicsActive()) progress.emplace();
  for (int r = 1; r <= rows; ++r) {
    if (progress) progress->UpDate(static_cast<float>(r) / rows, message);
    const Neighbourhood n{image.Row(r - 1), image.Row(r), image.Row(r + 1)};
    if (n.above != nullptr && n.below != nullptr) {
      interior(n, cols, current.data(), scratch.data());
      current[0] = atColumn(n, 0, cols);
      if (cols > 1) current[cols - 1] = atColumn(n, cols - 1, cols);
    } else {
      for (int c = 0; c < cols; ++c) current[c] = atColumn(n, c, cols);
    }
    if (r > 1) std::copy(previous.begin(), previous.end(), image.Row(r - 1));
    std::swap(current, previous);
  }
  if (rows > 0) std::copy(previous.begin(), previous.end(), image.Row(rows));
  image.Param.Filters.Include(filter);
}

}  // namespace

void Smooth(ImageType& image) {
  RunFilter(image, MeanInterior, MeanAt, "Smoothing Image...", FSmooth);
}

void MedianFilter(ImageType& image) {
  RunFilter(image, MedianInterior, MedianAt, "Filtering Image...", FMedian);
}

}  // namespace qv
