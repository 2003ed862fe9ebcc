// The width of a Gaussian star image: its full width at half maximum over its sigma.
#pragma once

namespace qv {

inline constexpr double kFwhmPerSigma = 2.3548200450309493;  // 2 sqrt(2 ln 2)

}  // namespace qv
