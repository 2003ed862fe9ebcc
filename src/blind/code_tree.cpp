/*
 * Builds and searches the implicit k-d tree of group codes. Order puts each range's median, by the
 * code ratio of its depth, at the range's middle. Visit reads the stored bytes by the same
 * midpoint rule, first + (last - first) / 2, and the same depth-to-ratio cycle, so the two must
 * change together or searches will miss groups.
 */
#include "blind/code_tree.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Ranges of zero or one group end the recursion, and the middle group belongs to neither half,
// just as Visit skips it when it steps to either side.
void Order(std::vector<IndexQuad>::iterator first, std::vector<IndexQuad>::iterator last, int depth) {
  if (last - first <= 1) return;
  const int k = depth % kQuadCodeSize;
  const auto middle = first + (last - first) / 2;
  std::nth_element(first, middle, last,
                   [k](const IndexQuad& l, const IndexQuad& r) { return l.code[k] < r.code[k]; });
  Order(first, middle, depth + 1);
  Order(middle + 1, last, depth + 1);
}

struct Search {
  const char* quads;
  std::array<int, kQuadCodeSize> low, high;  // the box, in code units
  const std::function<void(std::uint64_t)>& found;

  // Only a box that straddles the split recurses; otherwise the loop narrows to one side, so the
  // recursion stays near the tree's height. The comparisons with the split include equality
  // because nth_element may leave groups equal to the median on both sides.
  void Visit(std::uint64_t first, std::uint64_t last, int depth) const {
    while (first < last) {
      const std::uint64_t middle = first + (last - first) / 2;
      const char* bytes = quads + middle * kBlindQuadBytes;
      bool inside = true;
      for (int k = 0; k < kQuadCodeSize && inside; ++k) {
        const int value = StoredCodeRatio(bytes, k);
        inside = value >= low[k] && value <= high[k];
      }
      if (inside) found(middle);
      const int k = depth % kQuadCodeSize;
      const int split = StoredCodeRatio(bytes, k);
      const bool left = low[k] <= split, right = high[k] >= split;
      ++depth;
      if (left && right) {
        Visit(first, middle, depth);
        first = middle + 1;
      } else if (left) {
        last = middle;
      } else if (right) {
        first = middle + 1;
      } else {
        return;
      }
    }
  }
};

}  // namespace

void OrderAsCodeTree(std::vector<IndexQuad>& quads) { Order(quads.begin(), quads.end(), 0); }

void FindNearCodes(const char* quads, std::uint64_t count, const QuadCode& code, double tolerance,
                   const std::function<void(std::uint64_t)>& found) {
  Search search{quads, {}, {}, found};
  for (int k = 0; k < kQuadCodeSize; ++k) {
    // Floor and ceil widen the box outward to whole code units, so rounding never drops a stored
    // code that lies within the tolerance.
    search.low[k] = static_cast<int>(std::floor((code[k] - tolerance) / kCodeUnit));
    search.high[k] = static_cast<int>(std::ceil((code[k] + tolerance) / kCodeUnit));
  }
  search.Visit(0, count, 0);
}

}  // namespace qv
