#include "detection/star_detection.h"

#include <algorithm>
#include <cmath>

#include "core/median.h"
#include "detection/background_map.h"
#include "detection/frame_smoothing.h"
#include "detection/progress_span.h"
#include "detection/source_footprints.h"
#include "detection/star_measurement.h"
#include "reduction/gaussian_width.h"

namespace qv {

namespace {

constexpr int kRowsPerReport = 64;
constexpr int kFootprintsPerReport = 256;
// The aperture of the flux reaches this many typical widths (FWHM): 99.8 % of a Gaussian.
constexpr double kApertureWidths = 1.5;
constexpr double kMinApertureRadius = 2.0;
// Stars from which the typical width and elongation of the frame are taken.
constexpr double kTypicalMinSnr[] = {30.0, 10.0, 0.0};
// With fewer such stars a round image is typical: a few stars cannot tell, and a pair must
// not set the standard it is judged by.
constexpr int kTypicalMinStars = 5;
// More than this share of the light of the 3 x 3 pixels in one pixel: no star image of a
// sampled optical system, but a defect or a hit.
constexpr double kSinglePixelShare = 0.5;
// Stars of a footprint with several peaks must stay near their peaks (pixels) and this many
// typical widths apart, else the pair is not measured apart reliably; the light of one that
// wandered off misleads the measurement of the stars within the second reach (widths).
constexpr double kMaxPeakDrift = 1.5;
constexpr double kMinPairWidths = 0.8;
constexpr double kWandererReach = 3.0;
// The measured elongation of a round star exceeds 1 by about 2.7 / S/N on the median and
// by 10 / S/N in one case of a hundred; the limits widen by that much.
constexpr double kShapeNoise = 10.0;
// The measured shorter width of a star falls below its true width by 1.5 / S/N (relative) in
// about one case of a hundred.
constexpr double kWidthNoise = 1.5;

// Widths (FWHM, pixels) the smoothing and the window are held within. A window narrower than
// two pixels samples too few pixels to give widths (a wider one still centres a narrow star
// exactly), and wider stars than the maximum are no concern of a frame to be measured.
constexpr double kMinFwhm = 2.0;
constexpr double kMaxFwhm = 30.0;
constexpr int kMaxWindowPasses = 3;

struct Candidate {
  StarImage image;
  int footprint = 0;  // index of its area
};

double Fwhm(const StarImage& s) { return kFwhmPerSigma * std::sqrt(s.sigmaMajor * s.sigmaMinor); }
double Elongation(const StarImage& s) { return s.sigmaMinor > 0.0 ? s.sigmaMajor / s.sigmaMinor : 1e9; }

// Width and elongation of the frame's star images: medians over the well-measured sources
// alone in their areas that are no single bright pixel, with the bright ones preferred.
// Stars of crowded areas (on a nebula, a comet's coma) are measured on light the sky map
// does not hold; their shapes would set a wrong standard.
void TypicalShape(const std::vector<Candidate>& candidates, const Footprints& footprints, double fallbackFwhm,
                  double& fwhm, double& elongation) {
  std::vector<double> widths;
  std::vector<double> elongations;
  for (double minSnr : kTypicalMinSnr) {
    widths.clear();
    elongations.clear();
    for (const Candidate& c : candidates) {
      const StarImage& s = c.image;
      if (!s.measured || s.saturated || s.snr < minSnr || s.peakShare > kSinglePixelShare || s.sigmaMinor <= 0.0 ||
          footprints.sources[c.footprint].peaks.size() > 1) {
        continue;
      }
      widths.push_back(Fwhm(s));
      elongations.push_back(Elongation(s));
    }
    if (static_cast<int>(widths.size()) >= kTypicalMinStars) break;
  }
  fwhm = widths.empty() ? fallbackFwhm : MedianOf(widths);
  elongation = static_cast<int>(widths.size()) >= kTypicalMinStars ? MedianOf(elongations) : 1.0;
}

class Detector {
 public:
  Detector(const PixelSource& frame, const DetectionSettings& settings, const WorkProgress& progress)
      : frame_(frame), settings_(settings), progress_(progress), cols_(frame.cols()), rows_(frame.rows()) {}

