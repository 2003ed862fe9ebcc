// Writes into DIRECTORY the settings file of a FITS camera whose image directory is
// DIRECTORY/CCD/, and there SAMPLE.FIT: a 200 x 120 frame of 16 bits with a gentle sky
// gradient and a few stars, titled "SAMPLE FIELD".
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

std::uint16_t Value(int x, int y) {
  static const Star stars[] = {{50, 30, 20000}, {140, 80, 40000}, {100, 60, 8000}, {170, 20, 12000}};
  double value = 1000 + 3.0 * x + 2.0 * y;
  for (const Star& s : stars) {
    const double r2 = (x - s.x) * (x - s.x) + (y - s.y) * (y - s.y);
    value += s.peak * std::exp(-r2 / 4.5);
  }
  return static_cast<std::uint16_t>(std::min(value, 65535.0));
}

std::string FitsFrame() {
  std::string bytes;
  for (const std::string& card :
       {Card("SIMPLE", "T"), Card("BITPIX", "16"), Card("NAXIS", "2"), Card("NAXIS1", std::to_string(kCols)),
        Card("NAXIS2", std::to_string(kRows)), Card("BZERO", "32768"), Card("BSCALE", "1"),
        Card("OBJECT", "'SAMPLE FIELD'"), Card("DATE-OBS", "'1999-03-05'"), Card("TIME-OBS", "'00:21:30'"),
        Card("EXPTIME", "60.0"), Card("END", "")}) {
    bytes += card;
  }
  bytes.resize((bytes.size() + 2879) / 2880 * 2880, ' ');
  for (int y = 1; y <= kRows; ++y) {
    for (int x = 1; x <= kCols; ++x) {
      const auto stored = static_cast<std::uint16_t>(Value(x, y) - 32768);
      bytes += static_cast<char>(stored >> 8);
      bytes += static_cast<char>(stored & 0xFF);
    }
  }
  bytes.resize((bytes.size() + 2879) / 2880 * 2880, '\0');
  return bytes;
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
  std::filesystem::create_directories(images);
  qv::InitData.SetDefaults();
  qv::InitData.CCD = qv::FITSCCD;
  qv::InitData.CCDPath = images;
  qv::InitData.CCDExt = "*.F*";
  qv::InitData.HiRes = 0;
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
      !qv::WriteFileReplacing(images + "SAMPLE.FIT", FitsFrame())) {
    std::fprintf(stderr, "cannot write into %s\n", directory.c_str());
    return 1;
  }
  return 0;
}
