// A palette of 16 colours as the VGA's DAC takes it: the image keeps one (the display's
// colours belong to the frame) without needing the graphics screen that shows it.
#pragma once

#include <array>
#include <cstdint>

namespace qv {

// One palette entry: red, green, blue as VGA DAC levels 0..63.
struct DacColor {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const DacColor&) const = default;
};
using DacPalette16 = std::array<DacColor, 16>;

// The standard palette: a grey ramp, entry i = (4i, 4i, 4i), black to nearly full white.
inline DacPalette16 GreyPalette() {
  DacPalette16 palette;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const auto level = static_cast<std::uint8_t>(4 * i);
    palette[i] = {level, level, level};
  }
  return palette;
}

}  // namespace qv