  StarDetection Run() {
    StarDetection result;
    if (cols_ <= 0 || rows_ <= 0) return result;
    if (!CopyPixels({progress_, 0.0, 0.1})) return Stopped(result);
    const BackgroundMap background(pixels_.data(), cols_, rows_, settings_.meshSize);
    result.skyLevel = background.typicalLevel();
    result.skyNoise = background.typicalNoise();
    const double expectedFwhm = std::clamp(settings_.expectedFwhm, kMinFwhm, kMaxFwhm);
    const SmoothedFrame smoothed = SmoothFrame(pixels_.data(), cols_, rows_, expectedFwhm, {progress_, 0.15, 0.4});
    if (smoothed.stopped) return Stopped(result);
    const Footprints footprints = FindFootprints(smoothed, background, cols_, rows_,
                                                 {settings_.threshold, settings_.minArea}, {progress_, 0.4, 0.6});
    if (footprints.stopped) return Stopped(result);

    // Measured first with a window matched to the expected width, then, when the frame's
    // stars are wider or narrower, again with one matched to theirs.
    std::vector<Candidate> candidates;
    double windowFwhm = expectedFwhm;
    if (!Measure(footprints, background, windowFwhm, {progress_, 0.6, 0.8}, candidates)) return Stopped(result);
    double typicalFwhm = 0.0;
    double typicalElongation = 1.0;
    TypicalShape(candidates, footprints, windowFwhm, typicalFwhm, typicalElongation);
    // A window much narrower than the stars sees at most twice its own width, so stars far
    // wider than expected take a pass or two more.
    for (int pass = 0; pass < kMaxWindowPasses; ++pass) {
      const double wanted = std::clamp(typicalFwhm, kMinFwhm, kMaxFwhm);
      if (std::abs(wanted - windowFwhm) <= 0.05 * windowFwhm) break;
      windowFwhm = wanted;
      const double from = 0.8 + 0.06 * pass;
      if (!Measure(footprints, background, windowFwhm, {progress_, from, from + 0.06}, candidates)) {
        return Stopped(result);
      }
      TypicalShape(candidates, footprints, windowFwhm, typicalFwhm, typicalElongation);
    }
    result.typicalFwhm = typicalFwhm;
    Select(candidates, footprints, typicalFwhm, typicalElongation, result);
    std::sort(result.stars.begin(), result.stars.end(),
              [](const DetectedStar& a, const DetectedStar& b) { return a.flux > b.flux; });
    KeepWorking(progress_, 1.0);
    return result;
  }

 private:
  static StarDetection& Stopped(StarDetection& result) {
    result.stopped = true;
    result.stars.clear();
    return result;
  }

  // GetPixel is a virtual call per pixel; everything after this reads the copy.
  bool CopyPixels(const ProgressSpan& progress) {
    pixels_.resize(static_cast<std::size_t>(cols_) * rows_);
    for (int y = 0; y < rows_; ++y) {
      if (y % kRowsPerReport == 0 && !progress.Keep(static_cast<double>(y) / rows_)) return false;
      std::uint16_t* row = &pixels_[static_cast<std::size_t>(y) * cols_];
      for (int x = 0; x < cols_; ++x) row[x] = frame_.GetPixel(x + 1, y + 1);
    }
    return true;
  }

  bool Measure(const Footprints& footprints, const BackgroundMap& background, double windowFwhm,
               const ProgressSpan& progress, std::vector<Candidate>& candidates) const {
    const StarMeasuring how{pixels_.data(), cols_, rows_, background, windowFwhm / kFwhmPerSigma,
                            std::max(kApertureWidths * windowFwhm, kMinApertureRadius), settings_.gain,
                            settings_.saturation, frame_.Unusable()};
    candidates.clear();
    const auto count = static_cast<int>(footprints.sources.size());
    for (int f = 0; f < count; ++f) {
      if (f % kFootprintsPerReport == 0 && !progress.Keep(static_cast<double>(f) / count)) return false;
      const SourceFootprint& source = footprints.sources[f];
      for (const StarImage& image : MeasureFootprint(source, how)) candidates.push_back({image, f});
    }
    return true;
  }

  // Which stars of a footprint were measured apart from their neighbours. A star that
  // wandered from its peak, or two that ended up on top of each other, were not: each would
  // be one wrong centroid, so they are not kept, nor are the stars near a wanderer, whose
  // measurement took its light away at the wrong place.
  static std::vector<bool> MeasuredApart(const std::vector<Candidate>& candidates, std::size_t first,
                                         std::size_t end, double typicalFwhm) {
    std::vector<bool> apart(end - first, true);
    const auto distance = [](const StarImage& a, const StarImage& b) { return std::hypot(a.x - b.x, a.y - b.y); };
    for (std::size_t i = first; i < end; ++i) {
      const StarImage& a = candidates[i].image;
      if (!a.measured) continue;
      const bool wandered = std::hypot(a.x - a.startX, a.y - a.startY) > kMaxPeakDrift;
      if (wandered) apart[i - first] = false;
      for (std::size_t j = first; j < end; ++j) {
        const StarImage& b = candidates[j].image;
        if (j == i || !b.measured) continue;
        if (distance(a, b) < kMinPairWidths * typicalFwhm || (wandered && distance(a, b) < kWandererReach * typicalFwhm)) {
          apart[i - first] = false;
          apart[j - first] = false;
        }
      }
    }
    return apart;
  }

  // Narrower than a star image of the frame can be; the shape of a faint star scatters, so
  // the limit widens with 1/S/N.
  bool IsNarrow(const StarImage& s, double typicalFwhm) const {
    const double snr = std::max(s.snr, 1.0);
    return !s.saturated && s.sigmaMinor * kFwhmPerSigma < (settings_.narrowRatio - kWidthNoise / snr) * typicalFwhm;
  }

