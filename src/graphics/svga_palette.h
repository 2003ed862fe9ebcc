// The 16 colours of the graphics screen.
#pragma once

#include "core/dac_palette.h"

namespace qv {

// Loads the 16 entries into DAC registers 0..15 in one go.
void SetVGAPalette16(const DacPalette16& palette);

}  // namespace qv
