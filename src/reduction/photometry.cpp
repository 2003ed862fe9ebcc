#include "reduction/photometry.h"

#include <cmath>

namespace qv {

double magDiff(float I1, float I2) {
  return static_cast<double>(std::log(static_cast<long double>(I2) / I1) / std::log(magBase));
}

double IntensityRatio(float m1, float m2) {
  return static_cast<double>(std::pow(magBase, static_cast<long double>(m2) - m1));
}

namespace {

// Magnitude whose intensity is the reference for the zero point.
constexpr float kReferenceMag = 15.0F;

// Zero point from the used reference stars and the magnitudes of all entries 0..No+1;
// mag[1..No] hold the catalogue magnitudes on entry. Returns the consistency figure F.
double FitMagnitudes(int No, const SingleVector& I, const BoolVector& use, SingleVector& mag) {
  double F = 0.0;
  int k = 0;
  for (int i = 1; i <= No; ++i) {
    if (!use[i]) continue;
    ++k;
    for (int j = 1; j <= No; ++j) {
      if (j != i && use[j]) F += (static_cast<double>(I[i]) / I[j]) / IntensityRatio(mag[i], mag[j]);
    }
  }
  // One star alone has no pair to compare and is taken as consistent with itself.
  F = k > 1 ? F / (k * (k - 1.0)) : 1.0;

  // Intensity of a star of the reference magnitude, scaled by 1/F like the intensities.
  double S = 0.0;
  for (int i = 1; i <= No; ++i) {
    if (use[i]) S += IntensityRatio(kReferenceMag, mag[i]) * I[i] / F;
  }
  S /= k;

  for (int i = 0; i <= No + 1; ++i) {
    mag[i] = static_cast<float>(
        magDiff(static_cast<float>(I[i] / F), static_cast<float>(S)) + kReferenceMag);
  }
  return F;
}

}  // namespace

void CalcMag(int No, SingleVector Intens, float maxErr, BoolVector& use, int& count,
             SingleVector& mag, double& F) {
  count = 0;
  if (No < 1 || No + 1 > maxObj) return;
  for (int i = 1; i <= No + 1; ++i) use[i] = true;
  const SingleVector catalogue = mag;

  F = FitMagnitudes(No, Intens, use, mag);
  for (int i = 1; i <= No; ++i) {
    const double dmag = static_cast<double>(mag[i]) - catalogue[i];
    use[i] = std::abs(dmag) < maxErr;
    if (use[i]) ++count;
  }

  if (count >= 4) {
    mag = catalogue;
    F = FitMagnitudes(No, Intens, use, mag);
  } else {
    for (int i = 1; i <= No + 1; ++i) use[i] = true;
  }
}

}  // namespace qv
