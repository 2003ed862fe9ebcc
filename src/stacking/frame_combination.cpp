#include "stacking/frame_combination.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/index_worker.h"
#include "core/memory_budget.h"

namespace qv {

namespace {

// Fewer values than this are averaged as they are: their median says too little.
constexpr int kFewestClipped = 3;
// The band of rows combined at once holds about this many bytes of every frame together.
constexpr std::size_t kBandBytes = 64u << 20;

// Sorts the few values of a pixel: insertion is quickest for the tens a stack has.
void SortFew(float* values, int n) {
  if (n > 64) {
    std::sort(values, values + n);
    return;
  }
  for (int i = 1; i < n; ++i) {
    const float v = values[i];
    int j = i - 1;
    while (j >= 0 && values[j] > v) {
      values[j + 1] = values[j];
      --j;
    }
    values[j + 1] = v;
  }
}

// For n sorted values of normal noise, the index `low` of the value expected nearest one
// sigma below the mean (by Blom's rule, the i-th of n lies at the normal quantile of
// (i - 3/8) / (n + 1/4)) and how many sigmas below the mean it is expected.
struct SpreadIndex {
  int low = 0;
  double sigmas = 1;
};

const SpreadIndex& SpreadIndexFor(int n) {
  static const std::vector<SpreadIndex> table = [] {
    std::vector<SpreadIndex> t(kMostStackedFrames + 1);
    for (int count = 3; count <= kMostStackedFrames; ++count) {
      SpreadIndex& entry = t[count];
      entry.low = std::max(0, static_cast<int>(std::lround(0.1587 * (count + 0.25) + 0.375)) - 1);
      const double share = (entry.low + 1 - 0.375) / (count + 0.25);
      // The normal quantile of `share` by bisection: Phi(-z) = share.
      double a = 0, b = 10;
      for (int i = 0; i < 60; ++i) {
        const double z = 0.5 * (a + b);
        (0.5 * std::erfc(z / std::sqrt(2.0)) > share ? a : b) = z;
      }
      entry.sigmas = std::max(0.5 * (a + b), 0.1);
    }
    return t;
  }();
  return table[std::min(n, kMostStackedFrames)];
}

double MedianOfSorted(const float* values, int n) {
  return n % 2 == 1 ? values[n / 2] : 0.5 * (static_cast<double>(values[n / 2 - 1]) + values[n / 2]);
}

}  // namespace

float CombinePixel(const float* values, int count, const CombinationOptions& options, bool* rejected,
                   const float* weights) {
  // Up to a few hundred frames on the stack: the work space is the caller's stack frame.
  constexpr int kMostFrames = kMostStackedFrames;
  float finite[kMostFrames];
  int n = 0;
  for (int k = 0; k < count && k < kMostFrames; ++k) {
    rejected[k] = false;
    if (std::isfinite(values[k])) finite[n++] = values[k];
  }
  if (n == 0) return std::numeric_limits<float>::quiet_NaN();
  SortFew(finite, n);
  const double median = MedianOfSorted(finite, n);
  if (options.how == Combination::kMedian) return static_cast<float>(median);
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
  // First about the median with the spread of the values between the 16th and the 84th
  // percentile, which a few outliers do not move; then once more about the mean of what was
  // kept with its standard deviation, which twenty values give far more closely, so that
  // fewer good values are lost.
  const SpreadIndex& spread = SpreadIndexFor(n);
  double centre = median,
         limit = options.kappa * 0.5 * (finite[n - 1 - spread.low] - finite[spread.low]) / spread.sigmas;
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
    : cols_(cols), rows_(rows), options_(options), heldLimit_(std::min(options.heldBytes, AvailableMemory() / 2)) {}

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
  return AddResampled(std::move(pixels), error, level.weight);
}

bool FrameStacker::AddResampled(std::vector<float> pixels, std::string& error, double weight) {
  const std::size_t size = static_cast<std::size_t>(cols_) * rows_;
  if (pixels.size() != size) {
    error = "A resampled frame is not of the stack's size.";
    return false;
  }
  if (frames_ >= kMostStackedFrames) {
    error = "A stack takes at most " + std::to_string(kMostStackedFrames) + " frames.";
    return false;
  }
  const std::uint64_t bytes = size * sizeof(float);
  if (spill_ == nullptr && (held_.size() + 1) * bytes <= heldLimit_) {
    held_.push_back(std::move(pixels));
  } else {
    if (spill_ == nullptr) spill_ = std::tmpfile();
    if (spill_ == nullptr) {
      error = std::string("No temporary file for the stack: ") + std::strerror(errno);
      return false;
    }
    const off_t offset = static_cast<off_t>(frames_ - held_.size()) * static_cast<off_t>(bytes);
    const char* data = reinterpret_cast<const char*>(pixels.data());
    std::size_t done = 0;
    while (done < bytes) {
      const ssize_t written = ::pwrite(fileno(spill_), data + done, bytes - done, offset + static_cast<off_t>(done));
      if (written <= 0) {
        error = std::string("The stack's temporary file cannot be written: ") + std::strerror(errno);
        return false;
      }
      done += static_cast<std::size_t>(written);
    }
  }
  weights_.push_back(static_cast<float>(weight));
  ++frames_;
  return true;
}

bool FrameStacker::ReadBand(int k, int y0, std::size_t pixels, float* into) const {
  const std::size_t first = static_cast<std::size_t>(y0 - 1) * cols_;
  if (k < static_cast<int>(held_.size())) {
    std::copy_n(held_[k].data() + first, pixels, into);
    return true;
  }
  const std::size_t size = static_cast<std::size_t>(cols_) * rows_;
  const off_t offset = static_cast<off_t>(((k - held_.size()) * size + first) * sizeof(float));
  char* bytes = reinterpret_cast<char*>(into);
  std::size_t done = 0;
  const std::size_t total = pixels * sizeof(float);
  while (done < total) {
    const ssize_t got = ::pread(fileno(spill_), bytes + done, total - done, offset + static_cast<off_t>(done));
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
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
    for (int k = 0; k < frames_; ++k)
      if (!ReadBand(k, y0, bandPixels, buffer.data() + k * bandPixels)) {
        stack.failure = std::string("The stack's temporary file cannot be read: ") + std::strerror(errno);
        stack.pixels.clear();
        return stack;
      }
    const bool watching = options_.watchX0 <= options_.watchX1 && options_.watchY0 <= options_.watchY1 &&
                          options_.watchY0 <= y1 && options_.watchY1 >= y0;
    const auto combine = [&](std::size_t part, std::size_t first, std::size_t last) {
      // The counts of this thread kept apart from the others' until its share is done.
      std::vector<float> values(frames_);
      std::vector<int> rejectedHere(frames_, 0), coveredHere(frames_, 0), watchedHere(frames_, 0);
      const std::unique_ptr<bool[]> flags(new bool[frames_]);
      for (std::size_t p = first; p < last; ++p) {
        for (int k = 0; k < frames_; ++k) values[k] = buffer[k * bandPixels + p];
        stack.pixels[static_cast<std::size_t>(y0 - 1) * cols_ + p] =
            CombinePixel(values.data(), frames_, options_, flags.get(), weights_.data());
        bool inWatch = false;
        if (watching) {
          const int x = static_cast<int>(p % cols_) + 1, y = y0 + static_cast<int>(p / cols_);
          inWatch = x >= options_.watchX0 && x <= options_.watchX1 && y >= options_.watchY0 && y <= options_.watchY1;
        }
        for (int k = 0; k < frames_; ++k) {
          coveredHere[k] += std::isfinite(values[k]) ? 1 : 0;
          rejectedHere[k] += flags[k] ? 1 : 0;
          watchedHere[k] += flags[k] && inWatch ? 1 : 0;
        }
      }
      for (int k = 0; k < frames_; ++k) {
        rejected[part][k] += rejectedHere[k];
        covered[part][k] += coveredHere[k];
        watched[part][k] += watchedHere[k];
      }
    };
    ForEachIndex(threads, threads, [&](std::size_t part) {
      combine(part, bandPixels * part / threads, bandPixels * (part + 1) / threads);
    });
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
