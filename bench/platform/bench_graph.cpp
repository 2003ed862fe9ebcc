// Budgets of the graphics screen (each below 20 ms on the development machine):
//   - filling a 1280 x 1024 page pixel by pixel through PutPixel, as the image display does;
//   - presenting that page: in a real window when a display is there (SdlScreen, e.g. under
//     Xvfb), and always the conversion of the page to RGB that every presentation starts with.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/graph/graph.h"
#include "platform/screen/headless_screen.h"
#include "platform/screen/picture.h"
#include "platform/screen/sdl_screen.h"

namespace {

using namespace qv;

void FillPage() {
  const int maxX = graph::MaxX();
  const int maxY = graph::MaxY();
  for (int y = 0; y <= maxY; ++y) {
    for (int x = 0; x <= maxX; ++x) graph::PutPixel(x, y, (x + y) & 15);
  }
}

void BM_FillPagePixelByPixel1280x1024(benchmark::State& state) {
  HeadlessScreen screen;
  ScreenScope scope(screen);
  graph::Init(graph::Driver::kSvga16, graph::kSvgaMode1280x1024);
  for (auto _ : state) {
    FillPage();
    benchmark::DoNotOptimize(screen.PagePixels(0));
  }
  graph::Close();
}
BENCHMARK(BM_FillPagePixelByPixel1280x1024)->Unit(benchmark::kMillisecond);

void BM_ConvertPageToRgb1280x1024(benchmark::State& state) {
  HeadlessScreen screen;
  ScreenScope scope(screen);
  graph::Init(graph::Driver::kSvga16, graph::kSvgaMode1280x1024);
  FillPage();
  Picture picture;
  for (auto _ : state) {
    RenderPicture(screen, false, picture);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
  graph::Close();
}
BENCHMARK(BM_ConvertPageToRgb1280x1024)->Unit(benchmark::kMillisecond);

// A window compares this fingerprint before it presents again while the program only polls.
void BM_FingerprintPage1280x1024(benchmark::State& state) {
  HeadlessScreen screen;
  ScreenScope scope(screen);
  graph::Init(graph::Driver::kSvga16, graph::kSvgaMode1280x1024);
  FillPage();
  for (auto _ : state) benchmark::DoNotOptimize(PictureFingerprint(screen, false));
  graph::Close();
}
BENCHMARK(BM_FingerprintPage1280x1024)->Unit(benchmark::kMillisecond);

void BM_PresentInWindow1280x1024(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display: run under xvfb-run for the window figure");
    return;
  }
  std::string error;
  auto screen = SdlScreen::Open("bench_graph", error);
  if (!screen) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  ScreenScope scope(*screen);
  graph::Init(graph::Driver::kSvga16, graph::kSvgaMode1280x1024);
  FillPage();
  for (auto _ : state) screen->Present();
  graph::Close();
}
BENCHMARK(BM_PresentInWindow1280x1024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
