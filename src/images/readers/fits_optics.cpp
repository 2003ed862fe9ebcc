#include "images/readers/fits_optics.h"

#include <vector>

#include "core/angle_units.h"
#include "images/readers/fits_card.h"

namespace qv {

namespace {

constexpr double kMmPerInch = 25.4;
// Unmarked FOCALLEN values above this many inches are millimetres.
constexpr double kLongestInchValue = 250;
// Unmarked FOCLEN values below this are metres.
constexpr double kShortestMmValue = 50;
// Image scales (arcseconds a pixel) of amateur frames: from a long telescope under good
// seeing to a short camera lens.
constexpr double kFinestScale = 0.3;
constexpr double kCoarsestScale = 60;

bool StartsWith(const std::string& word, const char* prefix) {
  return word.rfind(prefix, 0) == 0;
}

// Millimetres per unit named in the comment; nothing when it names none. "in" counts as
// inches only as the last word, since "focal length in mm" uses it as a preposition.
std::optional<double> UnitOf(const std::string& comment) {
  const std::vector<std::string> words = CommentWords(comment);
  for (const std::string& word : words) {
    if (word == "mm" || StartsWith(word, "millimet")) return 1.0;
    if (word == "cm" || StartsWith(word, "centimet")) return 10.0;
    if (word == "m" || word == "meter" || word == "meters" || word == "metre" || word == "metres")
      return 1000.0;
    if (StartsWith(word, "inch")) return kMmPerInch;
  }
  if (!words.empty() && words.back() == "in") return kMmPerInch;
  return std::nullopt;
}

// Whether `focalMm` with pixels of `pixelMm` gives a scale amateur frames have.
bool PlausibleScale(double focalMm, double pixelMm) {
  const double arcsecPerPixel = kArcsecPerRadian * pixelMm / focalMm;
  return arcsecPerPixel >= kFinestScale && arcsecPerPixel <= kCoarsestScale;
}

// Whether an unmarked FOCALLEN is in millimetres rather than in inches.
bool UnmarkedFocalLengthIsMm(double value, const FocalLengthContext& context) {
  if (value > kLongestInchValue || context.writtenToday) return true;
  return context.pixelMm > 0 && PlausibleScale(value, context.pixelMm) &&
         !PlausibleScale(value * kMmPerInch, context.pixelMm);
}

}  // namespace

std::optional<double> FocalLengthMm(const std::string& key, double value,
                                    const std::string& comment,
                                    const FocalLengthContext& context) {
  if (!(value > 0)) return std::nullopt;
  if (const auto unit = UnitOf(comment)) return value * *unit;
  if (key == "FOCLEN") return value < kShortestMmValue ? value * 1000.0 : value;
  return UnmarkedFocalLengthIsMm(value, context) ? value : value * kMmPerInch;
}

}  // namespace qv
