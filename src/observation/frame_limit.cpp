/*
 * Estimates a solved frame's limiting magnitude: a median zero point from the matched stars'
 * catalogue magnitudes and fluxes, then the flux a star of the given S/N needs over the sky noise.
 */
#include "observation/frame_limit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "reduction/gaussian_width.h"

namespace qv {

namespace {


}  // namespace

std::optional<double> FrameLimitingMagnitude(const SolvedFrame& solved, double snr) {
  if (!solved.solved()) return std::nullopt;
  const StarDetection& detection = solved.detection;
  if (!(detection.skyNoise > 0.0) || !(detection.typicalFwhm > 0.0) || !(snr > 0.0)) return std::nullopt;
  std::vector<double> zeroPoints;
  for (const MatchedReferenceStar& match : solved.matches) {
    if (!match.used || match.saturated || !(match.flux > 0.0)) continue;
    // Matches whose catalogue index falls outside the catalogue, or whose magnitude is not finite,
    // give no zero point.
    if (match.catalogueIndex < 0 || match.catalogueIndex >= static_cast<int>(solved.catalogue.stars.size())) continue;
    const double mag = solved.catalogue.stars[match.catalogueIndex].record.mag;
    if (!std::isfinite(mag)) continue;
    zeroPoints.push_back(mag + 2.5 * std::log10(match.flux));
  }
  if (zeroPoints.empty()) return std::nullopt;
  const auto middle = zeroPoints.begin() + static_cast<std::ptrdiff_t>(zeroPoints.size() / 2);
  std::nth_element(zeroPoints.begin(), middle, zeroPoints.end());
  double zeroPoint = *middle;
  // For an even count the median is the mean of the two middle values: with zero points 20.1,
  // 20.3, 20.4, 20.6 the middle is 20.4, the largest below it is 20.3, giving 20.35.
  if (zeroPoints.size() % 2 == 0) zeroPoint = 0.5 * (zeroPoint + *std::max_element(zeroPoints.begin(), middle));
  const double sigma = detection.typicalFwhm / kFwhmPerSigma;
  // The flux at which flux / (noise sqrt(4 pi) sigma) equals `snr`.
  const double limitingFlux = snr * detection.skyNoise * std::sqrt(4.0 * std::numbers::pi) * sigma;
  return zeroPoint - 2.5 * std::log10(limitingFlux);
}

}  // namespace qv
