// Whether the extra terms of a richer plate model lower the residuals by more than chance:
// the F test that both the measurement's plate constants and the plate solution from all
// matched stars use to choose their model.
#pragma once

namespace qv {

// Extra terms are kept when the F test gives less than this probability that they lower
// the residuals by chance.
inline constexpr double kExtraTermsSignificance = 1e-3;

// Probability that a variable of Fisher's F distribution with d1 and d2 degrees of freedom
// exceeds F: the significance level at which F shows that extra terms of a fit help.
// Notes: through the regularised incomplete beta function, I_x(d2/2, d1/2) with
// x = d2 / (d2 + d1 F), evaluated by its continued fraction (Abramowitz and Stegun 26.5.8,
// 26.6.2).
double FDistributionUpperTail(double F, double d1, double d2);

// Given: the sums of squared residuals of the fit with fewer terms and of the one with
// `extraConstants` more, which leaves `freedom` degrees of freedom; varianceFloor the least
// residual variance per degree of freedom taken as noise (in the units of the sums), below
// which differences are rounding.
// Returns: whether the F test finds the extra terms significant at kExtraTermsSignificance.
// Notes: false when either count is below 1.
bool ExtraTermsSignificant(double rssFewer, double rssMore, int extraConstants, int freedom,
                           double varianceFloor = 1e-300);

}  // namespace qv
