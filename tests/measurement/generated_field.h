// A generated frame for the measurement: reference stars rendered from known catalogue
// places through a known plate, and a moving object at a known place, on a flat sky with or
// without noise. The reference star table is filled as the star chart fills it.
#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "images/test_image.h"
#include "reduction/objects_info.h"
#include "reduction/synthetic_plate.h"

namespace qv::testing {

struct GeneratedStar {
  std::string designation;
  double x = 0, y = 0;          // true pixel position
  double ra = 0, de = 0;        // hours, degrees
  float mag = 0;
};

class GeneratedField {
 public:
  static constexpr int kCols = 400;
  static constexpr int kRows = 300;
  static constexpr Word kSky = 1000;
  static constexpr double kWidth = 1.3;       // Gaussian sigma of every star (pixels)
  static constexpr double kZeroPoint = 22.0;  // magnitude of one count

  // The plate: 2 arcseconds per pixel, turned 15 degrees, tangent point at the frame centre,
  // the field just south of the equator so that the object's declination lies between 0
  // and -1 degree.
  test::SyntheticPlate plate{10.2, -0.25, 2.0, 15.0, 0.0, 200.5, 150.5};

  // Six reference stars spread over the frame, and the object at a place chosen so that its
  // printed coordinates are far from a rounding step.
  GeneratedField() {
    const struct {
      const char* name;
      double x, y;
      float mag;
    } stars[] = {{"GSC 0240 0011", 62.3, 48.7, 11.62F},  {"GSC 0240 0012", 331.8, 61.2, 12.05F},
                 {"GSC 0240 0013", 207.6, 122.4, 12.48F}, {"GSC 0240 0014", 88.2, 236.9, 11.91F},
                 {"GSC 0240 0015", 318.4, 247.3, 12.87F}, {"GSC 0240 0016", 161.7, 181.8, 13.22F}};
    for (const auto& s : stars) {
      GeneratedStar star;
      star.designation = s.name;
      star.x = s.x;
      star.y = s.y;
      star.mag = s.mag;
      plate.SkyFromPixel(s.x, s.y, star.ra, star.de);
      references.push_back(star);
    }
    object.designation = "object";
    object.ra = 10.0 + 12.0 / 60.0 + 5.4432 / 3600.0;  // 10 12 05.443
    object.de = -(17.0 / 60.0 + 23.437 / 3600.0);      // -00 17 23.44
    object.mag = 13.04F;
    plate.PixelFromSky(object.ra, object.de, object.x, object.y);
  }

  // The frame; `noiseSigma` > 0 adds Gaussian noise of that many counts (fixed seed).
  std::unique_ptr<TestImage> MakeImage(double noiseSigma = 0.0, unsigned seed = 29) const {
    std::vector<double> values(static_cast<std::size_t>(kCols) * kRows, kSky);
    auto render = [&](const GeneratedStar& star) {
      const double flux = std::pow(10.0, 0.4 * (kZeroPoint - star.mag));
      const double peak = flux / (2.0 * std::numbers::pi * kWidth * kWidth);
      for (int y = 1; y <= kRows; ++y) {
        for (int x = 1; x <= kCols; ++x) {
          const double r2 = (x - star.x) * (x - star.x) + (y - star.y) * (y - star.y);
          values[Index(x, y)] += peak * std::exp(-r2 / (2.0 * kWidth * kWidth));
        }
      }
    };
    for (const GeneratedStar& star : references) render(star);
    render(object);
    if (noiseSigma > 0.0) {
      std::mt19937 random(seed);
      std::normal_distribution<double> noise(0.0, noiseSigma);
      for (double& v : values) v += noise(random);
    }
    auto image = std::make_unique<TestImage>(kCols, kRows);
    for (int y = 1; y <= kRows; ++y) {
      for (int x = 1; x <= kCols; ++x) {
        image->Set(x, y, static_cast<Word>(std::clamp(std::round(values[Index(x, y)]), 0.0, 65535.0)));
      }
    }
    image->Param.Bkground = kSky - 50;
    image->Param.Range = 2000;
    image->Param.Date = {2026, 3, 14, 21, 47, 12};
    image->Param.Observer = "J. H. Smith";
    image->Param.Note = "Field of (433) Eros";
    image->Param.PixelWide = 0.009F;  // 9 micrometres
    image->Param.PixelHigh = 0.009F;
    image->Path = "/home/obs/CCD/EROS0314.FIT";
    image->Binning = 1;
    return image;
  }

  // The table as the chart leaves it: the chart centre and the six stars in order, their
  // chart positions those of the image (scale 1).
  void SelectStars(ObjectsInfoType& table) const {
    table = ObjectsInfoType{};
    table.StartChart(plate.ra0(), plate.de0(), kCols / 2, kRows / 2);
    for (const GeneratedStar& star : references) {
      SelectedStar selected;
      selected.designation = star.designation;
      selected.ra = star.ra;
      selected.de = star.de;
      selected.mag = star.mag;
      selected.chartX = static_cast<int>(std::lround(star.x));
      selected.chartY = static_cast<int>(std::lround(star.y));
      table.AddStar(selected, 1.0);
    }
  }

  std::vector<GeneratedStar> references;
  GeneratedStar object;

 private:
  static std::size_t Index(int x, int y) { return static_cast<std::size_t>(y - 1) * kCols + (x - 1); }
};

}  // namespace qv::testing
