// Saving a screen rectangle and putting it back.
#include <algorithm>

#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"

namespace qv::graph {

namespace {
constexpr std::size_t kSavedAreaHeader = 2 * sizeof(int);  // width and height
}

// One byte per pixel after the header, and the corners may come in either order, so ImageSize(0,
// 0, 9, 4) is 2 * sizeof(int) + 50.
std::size_t ImageSize(int x1, int y1, int x2, int y2) {
  const std::size_t w = static_cast<std::size_t>(std::abs(x2 - x1)) + 1;
  const std::size_t h = static_cast<std::size_t>(std::abs(y2 - y1)) + 1;
  return kSavedAreaHeader + w * h;
}

SavedArea GetImage(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  SavedArea area;
  area.width = x2 - x1 + 1;
  area.height = y2 - y1 + 1;
  area.pixels.reserve(static_cast<std::size_t>(area.width) * area.height);
  for (int y = y1; y <= y2; ++y) {
    // Coordinates are viewport-relative as in GetPixel, which gives 0 outside the screen, so the
    // area always holds width x height bytes.
    for (int x = x1; x <= x2; ++x) area.pixels.push_back(static_cast<std::uint8_t>(GetPixel(x, y)));
  }
  return area;
}

void PutImage(int x, int y, const SavedArea& area) {
  const internal::Target t = internal::CurrentTarget();
  for (int row = 0; row < area.height; ++row) {
    for (int column = 0; column < area.width; ++column) {
      // Pixels are read row-major, as GetImage stored them; `pixels` must hold at least width x
      // height bytes.
      t.Put(x + column, y + row, area.pixels[static_cast<std::size_t>(row) * area.width + column]);
    }
  }
}

}  // namespace qv::graph
