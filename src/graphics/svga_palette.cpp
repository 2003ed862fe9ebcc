/*
 * Copies the 16 palette entries into a DAC block and loads registers 0..15 with one call.
 */
#include "graphics/svga_palette.h"

#include <array>

#include "platform/graph/graph.h"

namespace qv {

void SetVGAPalette16(const DacPalette16& palette) {
  std::array<DacColour, 16> block;
  for (std::size_t i = 0; i < block.size(); ++i) {
    block[i] = {palette[i].red, palette[i].green, palette[i].blue};
  }
  graph::SetDacBlock(0, block);
}

}  // namespace qv
