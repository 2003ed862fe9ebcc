// The calibration of a generated raw night against its truth: the calibrated frame equals the
// scene within the noise the inputs bring, no hot pixel or dead column is left, and the stars
// are found at the places and with the brightness of a frame made without the defects.
#include <gtest/gtest.h>

#include <cmath>

#include "calibration/frame_calibration.h"
#include "calibration/night_files.h"
#include "detection/star_detection.h"
#include "reduction/aperture_photometry.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

using test::NightFiles;
using test::RawNight;

// A frame of 16-bit values in memory.
class VectorPixels final : public PixelSource {
 public:
  VectorPixels(int cols, int rows, std::vector<std::uint16_t> values) : cols_(cols), rows_(rows), values_(std::move(values)) {}
  int cols() const override { return cols_; }
  int rows() const override { return rows_; }
  std::uint16_t GetPixel(int x, int y) const override {
    if (x < 1 || x > cols_ || y < 1 || y > rows_) return 0;
    return values_[static_cast<std::size_t>(y - 1) * cols_ + (x - 1)];
  }

 private:
  int cols_, rows_;
  std::vector<std::uint16_t> values_;
};

struct Calibrated {
  NightFiles files;
  CalibrationMasters masters;
  CalibratedFrame frame;
  FrameRead read;  // the light as read, calibrated in place (16 bits)
};

Calibrated CalibrateNight(const std::string& folder, const RawNight& night, const CombinationSetting& combination,
                          MosaicOutput mosaic = MosaicOutput::kLuminance) {
  Calibrated out;
  out.files = test::WriteNight(folder, night);
  test::NightMasters made = test::MakeNightMasters(out.files, combination);
  out.masters.bias = made.bias;
  out.masters.dark = made.dark;
  out.masters.flat = made.flat;
  out.masters.badPixels = MapBadPixels(&made.bias, &made.dark, &made.flat);
  InitDataType settings;
  settings.CCD = FITSCCD;
  std::string error;
  auto raw = ReadRawFrame(out.files.lights[0], settings, error);
  EXPECT_TRUE(raw) << error;
  if (!raw) return out;
  std::string refusal;
  auto frame = CalibrateFrame(raw->read, raw->facts, raw->path, out.masters, {mosaic, 2}, refusal);
  EXPECT_TRUE(frame) << refusal;
  if (!frame) return out;
  out.frame = *frame;
  out.read = std::move(raw->read);
  StoreCalibrated(out.frame, out.read);
  return out;
}

// The response the master flat is normalised to: the median of the night's flat field. A
// calibrated frame holds the scene as a pixel of that response sees it.
double FlatMedian(const RawNight& night) {
  std::vector<double> flat;
  for (int y = 1; y <= night.rows; ++y)
    for (int x = 1; x <= night.cols; ++x) flat.push_back(night.Flat(x, y));
  std::sort(flat.begin(), flat.end());
  return 0.5 * (flat[flat.size() / 2 - 1] + flat[flat.size() / 2]);
}

// What calibrated pixel (x, y) should hold.
double Truth(const RawNight& night, double response, int x, int y) { return response * night.Scene(x, y); }

// The variance (counts squared) the inputs leave on calibrated pixel (x, y) of a mono frame:
// the light's read, dark and photon noise, the master dark's and the master flat's.
double ExpectedVariance(const NightFiles& files, double response, int x, int y) {
  const RawNight& night = files.night;
  const double rn2 = night.readNoise * night.readNoise;
  const double flat = night.Flat(x, y);
  const double scene = night.Scene(x, y);
  const double dark = night.DarkRate(x, y) * files.lightExposure_s;
  const double n = files.frames;
  const double light = rn2 + dark + flat * scene;
  const double masterDark = (rn2 + dark) / n;
  // The master flat's relative variance: each flat's noise over its level, averaged.
  double flatShare = 0;
  for (double level : files.flatLevels) {
    const double signal = level * flat;
    flatShare += (signal + rn2 + night.DarkRate(x, y) * files.flatExposure_s + rn2 / n) / (signal * signal);
  }
  flatShare /= n * n;
  return response * response * ((light + masterDark) / (flat * flat) + scene * scene * flatShare);
}

bool IsDefect(const RawNight& night, int x, int y) {
  if (x == night.deadColumn) return true;
  for (const auto& hot : night.hotPixels)
    if (hot.x == x && hot.y == y) return true;
  return false;
}

