// The k-d tree of the groups' codes, kept implicit in the order of the groups: the median of
// each range, by the code ratio of its depth, sits in the range's middle. No pointers are
// stored, the tree costs no byte beyond the groups, and a look-up reads a few pages of the
// mapped file.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "blind/blind_index_format.h"

namespace qv {

// Orders `quads` as the tree.
void OrderAsCodeTree(std::vector<IndexQuad>& quads);

// Calls `found` with the number of every group in the tree stored at `quads` (`count` groups
// of kBlindQuadBytes) whose code ratios all lie within `tolerance` of those of `code`.
void FindNearCodes(const char* quads, std::uint64_t count, const QuadCode& code, double tolerance,
                   const std::function<void(std::uint64_t)>& found);

}  // namespace qv
