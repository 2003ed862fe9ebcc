// Speed of the filters and of loading a frame, on the largest frames a camera gives:
//   Smooth and MedianFilter on 2048 x 2048 pixels (budget of the median: 30 ns a pixel), and
//   the median beside OpenCV's medianBlur on the same frame, both on one core (budget: at
//   most 1.5 times OpenCV's time; BM_MedianFilter_RatioToOpenCV gives the ratio);
//   loading and scaling a 2048 x 2048 16-bit FITS file, beside cfitsio reading the same
//   file and scaling it the same way (budget: at most 1.2 times cfitsio's time);
//   loading and scaling a frame of today's large sensors, 6248 x 4176 pixels, as 16-bit
//   integers and as 32-bit floating-point values spread onto 16 bits (budget: 150 ms each);
//   drawing a 2048 x 2048 frame binned by 2 on the 1280 x 1024 screen (budget: 20 ms).
#include <benchmark/benchmark.h>
#include <fitsio.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <climits>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/graph_app.h"
#include "images/camera_images.h"
#include "images/display/image_display.h"
#include "images/filters.h"
#include "images/image.h"
#include "platform/graph/graph.h"
#include "platform/screen/headless_screen.h"

namespace {

constexpr int kSide = 2048;
constexpr double kPixels = static_cast<double>(kSide) * kSide;

// A frame with a sky background, noise and a few stars, as a CCD delivers it.
std::vector<unsigned short> SkyFrame() {
  std::vector<unsigned short> pixels(static_cast<std::size_t>(kSide) * kSide);
  std::mt19937 random(42);
  std::normal_distribution<double> noise(1200.0, 40.0);
  for (auto& p : pixels) p = static_cast<unsigned short>(noise(random));
  std::uniform_int_distribution<int> position(0, kSide * kSide - 1);
  for (int star = 0; star < 2000; ++star) pixels[position(random)] = 60000;
  return pixels;
}

class FrameImage : public qv::ImageType {
 public:
  FrameImage() {
    Param.cols = kSide;
    Param.rows = kSide;
    Valid = qv::AllocatePixelRows(PImage, kSide, kSide);
    const std::vector<unsigned short> sky = SkyFrame();
    for (int y = 1; y <= kSide; ++y)
      std::copy_n(sky.begin() + static_cast<std::ptrdiff_t>(y - 1) * kSide, kSide, Row(y));
  }
};

// The program's FITS reader with the optics of the settings: 9 micrometre pixels, 1000 mm.
qv::FrameReader FitsReader() {
  const qv::CameraFormat& format = qv::FormatOf(qv::FITSCCD);
  return {[&format](const std::string& path, const qv::ReadChoices& choices) {
            return format.readFile(path, {0.009f, 0.009f, 1000.0f, false}, choices);
          }};
}

// Pixels per second; 1e9 / this is the time of one pixel in ns.
void PerPixel(benchmark::State& state) {
  state.counters["pixels"] =
      benchmark::Counter(kPixels, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Smooth(benchmark::State& state) {
  FrameImage image;
  for (auto _ : state) qv::Smooth(image);
  PerPixel(state);
}
BENCHMARK(BM_Smooth)->Unit(benchmark::kMillisecond);

void BM_MedianFilter(benchmark::State& state) {
  FrameImage image;
  for (auto _ : state) qv::MedianFilter(image);
  PerPixel(state);
}
BENCHMARK(BM_MedianFilter)->Unit(benchmark::kMillisecond);

// OpenCV's 3 x 3 median of the same frame, on one core as the program's filter runs. The
// program filters in place; OpenCV writes a second matrix, as it must for a median.
class OpenCvFrame {
 public:
  OpenCvFrame() : source_(kSide, kSide, CV_16UC1), result_(kSide, kSide, CV_16UC1) {
    const std::vector<unsigned short> sky = SkyFrame();
    std::copy(sky.begin(), sky.end(), source_.ptr<unsigned short>());
    cv::setNumThreads(1);
  }
  void Filter() { cv::medianBlur(source_, result_, 3); }
  const cv::Mat& Result() const { return result_; }

 private:
  cv::Mat source_;
  cv::Mat result_;
};

void BM_MedianFilter_OpenCV(benchmark::State& state) {
  OpenCvFrame frame;
  for (auto _ : state) {
    frame.Filter();
    benchmark::DoNotOptimize(frame.Result().data);
  }
  PerPixel(state);
}
BENCHMARK(BM_MedianFilter_OpenCV)->Unit(benchmark::kMillisecond);

// The processor time of the calling thread (s): both filters run on it, and a machine busy
// with other work lengthens neither.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Both filters taken in turn on the same frame: the time of the program's and its ratio to
// OpenCV's ("ratio", budget 1.5), in processor time of the thread.
void BM_MedianFilter_RatioToOpenCV(benchmark::State& state) {
  FrameImage image;
  OpenCvFrame frame;
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    qv::MedianFilter(image);
    const double t1 = ThreadSeconds();
    frame.Filter();
    const double t2 = ThreadSeconds();
    benchmark::DoNotOptimize(frame.Result().data);
    ours += t1 - t0;
    theirs += t2 - t1;
    state.SetIterationTime(t1 - t0);
  }
  state.counters["ratio"] = ours / theirs;
  state.counters["ns_per_pixel"] = 1e9 * ours / (kPixels * static_cast<double>(state.iterations()));
  state.counters["opencv_ns_per_pixel"] =
      1e9 * theirs / (kPixels * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_MedianFilter_RatioToOpenCV)->UseManualTime()->Unit(benchmark::kMillisecond);

// The benchmark file, written once by cfitsio as unsigned data (BZERO 32768).
const std::string& FitsPath() {
  static const std::string path = [] {
    const std::string file =
        (std::filesystem::temp_directory_path() / "quelvara-bench-2048.fits").string();
    std::vector<unsigned short> pixels = SkyFrame();
    fitsfile* fits = nullptr;
    int status = 0;
    long axes[2] = {kSide, kSide};
    fits_create_file(&fits, ("!" + file).c_str(), &status);
    fits_create_img(fits, USHORT_IMG, 2, axes, &status);
    fits_write_img(fits, TUSHORT, 1, static_cast<LONGLONG>(pixels.size()), pixels.data(), &status);
    fits_close_file(fits, &status);
    if (status != 0) throw std::runtime_error("cfitsio could not write the benchmark file");
    return file;
  }();
  return path;
}

void BM_LoadAndScaleFits_Quelvara(benchmark::State& state) {
  qv::ImageType image;
  const qv::FrameReader reader = FitsReader();
  for (auto _ : state) {
    qv::LoadFrame(image, reader, FitsPath(), 25.0f, 1.0f);
    if (!image.Valid) state.SkipWithError("not loaded");
    benchmark::DoNotOptimize(image.Param.Bkground);
  }
  PerPixel(state);
}
BENCHMARK(BM_LoadAndScaleFits_Quelvara)->Unit(benchmark::kMillisecond);

// cfitsio reads the same file into one block of unsigned values, then the same histogram
// and percentile search chooses background and range.
void BM_LoadAndScaleFits_Cfitsio(benchmark::State& state) {
  std::vector<unsigned short> pixels(static_cast<std::size_t>(kSide) * kSide);
  std::vector<std::int32_t> histogram(65536);
  for (auto _ : state) {
    fitsfile* fits = nullptr;
    int status = 0;
    int anyNull = 0;
    fits_open_file(&fits, FitsPath().c_str(), READONLY, &status);
    fits_read_img(fits, TUSHORT, 1, static_cast<LONGLONG>(pixels.size()), nullptr, pixels.data(),
                  &anyNull, &status);
    fits_close_file(fits, &status);
    if (status != 0) state.SkipWithError("cfitsio failed");
    std::fill(histogram.begin(), histogram.end(), 0);
    for (unsigned short p : pixels) ++histogram[p];
    const double low = 0.25 * kPixels, high = 0.01 * kPixels;
    int i = 0;
    double sum = histogram[0];
    while (i < 65533 && sum < low) sum += histogram[++i];
    int j = 65535;
    sum = histogram[65535];
    while (j > 1 && sum < high) sum += histogram[--j];
    benchmark::DoNotOptimize(i);
    benchmark::DoNotOptimize(j);
  }
  PerPixel(state);
}
BENCHMARK(BM_LoadAndScaleFits_Cfitsio)->Unit(benchmark::kMillisecond);

// A 6248 x 4176 frame (a 26-megapixel sensor) written once by cfitsio as unsigned 16-bit
// data or as 32-bit floating-point values of a stacked frame (beyond 65535, so spread).
const std::string& LargeFitsPath(int bitpix) {
  constexpr long kCols = 6248, kRows = 4176;
  static std::string paths[2];
  std::string& path = paths[bitpix < 0 ? 1 : 0];
  if (path.empty()) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("quelvara-bench-6248-" + std::to_string(bitpix < 0 ? 32 : 16) +
                               ".fits"))
                                 .string();
    std::vector<float> values(static_cast<std::size_t>(kCols) * kRows);
    std::mt19937 random(42);
    std::normal_distribution<float> noise(1200.0f, 40.0f);
    for (auto& v : values) v = noise(random);
    std::uniform_int_distribution<std::size_t> position(0, values.size() - 1);
    for (int star = 0; star < 5000; ++star) values[position(random)] = bitpix < 0 ? 250000.5f : 60000;
    fitsfile* fits = nullptr;
    int status = 0;
    long axes[2] = {kCols, kRows};
    fits_create_file(&fits, ("!" + file).c_str(), &status);
    fits_create_img(fits, bitpix < 0 ? FLOAT_IMG : USHORT_IMG, 2, axes, &status);
    fits_write_img(fits, TFLOAT, 1, static_cast<LONGLONG>(values.size()), values.data(), &status);
    fits_close_file(fits, &status);
    if (status != 0) throw std::runtime_error("cfitsio could not write the benchmark file");
    path = file;
  }
  return path;
}

void BM_LoadAndScaleLargeFits(benchmark::State& state) {
  const std::string& path = LargeFitsPath(static_cast<int>(state.range(0)));
  qv::ImageType image;
  const qv::FrameReader reader = FitsReader();
  for (auto _ : state) {
    qv::LoadFrame(image, reader, path, 25.0f, 1.0f);
    if (!image.Valid) state.SkipWithError("not loaded");
    benchmark::DoNotOptimize(image.Param.Bkground);
  }
}
BENCHMARK(BM_LoadAndScaleLargeFits)->Arg(16)->Arg(-32)->Unit(benchmark::kMillisecond);

// The whole frame, binned by 2, fills 1024 x 1024 pixels of the largest screen; the keyboard
// is polled after every row as always.
void BM_DisplayBinned2048On1280x1024(benchmark::State& state) {
  qv::HeadlessScreen screen;
  screen.SetIdlePollLimit(LONG_MAX);  // nothing is typed while it draws over and over
  qv::ScreenScope scope(screen);
  qv::GraphAppInit(qv::SVGA16, qv::graph::kSvgaMode1280x1024);
  FrameImage image;
  image.Param.Bkground = 1100;
  image.Param.Range = 400;
  image.Binning = 2;
  for (auto _ : state) {
    int x = 0, y = 0;
    if (!qv::Display(image, x, y, 1.0f, false, qv::UseColorTable, "")) state.SkipWithError("not drawn");
    benchmark::DoNotOptimize(screen.PagePixels(0));
  }
  qv::GraphAppDone();
}
BENCHMARK(BM_DisplayBinned2048On1280x1024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
