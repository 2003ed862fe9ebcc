// The limiting magnitude of a solved frame: the catalogue magnitude of the faintest star the
// detection still finds, from the zero point of the matched stars and the frame's sky noise.
#pragma once

#include <optional>

#include "observation/frame_solving.h"

namespace qv {

// The signal-to-noise ratio at which a star counts as the faintest the frame shows.
inline constexpr double kLimitingSnr = 5.0;

// The magnitude (in the catalogue's band) of a star of signal-to-noise `snr` on the frame.
// The zero point is the median of catalogue magnitude + 2.5 log10(flux) over the matched,
// used, unsaturated stars; a faint star's S/N is flux / (sky noise sqrt(4 pi) sigma), the
// detection's measure for stars far below the sky (sigma from the frame's typical FWHM).
// Nothing when the frame is not solved, no matched star gives a zero point, or the sky
// noise or the width is unknown.
std::optional<double> FrameLimitingMagnitude(const SolvedFrame& solved, double snr = kLimitingSnr);

}  // namespace qv