  bool IsElongated(const StarImage& s, double typicalElongation) const {
    const double slack = kShapeNoise / std::max(s.snr, 1.0);
    return Elongation(s) > typicalElongation + settings_.elongationMargin + slack;
  }

  // A moving object leaves a long area whose star images (one or several peaks along it) are
  // all drawn out; a pair of round stars leaves a long area too, but round images.
  bool IsTrail(const std::vector<Candidate>& candidates, std::size_t first, std::size_t end,
               const SourceFootprint& footprint, double typicalFwhm, double typicalElongation) const {
    if (footprint.elongation < settings_.trailElongation) return false;
    for (std::size_t i = first; i < end; ++i) {
      const StarImage& s = candidates[i].image;
      if (s.measured && (IsNarrow(s, typicalFwhm) || !IsElongated(s, typicalElongation))) return false;
    }
    return true;
  }

  enum class Verdict { kStar, kHotPixel, kCosmicRay, kBlend };

  // What a measured source of a footprint is; `apart` tells whether the stars of its
  // footprint were measured apart.
  Verdict Judge(const StarImage& s, bool apart, double typicalFwhm, double typicalElongation) const {
    if (IsNarrow(s, typicalFwhm)) {
      // One pixel that holds most of the light is a hot pixel (or a hit that struck one
      // pixel, which a single frame cannot tell apart); a narrow streak is a cosmic ray.
      return s.peakShare > kSinglePixelShare ? Verdict::kHotPixel : Verdict::kCosmicRay;
    }
    if (!apart || (!s.saturated && IsElongated(s, typicalElongation))) return Verdict::kBlend;
    return Verdict::kStar;
  }

  void Select(const std::vector<Candidate>& candidates, const Footprints& footprints, double typicalFwhm,
              double typicalElongation, StarDetection& result) const {
    for (std::size_t first = 0; first < candidates.size();) {
      std::size_t end = first;
      while (end < candidates.size() && candidates[end].footprint == candidates[first].footprint) ++end;
      const SourceFootprint& footprint = footprints.sources[candidates[first].footprint];
      if (IsTrail(candidates, first, end, footprint, typicalFwhm, typicalElongation)) {
        ++result.trails;
        if (settings_.keepTrails) result.stars.push_back(TrailSource(candidates, first, end, footprint, typicalFwhm));
        first = end;
        continue;
      }
      const std::vector<bool> apart = MeasuredApart(candidates, first, end, typicalFwhm);
      for (std::size_t i = first; i < end; ++i) {
        const StarImage& s = candidates[i].image;
        if (!s.measured || !(s.flux > 0.0)) continue;
        switch (Judge(s, apart[i - first], typicalFwhm, typicalElongation)) {
          case Verdict::kHotPixel:
            ++result.hotPixels;
            break;
          case Verdict::kCosmicRay:
            ++result.cosmicRays;
            break;
          case Verdict::kBlend:
            ++result.blends;
            // A single drawn-out image is an object that moved during the exposure.
            if (settings_.keepTrails && apart[i - first]) result.stars.push_back(Star(s, footprint));
            break;
          case Verdict::kStar:
            result.stars.push_back(Star(s, footprint));
            break;
        }
      }
      first = end;
    }
  }

  // A trail as one source: its middle is the middle of its area (a straight trail's ends are
  // those of the area), its light that of all its images.
  static DetectedStar TrailSource(const std::vector<Candidate>& candidates, std::size_t first, std::size_t end,
                                  const SourceFootprint& footprint, double typicalFwhm) {
    DetectedStar trail;
    trail.x = 0.5 * (footprint.xMin + footprint.xMax) + 1.0;
    trail.y = 0.5 * (footprint.yMin + footprint.yMax) + 1.0;
    double snr2 = 0;
    for (std::size_t i = first; i < end; ++i) {
      const StarImage& s = candidates[i].image;
      if (!s.measured) continue;
      trail.flux += std::max(s.flux, 0.0);
      trail.peak = std::max(trail.peak, s.peak);
      trail.saturated = trail.saturated || s.saturated;
      snr2 += s.snr * s.snr;
    }
    trail.snr = std::sqrt(snr2);
    trail.fwhm = typicalFwhm;
    trail.area = footprint.area;
    trail.elongation = footprint.elongation;
    trail.trail = true;
    return trail;
  }

  static DetectedStar Star(const StarImage& s, const SourceFootprint& footprint) {
    DetectedStar star;
    star.x = s.x + 1.0;
    star.y = s.y + 1.0;
    star.flux = s.flux;
    star.peak = s.peak;
    star.fwhm = Fwhm(s);
    star.snr = s.snr;
    star.area = footprint.area;
    star.saturated = s.saturated;
    star.elongation = Elongation(s);
    return star;
  }

  const PixelSource& frame_;
  const DetectionSettings& settings_;
  const WorkProgress& progress_;
  int cols_, rows_;
  std::vector<std::uint16_t> pixels_;
};

}  // namespace

StarDetection DetectStars(const PixelSource& frame, const DetectionSettings& settings,
                          const WorkProgress& progress) {
  return Detector(frame, settings, progress).Run();
}

}  // namespace qv
