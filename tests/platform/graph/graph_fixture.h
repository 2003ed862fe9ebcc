// A HeadlessScreen installed as the screen, with the graphics library started on it, and
// helpers that read back what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/screen/headless_screen.h"

namespace qv::testing {

using PixelSet = std::set<std::pair<int, int>>;

class GraphTest : public ::testing::Test {
 protected:
  GraphTest() : scope_(screen_) { EXPECT_EQ(graph::Init(graph::Driver::kSvga16, graph::kSvgaMode640x350), graph::Result::kOk); }
  ~GraphTest() override { graph::Close(); }

  // Every pixel of the active page whose colour is not 0.
  PixelSet Lit() const {
    PixelSet lit;
    const std::uint8_t* page = screen_.PagePixels(screen_.activePage());
    for (int y = 0; y < screen_.height(); ++y) {
      for (int x = 0; x < screen_.width(); ++x) {
        if (page[y * screen_.width() + x] != 0) lit.emplace(x, y);
      }
    }
    return lit;
  }
  std::vector<std::uint8_t> Page(int page) const {
    const std::uint8_t* p = screen_.PagePixels(page);
    return {p, p + static_cast<std::size_t>(screen_.width()) * screen_.height()};
  }

  HeadlessScreen screen_;
  ScreenScope scope_;
};

}  // namespace qv::testing
