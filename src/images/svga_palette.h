// The 16 colours of the graphics screen.
#pragma once

#include "images/image_param.h"

namespace qv {

// Loads the 16 entries into DAC registers 0..15 in one go.
void SetVGAPalette16(const DacPalette16& palette);

}  // namespace qv