TEST(CalibratedNight, EqualsTheSceneWithinTheNoiseOfTheInputs) {
  for (const MasterCombination how : {MasterCombination::kClippedMean, MasterCombination::kMedian}) {
    testing::TempDir dir;
    const Calibrated result = CalibrateNight(dir.path(), test::TestNight(), {how, 3.0});
    ASSERT_FALSE(result.frame.frame.Empty());
    const RawNight& night = result.files.night;
    const double response = FlatMedian(night);
    // A median's variance is pi/2 times a mean's for normally distributed values.
    const double medianCost = how == MasterCombination::kMedian ? M_PI / 2 : 1.0;
    double squares = 0, expected = 0;
    int count = 0;
    for (int y = 1; y <= night.rows; ++y)
      for (int x = 1; x <= night.cols; ++x) {
        if (result.masters.badPixels.Bad(result.frame.frame.Index(x, y))) continue;
        const double residual = result.frame.frame.At(x, y) - Truth(night, response, x, y);
        squares += residual * residual;
        const NightFiles& f = result.files;
        const double rn2 = night.readNoise * night.readNoise;
        const double light = rn2 + night.DarkRate(x, y) * f.lightExposure_s + night.Flat(x, y) * night.Scene(x, y);
        const double ownShare = light * std::pow(response / night.Flat(x, y), 2);
        expected += ownShare + (ExpectedVariance(f, response, x, y) - ownShare) * medianCost;
        ++count;
      }
    const double rms = std::sqrt(squares / count), noise = std::sqrt(expected / count);
    EXPECT_LT(rms, 1.1 * noise) << CombinationText({how, 3.0});
    // The noise model is the one the frame has: a calibration that smoothed would pass above.
    EXPECT_GT(rms, 0.9 * noise) << CombinationText({how, 3.0});
  }
}

TEST(CalibratedNight, LeavesNoHotPixelOrDeadColumn) {
  testing::TempDir dir;
  const Calibrated result = CalibrateNight(dir.path(), test::TestNight(), {});
  ASSERT_FALSE(result.frame.frame.Empty());
  const RawNight& night = result.files.night;
  const double response = FlatMedian(night);
  // The map holds the defects and little else.
  for (const auto& hot : night.hotPixels)
    EXPECT_TRUE(result.masters.badPixels.Bad(result.frame.frame.Index(hot.x, hot.y))) << hot.x << "," << hot.y;
  for (int y = 1; y <= night.rows; ++y)
    EXPECT_TRUE(result.masters.badPixels.Bad(result.frame.frame.Index(night.deadColumn, y))) << "row " << y;
  EXPECT_LE(result.masters.badPixels.hot + result.masters.badPixels.low,
            static_cast<int>(night.hotPixels.size()) + night.rows + 10);
  // Every pixel, the corrected ones too, within five standard deviations of the scene.
  for (int y = 1; y <= night.rows; ++y)
    for (int x = 1; x <= night.cols; ++x) {
      const double sigma = std::sqrt(ExpectedVariance(result.files, response, x, y));
      const double residual = result.frame.frame.At(x, y) - Truth(night, response, x, y);
      const double allowed = IsDefect(night, x, y) ? 5 * std::sqrt(night.skyLevel + 100) : 5.5 * sigma;
      EXPECT_LT(std::fabs(residual), allowed) << "pixel " << x << "," << y;
    }
  // What measures is told to leave the map's pixels out.
  EXPECT_EQ(result.read.unusable, result.masters.badPixels.mask);
}

VectorPixels PixelsOf(const FrameRead& frame) {
  std::vector<std::uint16_t> values;
  for (int y = 1; y <= frame.param.rows; ++y) values.insert(values.end(), frame.Row(y), frame.Row(y) + frame.param.cols);
  return VectorPixels(frame.param.cols, frame.param.rows, values);
}

StarDetection Detect(const FrameRead& frame) { return DetectStars(PixelsOf(frame), DetectionSettings{}); }

const DetectedStar* Near(const StarDetection& found, double x, double y) {
  for (const DetectedStar& star : found.stars)
    if (std::hypot(star.x - x, star.y - y) < 1.5) return &star;
  return nullptr;
}

