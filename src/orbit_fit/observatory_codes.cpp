/*
 * Reads the observatory-code list into a map from three-character code to Observatory, finds that
 * list in a directory, and builds an Observatory from the program's own settings. Lines that do
 * not start with a code and a blank are skipped silently; a code whose numbers are damaged is left
 * out.
 */
#include "orbit_fit/observatory_codes.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "core/text_utils.h"
#include "ephem/constants.h"
#include "ephem/observer.h"

namespace qv::orbit_fit {

namespace {

std::optional<double> Number(const std::string& text) {
  const std::string trimmed = Trim(text);
  const char* begin = trimmed.data();
  const char* end = trimmed.data() + trimmed.size();
  if (begin != end && *begin == '+') ++begin;
  double value = 0.0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  // The emptiness test comes after from_chars, which on an empty range reports an error anyway.
  if (trimmed.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::string Columns(const std::string& line, std::size_t first, std::size_t last) {
  if (line.size() < first) return {};
  return line.substr(first - 1, std::min(line.size(), last) - (first - 1));
}

bool IsCode(const std::string& text) {
  // First character a letter or digit, then two digits: "695" and "G96" qualify.
  return text.size() == 3 && std::isalnum(static_cast<unsigned char>(text[0])) &&
         std::isdigit(static_cast<unsigned char>(text[1])) && std::isdigit(static_cast<unsigned char>(text[2]));
}

}  // namespace

ObservatoryCodes ReadObservatoryCodes(const std::vector<std::string>& lines) {
  ObservatoryCodes codes;
  for (std::string line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The <pre> of the page may share its line with the first code.
    const std::size_t pre = line.find("<pre>");
    if (pre != std::string::npos) line = line.substr(pre + 5);
    if (line.size() < 4 || !IsCode(line.substr(0, 3)) || line[3] != ' ') continue;
    Observatory observatory;
    observatory.name = Trim(Columns(line, 31, line.size()));
    const std::optional<double> longitude = Number(Columns(line, 5, 13));
    const std::optional<double> rhoCos = Number(Columns(line, 14, 21));
    const std::optional<double> rhoSin = Number(Columns(line, 22, 30));
    // All three numbers give a fixed site; all three blank give an observer without a fixed place;
    // anything between is dropped. A later line with the same code replaces an earlier one.
    if (longitude && rhoCos && rhoSin) {
      observatory.longitudeEast_deg = *longitude;
      observatory.rhoCosPhi = *rhoCos;
      observatory.rhoSinPhi = *rhoSin;
    } else if (Trim(Columns(line, 5, 30)).empty()) {
      observatory.fixed = false;
    } else {
      continue;  // damaged numbers: the code stays unknown rather than misplaced
    }
    codes[line.substr(0, 3)] = observatory;
  }
  return codes;
}

std::optional<std::string> ObservatoryCodesFile(const std::string& directory) {
  std::error_code error;
  // An empty directory means the current one; if the directory cannot be read the loop runs no
  // times and nothing is returned. The file name matches whatever its case, and the first matching
  // entry in directory order wins.
  for (const auto& entry : std::filesystem::directory_iterator(directory.empty() ? "." : directory, error)) {
    const std::string name = UpCaseStr(entry.path().filename().string());
    if ((name == "OBSCODES.HTML" || name == "OBSCODES.TXT") && entry.is_regular_file(error)) {
      return entry.path().string();
    }
  }
  return std::nullopt;
}

Observatory OwnObservatory(double longitudeWest_deg, double latitude_deg, double height_m) {
  Observatory observatory;
  observatory.name = "the observatory of the settings";
  // West-positive to east: 75 west gives 285, -10 west gives 10, 0 gives 0.
  observatory.longitudeEast_deg = std::fmod(360.0 - longitudeWest_deg, 360.0);
  // Fills the parallax constants from geodetic latitude and height; sine is written before cosine.
  GeocentricLat(latitude_deg * kDegToRad, height_m, observatory.rhoSinPhi, observatory.rhoCosPhi);
  return observatory;
}

}  // namespace qv::orbit_fit
