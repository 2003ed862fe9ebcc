// A HeadlessScreen installed as the screen, the graphics driver registered for a mode, and
// helpers that read back what is shown. Every test leaves graphics and the extent as found, and
// fails when a check it queued on the screen never ran.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/graph_app.h"
#include "graphics/screen_extent.h"
#include "platform/graph/graph.h"
#include "platform/screen/headless_screen.h"
#include "support/screen_checks.h"

namespace qv::testing {

class GraphicsScreenTest : public ::testing::Test {
 protected:
  GraphicsScreenTest() : scope_(screen_) {
    EXPECT_TRUE(GraphAppInit(SVGA16, graph::kSvgaMode640x350));
  }
  ~GraphicsScreenTest() override {
    ExpectEveryCheckReached(screen_);
    GraphAppDone();
    SetDesktopHooks({});
    GraphExtent = savedExtent_;
  }

  // The colour index at (x, y) of the visible page.
  int At(int x, int y) const { return screen_.Pixel(screen_.visiblePage(), x, y); }
  std::vector<std::uint8_t> Page() const {
    const std::uint8_t* p = screen_.PagePixels(screen_.activePage());
    return {p, p + static_cast<std::size_t>(screen_.width()) * screen_.height()};
  }
  // Number of pixels of the visible page that are not 0.
  int LitCount() const {
    int lit = 0;
    for (int y = 0; y < screen_.height(); ++y)
      for (int x = 0; x < screen_.width(); ++x) lit += At(x, y) != 0;
    return lit;
  }

  HeadlessScreen screen_;
  ScreenScope scope_;
  ScreenExtent savedExtent_ = GraphExtent;
};

}  // namespace qv::testing
