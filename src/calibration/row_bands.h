// Work on a frame's rows shared out among threads in bands of neighbouring rows.
#pragma once

#include <algorithm>
#include <functional>

#include "core/index_worker.h"

namespace qv {

// Calls `work(y0, y1)` for bands of rows y0..y1 (1-based, inclusive) that cover 1..rows, on
// up to `threads` threads at once.
inline void ForEachRowBand(int rows, int threads, const std::function<void(int, int)>& work) {
  const int parts = std::clamp(threads, 1, std::max(1, rows));
  ForEachIndex(static_cast<std::size_t>(parts), parts, [&](std::size_t part) {
    const int p = static_cast<int>(part);
    const int y0 = 1 + rows * p / parts, y1 = rows * (p + 1) / parts;
    if (y0 <= y1) work(y0, y1);
  });
}

}  // namespace qv