TEST(CalibratedNight, StarsAsOnAFrameWithoutDefects) {
  testing::TempDir dir;
  const Calibrated result = CalibrateNight(dir.path(), test::TestNight(), {});
  ASSERT_FALSE(result.frame.frame.Empty());
  const RawNight& night = result.files.night;
  std::mt19937 random(99);
  // A camera of the flat's median response all over, without a defect.
  const std::vector<double> clean = test::RenderClean(night, FlatMedian(night), random);
  FrameRead cleanFrame;
  cleanFrame.param.cols = static_cast<Word>(night.cols);
  cleanFrame.param.rows = static_cast<Word>(night.rows);
  ASSERT_TRUE(AllocatePixelRows(cleanFrame.pixels, night.cols, night.rows));
  for (int y = 1; y <= night.rows; ++y)
    for (int x = 1; x <= night.cols; ++x)
      cleanFrame.Row(y)[x - 1] = static_cast<Word>(std::clamp(clean[(y - 1) * night.cols + (x - 1)], 0.0, 65535.0));
  const VectorPixels calibratedPixels = PixelsOf(result.read), plainPixels = PixelsOf(cleanFrame);
  const StarDetection calibrated = DetectStars(calibratedPixels, {}), plain = DetectStars(plainPixels, {});
  for (const test::NightStar& star : night.stars) {
    const DetectedStar* a = Near(calibrated, star.x, star.y);
    const DetectedStar* b = Near(plain, star.x, star.y);
    ASSERT_NE(a, nullptr) << star.x << "," << star.y;
    ASSERT_NE(b, nullptr) << star.x << "," << star.y;
    // Both frames' noise: a few hundredths of a pixel for these stars.
    const double width = std::sqrt(2.0) * 3.0 / std::max(std::min(a->snr, b->snr), 1.0);
    EXPECT_NEAR(a->x, b->x, 0.1 + width) << star.x << "," << star.y;
    EXPECT_NEAR(a->y, b->y, 0.1 + width) << star.x << "," << star.y;
    // Magnitudes as the measuring road takes them, in an aperture; within four times both
    // frames' noise of it (sky in the circle and the star's own light, one electron a count):
    // of sixteen measures one at three times is to be expected.
    const ApertureMeasure ma = MeasureAperture(calibratedPixels, a->x, a->y, 6, 10, 15);
    const ApertureMeasure mb = MeasureAperture(plainPixels, b->x, b->y, 6, 10, 15);
    ASSERT_TRUE(ma.valid && mb.valid);
    const auto share = [](const ApertureMeasure& m) {
      return (m.pixels * m.skyNoise * m.skyNoise + m.flux) / (m.flux * m.flux);
    };
    EXPECT_NEAR(-2.5 * std::log10(ma.flux / mb.flux), 0.0, 4 * 1.0857 * std::sqrt(share(ma) + share(mb)))
        << star.x << "," << star.y;
  }
}

// A colour camera: the flat's colours differ, the calibrated mosaic turns into the luminance
// of the scene on the mosaic's own grid: the stars stay where they are.
TEST(CalibratedNight, BayerMosaicBecomesTheSceneLuminanceWithoutShift) {
  for (const BayerPattern pattern : {BayerPattern::kRGGB, BayerPattern::kBGGR, BayerPattern::kGRBG, BayerPattern::kGBRG}) {
    testing::TempDir dir;
    RawNight night = test::TestNight();
    night.bayer = pattern;
    night.colourGain[0] = 0.55;
    night.colourGain[2] = 0.75;
    const Calibrated result = CalibrateNight(dir.path(), night, {});
    ASSERT_FALSE(result.frame.frame.Empty());
    EXPECT_TRUE(result.read.unusable.empty());
    const double response = FlatMedian(night);
    // The luminance is the scene smoothed by [1 2 1; 2 4 2; 1 2 1] / 16 away from the edge;
    // its noise that of the pixels so smoothed.
    static constexpr double kWeights[3] = {1, 2, 1};
    double squares = 0, expected = 0;
    int count = 0;
    for (int y = 3; y <= night.rows - 2; ++y)
      for (int x = 3; x <= night.cols - 2; ++x) {
        bool nearDefect = false;
        double truth = 0, variance = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const double w = kWeights[dx + 1] * kWeights[dy + 1] / 16;
            truth += w * Truth(night, response, x + dx, y + dy);
            variance += w * w * ExpectedVariance(result.files, response, x + dx, y + dy);
            nearDefect = nearDefect || IsDefect(night, x + dx, y + dy);
          }
        if (nearDefect) continue;
        const double residual = result.frame.frame.At(x, y) - truth;
        squares += residual * residual;
        expected += variance;
        ++count;
      }
    const double rms = std::sqrt(squares / count), noise = std::sqrt(expected / count);
    EXPECT_LT(rms, 1.1 * noise) << BayerName(pattern);
    const StarDetection found = Detect(result.read);
    for (const test::NightStar& star : night.stars) {
      const DetectedStar* a = Near(found, star.x, star.y);
      ASSERT_NE(a, nullptr) << BayerName(pattern) << " " << star.x << "," << star.y;
      EXPECT_NEAR(a->x, star.x, 0.1) << BayerName(pattern);
      EXPECT_NEAR(a->y, star.y, 0.1) << BayerName(pattern);
    }
  }
}

}  // namespace
}  // namespace qv
