// A histogram with one counter for every 16-bit pixel value, the base of the automatic
// display scaling.
#pragma once

#include <cstdint>
#include <vector>

namespace qv {

class ImageType;

// The default percentages of the display scaling: DefLo per cent of the pixels at or below
// the background, DefHi per cent at or above the top.
inline constexpr float DefLo = 25.0f;
inline constexpr float DefHi = 1.0f;

class HistoType {
 public:
  // Counters of all 65536 values, each 32 bits, twice over (see counts_).
  static constexpr std::size_t kBins = 65536;
  static constexpr std::uint64_t kBytes = 2 * kBins * sizeof(std::int32_t);

  // Allocates the counters, all 0, after a free-memory test; false (after the
  // not-enough-memory message) when they do not fit.
  bool Init();
  bool Ready() const { return !counts_.empty(); }
  void Inc(std::uint16_t value) { ++counts_[value]; }
  std::int32_t Get(std::uint16_t value) const { return counts_[value] + counts_[kBins + value]; }
  // Counts every pixel of row `y` of `image` (nothing for a row that is not allocated).
  void AddRow(const ImageType& image, int y);
  void Done() { counts_ = {}; }

 private:
  // Two counters for every value: AddRow counts the even pixels of a row in the first half and
  // the odd ones in the second. Neighbouring pixels of a sky background often share a value,
  // and with one counter each increment would wait for the one before.
  std::vector<std::int32_t> counts_;
};

}  // namespace qv
