// Writes into DIRECTORY the settings file of a FITS camera whose image directory is
// DIRECTORY/CCD/, and there SAMPLE.FIT: a 200 x 120 frame of 16 bits with a gentle sky
// gradient and a few stars, titled "SAMPLE FIELD"; BLINK1.FIT and BLINK2.FIT, two
// exposures of one field on a flat sky, the second moved by (4, 3) pixels, in which a moving
// object goes from field pixel (60, 90) to (80, 90); and the element directory DIRECTORY/ELM/
// with CERES.ELM, the elements of (1) Ceres for 2024.
// With GSC_ROOT the settings also choose the GSC on that catalogue root, with a chart field of
// 30 arcminutes and the magnitude limit 17.
// Usage: make_e2e_sample DIRECTORY [GSC_ROOT]
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/settings.h"
#include "ephem/constants.h"
#include "ephem/element_file.h"
#include "ephem/orbit_position.h"
#include "ephem/orbit_type.h"
#include "platform/host/files.h"

namespace {

constexpr int kCols = 200;
constexpr int kRows = 120;

std::string Card(const std::string& key, const std::string& value) {
  std::string card = key;
  card.resize(8, ' ');
  if (!value.empty()) card += "= " + value;
  card.resize(80, ' ');
  return card;
}

struct Star {
  double x, y, peak;
};

double StarLight(double x, double y, const Star& s) {
  const double r2 = (x - s.x) * (x - s.x) + (y - s.y) * (y - s.y);
  return s.peak * std::exp(-r2 / 4.5);
}

std::uint16_t Value(int x, int y) {
  static const Star stars[] = {{50, 30, 20000}, {140, 80, 40000}, {100, 60, 8000}, {170, 20, 12000}};
  double value = 1000 + 3.0 * x + 2.0 * y;
  for (const Star& s : stars) value += StarLight(x, y, s);
  return static_cast<std::uint16_t>(std::min(value, 65535.0));
}

// Pixel (x, y) of blink frame 1 or 2: the field moved by (4, 3) in frame 2, the stars well
// inside the frame so that both frames hold the same histogram.
std::uint16_t BlinkValue(int frame, int x, int y) {
  static const Star stars[] = {{100, 40, 30000}, {150, 70, 20000}, {40, 30, 15000}};
  const double fx = frame == 1 ? x : x - 4;
  const double fy = frame == 1 ? y : y - 3;
  double value = 1000;
  for (const Star& s : stars) value += StarLight(fx, fy, s);
  value += StarLight(fx, fy, frame == 1 ? Star{60, 90, 25000} : Star{80, 90, 25000});
  return static_cast<std::uint16_t>(std::min(value, 65535.0));
}

template <typename PixelValue>
std::string FitsFrame(const std::string& object, PixelValue value) {
  std::string bytes;
  for (const std::string& card :
       {Card("SIMPLE", "T"), Card("BITPIX", "16"), Card("NAXIS", "2"), Card("NAXIS1", std::to_string(kCols)),
        Card("NAXIS2", std::to_string(kRows)), Card("BZERO", "32768"), Card("BSCALE", "1"),
        Card("OBJECT", "'" + object + "'"), Card("DATE-OBS", "'1999-03-05'"), Card("TIME-OBS", "'00:21:30'"),
        Card("EXPTIME", "60.0"), Card("END", "")}) {
    bytes += card;
  }
  bytes.resize((bytes.size() + 2879) / 2880 * 2880, ' ');
  for (int y = 1; y <= kRows; ++y) {
    for (int x = 1; x <= kCols; ++x) {
      const auto stored = static_cast<std::uint16_t>(value(x, y) - 32768);
      bytes += static_cast<char>(stored >> 8);
      bytes += static_cast<char>(stored & 0xFF);
    }
  }
  bytes.resize((bytes.size() + 2879) / 2880 * 2880, '\0');
  return bytes;
}

// (1) Ceres, MPC elements for epoch 2024 Mar. 31.0 TT.
qv::OrbitType Ceres() {
  qv::OrbitType elements;
  const double a = 2.7675;  // AU
  elements.Name = "Ceres";
  elements.ShortName = "1";
  elements.e = 0.0785;
  elements.q = a * (1.0 - elements.e);
  elements.JDEpoch = 2460400.5;
  elements.Tp = elements.JDEpoch - 200.0 / (qv::kGaussDegreesPerDay / (a * std::sqrt(a)));
  elements.i = 10.59 * qv::kDegToRad;
  elements.o = 80.30 * qv::kDegToRad;
  elements.w = 73.60 * qv::kDegToRad;
  elements.m0 = 3.3f;
  elements.kmag = 0.12f;
  elements.Source = "MPC 2024";
  return elements;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: make_e2e_sample DIRECTORY [GSC_ROOT]\n");
    return 2;
  }
  std::string directory = argv[1];
  if (directory.back() != '/') directory += '/';
  const std::string images = directory + "CCD/";
  const std::string elements = directory + "ELM/";
  std::filesystem::create_directories(images);
  std::filesystem::create_directories(elements);
  qv::InitData.SetDefaults();
  qv::InitData.CCD = qv::FITSCCD;
  qv::InitData.CCDPath = images;
  qv::InitData.CCDExt = "*.F*";
  qv::InitData.HiRes = 0;
  qv::InitData.EphemPath = elements;
  qv::InitData.EphemExt = "*.ELM";
  if (argc == 3) {
    qv::InitData.StarCatalog = "*GSC*";
    qv::InitData.GSCPath1 = argv[2];
    qv::InitData.GSCPath2 = argv[2];
    qv::InitData.FieldY = 30;
    qv::InitData.FieldX = 40;
    qv::InitData.Mag = 17;
    qv::InitData.Rot = 0;
  }
  if (!qv::WriteFileReplacing(directory + qv::kSettingsFileName, qv::InitData.Serialize()) ||
      !qv::WriteFileReplacing(images + "SAMPLE.FIT", FitsFrame("SAMPLE FIELD", Value)) ||
      !qv::WriteFileReplacing(images + "BLINK1.FIT",
                              FitsFrame("BLINK FIELD", [](int x, int y) { return BlinkValue(1, x, y); })) ||
      !qv::WriteFileReplacing(images + "BLINK2.FIT",
                              FitsFrame("BLINK FIELD", [](int x, int y) { return BlinkValue(2, x, y); })) ||
      !qv::WriteFileReplacing(elements + "CERES.ELM", qv::ElementLine(Ceres()) + "\r\n")) {
    std::fprintf(stderr, "cannot write into %s\n", directory.c_str());
    return 1;
  }
  return 0;
}
