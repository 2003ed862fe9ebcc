// The Minor Planet Center's list of observatory codes (ObsCodes.html, or the same as plain
// text): for each code the longitude (degrees east) and the parallax constants rho cos phi'
// and rho sin phi' (Earth radii) in fixed columns 1-3, 5-13, 14-21 and 22-30, the name from
// column 31. Lines without the three numbers are observers without a fixed place on the Earth
// (spacecraft, roving observers). The parsing is kept apart from the file.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qv::orbit_fit {

struct Observatory {
  double longitudeEast_deg = 0.0;  // degrees east of Greenwich
  double rhoCosPhi = 0.0;          // distance from the Earth's axis (equatorial radii)
  double rhoSinPhi = 0.0;          // distance from the equator's plane (equatorial radii)
  std::string name;
  bool fixed = true;               // false: a spacecraft or roving observer, no place given
};

using ObservatoryCodes = std::map<std::string, Observatory>;

// The codes of the list's lines (the HTML around the lines of data is passed over).
ObservatoryCodes ReadObservatoryCodes(const std::vector<std::string>& lines);

// The file ObsCodes.html (or ObsCodes.txt) in `directory`, whatever the case of its name;
// nothing when there is none.
std::optional<std::string> ObservatoryCodesFile(const std::string& directory);

// The observatory of the settings: longitude (degrees, west positive, as the settings keep
// it), latitude (degrees) and height (metres) turned into the list's form.
Observatory OwnObservatory(double longitudeWest_deg, double latitude_deg, double height_m);

}  // namespace qv::orbit_fit
