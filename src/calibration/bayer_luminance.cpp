#include "calibration/bayer_luminance.h"

#include "calibration/row_bands.h"

namespace qv {

namespace {

// The weights over the 3 x 3 neighbourhood, row by row, the centre at [1][1]: bilinear for
// the red and blue samples; the green ones of a green pixel's corners join its own, which
// keeps the luminance's weights the same at every pixel.
constexpr float kWeights[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};

// The value of colour `colour` at pixel (x, y) interpolated from its samples; `found` false
// when no sample of the colour is at hand.
float ColourAt(const FloatFrame& frame, BayerPattern pattern, int xOffset, int yOffset, const BadPixelMap& map,
               int colour, int x, int y, bool& found) {
  float sum = 0, total = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if (nx < 1 || nx > frame.cols || ny < 1 || ny > frame.rows) continue;
      if (BayerColourAt(pattern, xOffset, yOffset, nx, ny) != colour) continue;
      const std::size_t i = frame.Index(nx, ny);
      if (map.Bad(i)) continue;
      const float w = kWeights[dy + 1][dx + 1];
      sum += w * frame.pixels[i];
      total += w;
    }
  found = total > 0;
  return found ? sum / total : 0;
}

}  // namespace

const char* MosaicOutputName(MosaicOutput output) {
  switch (output) {
    case MosaicOutput::kRed: return "red";
    case MosaicOutput::kGreen: return "green";
    case MosaicOutput::kBlue: return "blue";
    case MosaicOutput::kLuminance: break;
  }
  return "luminance";
}

FloatFrame DebayeredFrame(const FloatFrame& frame, BayerPattern pattern, int xOffset, int yOffset,
                          MosaicOutput output, const BadPixelMap& map, int threads) {
  FloatFrame out = FilledFrame(frame.cols, frame.rows, 0);
  ForEachRowBand(frame.rows, threads, [&](int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = 1; x <= frame.cols; ++x) {
        bool found = false;
        float value = 0;
        if (output == MosaicOutput::kLuminance) {
          // (R + 2G + B) / 4 from the colours that are at hand.
          static constexpr float kShare[3] = {1, 2, 1};
          float sum = 0, total = 0;
          for (int colour = 0; colour < 3; ++colour) {
            bool here = false;
            const float c = ColourAt(frame, pattern, xOffset, yOffset, map, colour, x, y, here);
            if (!here) continue;
            sum += kShare[colour] * c;
            total += kShare[colour];
          }
          found = total > 0;
          value = found ? sum / total : 0;
        } else {
          value = ColourAt(frame, pattern, xOffset, yOffset, map, static_cast<int>(output) - 1, x, y, found);
        }
        out.pixels[out.Index(x, y)] = found ? value : frame.At(x, y);
      }
  });
  return out;
}

}  // namespace qv
