// The records that travel with an image: acquisition and display parameters, the set of
// filters applied, and the limits every reader enforces.
#pragma once

#include <array>
#include <cstdint>
#include <string>


namespace qv {

using Word = std::uint16_t;

// Largest frame side any reader accepts, in pixels: room for today's sensors (9576 x 6388
// and beyond). Only a limit: no storage is sized by it, the rows are allocated for the
// frame at hand after a free-memory test (a 16384 x 16384 frame takes 512 MiB).
inline constexpr int kLargestFrameSide = 16384;
inline constexpr int maxCols = kLargestFrameSide;
inline constexpr int maxRows = kLargestFrameSide;

// Readable argument values of the display and scaling calls.
inline constexpr bool FramedImg = true;
inline constexpr bool UseColorTable = true;
inline constexpr bool ShowProgress = true;

// Filters applied to the pixels of a loaded image.
enum FilterTypes : std::uint8_t { FSmooth = 0, FMedian = 1 };

// A set of FilterTypes.
class FilterSet {
 public:
  bool Contains(FilterTypes filter) const { return (bits_ & Bit(filter)) != 0; }
  void Include(FilterTypes filter) { bits_ = static_cast<std::uint8_t>(bits_ | Bit(filter)); }
  void Clear() { bits_ = 0; }
  bool Empty() const { return bits_ == 0; }
  bool operator==(const FilterSet&) const = default;

 private:
  static std::uint8_t Bit(FilterTypes filter) { return static_cast<std::uint8_t>(1u << filter); }
  std::uint8_t bits_ = 0;
};

// Byte order of the 16- and 32-bit quantities of a file.
enum ByteOrderTypes : std::uint8_t { Intel = 0, Motorola = 1 };

// Mid-exposure time of an image (the record the image parameters call DateTime), to the
// millisecond: at 100"/min a second is 1.7" of the object's path.
struct ImageDateTime {
  // A time written without milliseconds (of the older formats) has none.
  constexpr ImageDateTime(Word year = 0, Word month = 0, Word day = 0, Word hour = 0, Word min = 0, Word sec = 0,
                          Word msec = 0)
      : Year(year), Month(month), Day(day), Hour(hour), Min(min), Sec(sec), Msec(msec) {}
  Word Year, Month, Day, Hour, Min, Sec;
  Word Msec;  // thousandths of the second, 0..999
  bool operator==(const ImageDateTime&) const = default;
};

struct ParamType {
  float ExpTime = 0;    // total exposure (seconds)
  float SingleExp = 0;  // one sub-exposure (seconds)
  float FocLen = 0;     // focal length (mm)
  float PixelWide = 0;  // pixel width (mm)
  float PixelHigh = 0;  // pixel height (mm)
  Word Bkground = 0;    // display: values at or below it are black
  Word Range = 0;       // display: values above Bkground + Range are white
  Word cols = 0;
  Word rows = 0;
  std::uint8_t Bits = 16;  // bits per pixel of the source file (informative)
  // How the file's values became pixels: pixel = (value - ValueOffset) x ValueFactor. Only
  // floating-point and 64-bit frames are spread; every other frame keeps 1 and 0. An
  // intensity (a sum of pixels above the background) is ValueFactor times the file's.
  double ValueFactor = 1;
  double ValueOffset = 0;
  ImageDateTime Date;      // mid-exposure time
  std::string Note;        // comment or object name (at most 255 characters)
  std::string Observer;    // at most 255 characters
  FilterSet Filters;
};

}  // namespace qv
