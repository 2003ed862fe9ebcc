#include "stacking/frame_combination.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

namespace qv {

namespace {

// The spread of normal noise is the median absolute deviation times this.
constexpr double kSigmaPerMad = 1.4826;
// Fewer values than this are averaged as they are: their median says too little.
constexpr int kFewestClipped = 3;
// The band of rows combined at once holds about this many bytes of every frame together.
constexpr std::size_t kBandBytes = 64u << 20;

double MedianOf(float* values, int n) {
  float* middle = values + n / 2;
  std::nth_element(values, middle, values + n);
  if (n % 2 == 1) return *middle;
  const float below = *std::max_element(values, middle);
  return 0.5 * (static_cast<double>(below) + *middle);
}

}  // namespace

float CombinePixel(const float* values, int count, const CombinationOptions& options, bool* rejected,
                   const float* weights) {
  // Up to a few hundred frames on the stack: the work space is the caller's stack frame.
  constexpr int kMostFrames = kMostStackedFrames;
  float finite[kMostFrames], deviation[kMostFrames];
  int n = 0;
  for (int k = 0; k < count && k < kMostFrames; ++k) {
    rejected[k] = false;
    if (std::isfinite(values[k])) finite[n++] = values[k];
  }
  if (n == 0) return std::numeric_limits<float>::quiet_NaN();
  if (options.how == Combination::kMedian) return static_cast<float>(MedianOf(finite, n));
  const auto weightOf = [&](int k) { return weights != nullptr ? static_cast<double>(weights[k]) : 1.0; };
  double sum = 0;
  if (n < kFewestClipped) {
    double sumWeights = 0;
    for (int k = 0; k < count && k < kMostFrames; ++k)
      if (std::isfinite(values[k])) {
        sum += weightOf(k) * values[k];
        sumWeights += weightOf(k);
      }
    return static_cast<float>(sumWeights > 0 ? sum / sumWeights : finite[0]);
  }
  const double median = MedianOf(finite, n);
  for (int k = 0; k < n; ++k) deviation[k] = static_cast<float>(std::fabs(finite[k] - median));
  // First about the median with the spread of the median absolute deviation, which outliers
  // do not move; then once more about the mean of what was kept with its standard deviation,
  // which twenty values give far more closely, so that fewer good values are lost.
  double centre = median, limit = options.kappa * kSigmaPerMad * MedianOf(deviation, n);
  int kept = 0;
  double weighted = 0, sumWeights = 0;
  for (int pass = 0; pass < 2; ++pass) {
    sum = 0;
    kept = 0;
    weighted = 0;
    sumWeights = 0;
    double sum2 = 0;
    for (int k = 0; k < count && k < kMostFrames; ++k) {
      if (!std::isfinite(values[k])) continue;
      // Values all alike (a spread of 0) keep every one that equals the centre.
      rejected[k] = std::fabs(values[k] - centre) > limit;
      if (rejected[k]) continue;
      sum += values[k];
      sum2 += static_cast<double>(values[k]) * values[k];
      weighted += weightOf(k) * values[k];
      sumWeights += weightOf(k);
      ++kept;
    }
    if (kept < kFewestClipped) break;
    centre = sum / kept;
    limit = options.kappa * std::sqrt(std::max(0.0, (sum2 - sum * centre) / (kept - 1)));
  }
  return kept > 0 && sumWeights > 0 ? static_cast<float>(weighted / sumWeights) : static_cast<float>(median);
}

FrameStacker::FrameStacker(int cols, int rows, const CombinationOptions& options)
    : cols_(cols), rows_(rows), options_(options) {}

FrameStacker::~FrameStacker() {
  if (spill_ != nullptr) std::fclose(spill_);
}

bool FrameStacker::Add(const FrameView& frame, const PixelMap& map, const LevelScale& level, std::string& error,
                       const std::vector<MaskedDisc>& masked) {
  std::vector<float> pixels = ResampleFrame(frame, map, level, options_.threads);
  for (const MaskedDisc& disc : masked) {
    const int x0 = std::max(1, static_cast<int>(std::floor(disc.x - disc.radius)));
    const int x1 = std::min(cols_, static_cast<int>(std::ceil(disc.x + disc.radius)));
    const int y0 = std::max(1, static_cast<int>(std::floor(disc.y - disc.radius)));
    const int y1 = std::min(rows_, static_cast<int>(std::ceil(disc.y + disc.radius)));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if ((x - disc.x) * (x - disc.x) + (y - disc.y) * (y - disc.y) <= disc.radius * disc.radius)
          pixels[static_cast<std::size_t>(y - 1) * cols_ + x - 1] = std::numeric_limits<float>::quiet_NaN();
  }
  return AddResampled(pixels, error, level.weight);
}

bool FrameStacker::AddResampled(const std::vector<float>& pixels, std::string& error, double weight) {
  const std::size_t size = static_cast<std::size_t>(cols_) * rows_;
  if (pixels.size() != size) {
    error = "A resampled frame is not of the stack's size.";
    return false;
  }
  if (frames_ >= kMostStackedFrames) {
    error = "A stack takes at most " + std::to_string(kMostStackedFrames) + " frames.";
    return false;
  }
  if (spill_ == nullptr) spill_ = std::tmpfile();
  if (spill_ == nullptr) {
    error = std::string("No temporary file for the stack: ") + std::strerror(errno);
    return false;
  }
  const off_t offset = static_cast<off_t>(frames_) * static_cast<off_t>(size * sizeof(float));
  const char* bytes = reinterpret_cast<const char*>(pixels.data());
  std::size_t done = 0, total = size * sizeof(float);
  while (done < total) {
    const ssize_t written = ::pwrite(fileno(spill_), bytes + done, total - done, offset + static_cast<off_t>(done));
    if (written <= 0) {
      error = std::string("The stack's temporary file cannot be written: ") + std::strerror(errno);
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  weights_.push_back(static_cast<float>(weight));
  ++frames_;
  return true;
}

CombinedStack FrameStacker::Combine(const WorkProgress& progress) const {
  CombinedStack stack;
  stack.cols = cols_;
  stack.rows = rows_;
  stack.rejectedPixels.assign(frames_, 0);
  stack.coveredPixels.assign(frames_, 0);
  stack.rejectedWatched.assign(frames_, 0);
  if (frames_ == 0) {
    stack.failure = "No frame to stack.";
    return stack;
  }
  const std::size_t size = static_cast<std::size_t>(cols_) * rows_;
  stack.pixels.assign(size, 0.0f);
  const std::size_t rowBytes = static_cast<std::size_t>(cols_) * sizeof(float) * frames_;
  const int band = static_cast<int>(std::clamp<std::size_t>(kBandBytes / std::max<std::size_t>(rowBytes, 1), 1, rows_));
  // The band of every frame, frame after frame; then the values of a pixel gathered from them.
  std::vector<float> buffer(static_cast<std::size_t>(band) * cols_ * frames_);
  const int threads = std::max(1, options_.threads);
  std::vector<std::vector<int>> rejected(threads, std::vector<int>(frames_, 0)),
      covered(threads, std::vector<int>(frames_, 0)), watched(threads, std::vector<int>(frames_, 0));
  for (int y0 = 1; y0 <= rows_; y0 += band) {
    if (!KeepWorking(progress, static_cast<double>(y0 - 1) / rows_)) {
      stack.stopped = true;
      stack.pixels.clear();
      return stack;
    }
    const int y1 = std::min(rows_, y0 + band - 1);
    const std::size_t bandPixels = static_cast<std::size_t>(y1 - y0 + 1) * cols_;
    for (int k = 0; k < frames_; ++k) {
      char* into = reinterpret_cast<char*>(buffer.data() + k * bandPixels);
      const off_t offset = (static_cast<off_t>(k) * size + static_cast<off_t>(y0 - 1) * cols_) * sizeof(float);
      std::size_t done = 0, total = bandPixels * sizeof(float);
      while (done < total) {
        const ssize_t got = ::pread(fileno(spill_), into + done, total - done, offset + static_cast<off_t>(done));
        if (got <= 0) {
          stack.failure = std::string("The stack's temporary file cannot be read: ") + std::strerror(errno);
          stack.pixels.clear();
          return stack;
        }
        done += static_cast<std::size_t>(got);
      }
    }
    const auto combine = [&](int part, std::size_t first, std::size_t last) {
      std::vector<float> values(frames_);
      const std::unique_ptr<bool[]> flags(new bool[frames_]);
      for (std::size_t p = first; p < last; ++p) {
        for (int k = 0; k < frames_; ++k) values[k] = buffer[k * bandPixels + p];
        stack.pixels[static_cast<std::size_t>(y0 - 1) * cols_ + p] = CombinePixel(values.data(), frames_, options_, flags.get(), weights_.data());
        const int x = static_cast<int>(p % cols_) + 1, y = y0 + static_cast<int>(p / cols_);
        const bool inWatch = x >= options_.watchX0 && x <= options_.watchX1 && y >= options_.watchY0 && y <= options_.watchY1;
        for (int k = 0; k < frames_; ++k) {
          if (std::isfinite(values[k])) ++covered[part][k];
          if (flags[k]) {
            ++rejected[part][k];
            if (inWatch) ++watched[part][k];
          }
        }
      }
    };
    std::vector<std::thread> workers;
    for (int part = 1; part < threads; ++part)
      workers.emplace_back(combine, part, bandPixels * part / threads, bandPixels * (part + 1) / threads);
    combine(0, 0, bandPixels / threads);
    for (std::thread& worker : workers) worker.join();
  }
  for (int part = 0; part < threads; ++part)
    for (int k = 0; k < frames_; ++k) {
      stack.rejectedPixels[k] += rejected[part][k];
      stack.coveredPixels[k] += covered[part][k];
      stack.rejectedWatched[k] += watched[part][k];
    }
  KeepWorking(progress, 1.0);
  return stack;
}

}  // namespace qv
