/*
 * Builds the texts of a chart: the title with its centre and field, and the info lines for a
 * picked star. Places, magnitudes and flags are worded and rounded by the catalogue kind that
 * ClassifyCatalogue reports. SymbolRadius sizes a star's circle from its magnitude against a
 * reference for each catalogue. InfoBoxCorner puts the info box beside the star, on the side away
 * from the chart centre when it fits there.
 */
#include "catalogues/chart/chart_texts.h"

#include <algorithm>
#include <cmath>

#include "catalogues/catalogue_selection.h"
#include "catalogues/sexagesimal.h"
#include "catalogues/usno_zones.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

// A catalogue value counts as given below this size (proper motion, errors, colour index).
constexpr float kGivenBelow = 100.0f;

bool IsTychoOrAct(CatalogueKind k) { return k == CatalogueKind::kTycho || k == CatalogueKind::kACT; }

bool IsUcac4(CatalogueKind k) { return k == CatalogueKind::kUCAC4; }

// UCAC4's Flag names the magnitude it took (hundreds).
std::string Ucac4BandText(const StarDataType& star, bool prefix) {
  // Uses the hundreds of Flag: 312 gives 3, an APASS B magnitude, and anything outside 1..4 is an
  // assumed magnitude.
  switch (Trunc(star.Flag / 100.0)) {
    case 1: return prefix ? "a = " : "UCAC aperture mag";
    case 2: return prefix ? "f = " : "UCAC model-fit mag";
    case 3: return prefix ? "B = " : "APASS B mag";
    case 4: return prefix ? "V = " : "APASS V mag";
    default: return prefix ? "m = " : "mag assumed";
  }
}

// A value of 100 or more, in either sign, marks a quantity the catalogue does not give.
bool Given(float value) { return std::fabs(value) < kGivenBelow; }

std::string Signed(float value, int width, int decimals) {
  return (value >= 0 ? "+" : "") + FormatReal(value, width, decimals);
}

std::string MagnitudePrefix(const StarDataType& star, CatalogueKind kind) {
  const std::int64_t band = Trunc(star.Flag / 100.0);
  if (IsUsnoCatalogue(kind)) return band == 1 ? "B = " : band == 2 ? "R = " : "m = ";
  if (IsTychoOrAct(kind)) return band == 1 ? "B = " : band == 2 ? "V = " : "m = ";
  if (IsUcac4(kind)) return Ucac4BandText(star, true);
  if (kind == CatalogueKind::kGaiaDR3) return "G = ";
  return "m = ";
}

}  // namespace

std::string ChartTitle(double ra_hours, double de_deg, double fieldW_deg, double fieldH_deg) {
  char raSign = '+', deSign = '+';
  std::string h, m, s, d, dm, ds;
  HMSStrings(ra_hours, 0, raSign, h, m, s);
  HMSStrings(de_deg, 0, deSign, d, dm, ds);
  // The field is shown in arcminutes: 0.5 degrees gives 30.0'.
  return std::string(1, kAlpha) + " = " + h + "h " + m + "m " + s + "s  " + kDelta + " = " + deSign + d +
         kDegreeSign + " " + dm + "' " + ds + "''" + "  (" + FormatReal(fieldW_deg * 60, 3, 1) + "' x " +
         FormatReal(fieldH_deg * 60, 3, 1) + "') ";
}

int SymbolRadius(const std::string& catalog, float magLimit, float mag) {
  const CatalogueKind kind = ClassifyCatalogue(catalog);
  float reference = magLimit;
  // Above a catalogue's own reference the limit is capped: a GSC chart to 17 mag draws a 12 mag
  // star with radius 16 - 12 = 4.
  if (kind == CatalogueKind::kGSC && magLimit >= 16) reference = 16;
  if (IsUsnoCatalogue(kind) && magLimit >= 20) reference = 20;
  if (IsTychoOrAct(kind) && magLimit >= 11) reference = 11;
  if (IsUcac4(kind) && magLimit >= 16) reference = 16;
  if (kind == CatalogueKind::kGaiaDR3 && magLimit >= 18) reference = 18;
  const float radius = reference - mag;
  // A NaN magnitude or limit gives radius 0. The clamp keeps any other value within plus or minus
  // kLargestSymbolRadius.
  if (std::isnan(radius)) return 0;
  const auto largest = static_cast<float>(kLargestSymbolRadius);
  return static_cast<int>(Round(std::clamp(radius, -largest, largest)));
}

std::string FlagText(const StarDataType& star, const std::string& catalog) {
  const CatalogueKind kind = ClassifyCatalogue(catalog);
  if (kind == CatalogueKind::kGSC) {
    switch (Round(star.Flag)) {
      case 1: return "Galaxy";
      case 2: return "Blend";
      case 3: return "Nonstellar";
      case 5: return "Artifact";
      default: return "";
    }
  }
  if (IsUsnoCatalogue(kind)) {
    if (star.Flag >= 300) return "mag assumed";
    // A Flag of 300 or more means an assumed magnitude; otherwise a non-zero last digit marks an
    // uncertain one.
    return Trunc(star.Flag) % 10 > 0 ? "mag uncertain" : "";
  }
  if (IsTychoOrAct(kind)) {
    // Keeps the last two digits: Flag 321 gives f = 21 and the text "Q = 2 (Var ?) mag assumed".
    const std::int64_t f = Trunc(star.Flag) % 100;
    std::string text = f == 0 ? "HIP Star" : "Q = " + std::to_string(f / 10) + " ";
    if (f % 10 == 1 || f % 10 == 3) text += "(Var ?)";
    if (f % 10 == 2) text += "(Var)";
    if (star.Flag >= 300) text += " mag assumed";
    return text;
  }
  if (IsUcac4(kind)) return Ucac4BandText(star, false);
  // Gaia's flag is the parallax (mas), 0 when the catalogue gives none.
  if (kind == CatalogueKind::kGaiaDR3 && star.Flag > 0) return "plx = " + FormatReal(star.Flag, 5, 3) + " mas";
  return "";
}

InfoText StarInfoText(const StarDataType& star, const std::string& catalog) {
  const CatalogueKind kind = ClassifyCatalogue(catalog);
  const bool usno = IsUsnoCatalogue(kind);
  const bool tycho = IsTychoOrAct(kind);
  // Places, errors and magnitudes to the precision the catalogue gives: Tycho, ACT, UCAC4 and
  // Gaia to milliarcseconds and millimagnitudes.
  const bool gaia = kind == CatalogueKind::kGaiaDR3;
  const bool precise = tycho || IsUcac4(kind) || gaia;
  InfoText info;
  // The base height, plus 20 for the two proper-motion lines, 15 for the colour line and 15 for a
  // flag line.
  info.height = 90 + (Given(star.pmRa) ? 20 : 0) + (Given(star.colIndx) ? 15 : 0) + (star.Flag != 0 ? 15 : 0);
  int row = 0;
  auto add = [&info, &row](std::string text, int advance) {
    info.lines.push_back({0, row, std::move(text)});
    row += advance;
  };

  std::string name = star.Design;
  if (star.NoEntries > 0) {
    const int n = star.NoEntries;
    name += "  (" + std::to_string(n) + (n == 1 ? " Entry)" : " Entries)");
  }
  add(name, 15);

  // RA is given to k decimals of seconds and Dec to one fewer: 3 and 2 for the precise catalogues,
  // 2 and 1 for the rest.
  const int k = precise ? 3 : 2;
  char sign = '+';
  std::string a, b, c;
  HMSStrings(star.Ra, k, sign, a, b, c);
  add(std::string(1, kAlpha) + " = " + a + "h " + b + "m " + c + "s", 10);
  HMSStrings(star.De, k - 1, sign, a, b, c);
  const std::string dec = std::string(1, kDelta) + " = " + sign + a + kDegreeSign + " " + b + "' " + c + "''";
  if (star.PosErr >= 0) {
    const int decimals = precise ? 2 : 1;
    // The error text goes at 5.5 pixels per character of the Dec text, 5 pixels above the Dec row,
    // so that it follows that line.
    info.lines.push_back({static_cast<int>(Round(5.5 * static_cast<double>(dec.size()))), row - 5,
                          std::string(" ") + kPlusMinus + " " + FormatReal(star.PosErr, decimals + 2, decimals) + "''"});
  }
  add(dec, 15);

  if (Given(star.pmRa)) {
    add(std::string(1, kMicroSign) + kAlpha + " = " + Signed(star.pmRa, 6, 4) + "s/yr", 10);
    add(std::string(1, kMicroSign) + kDelta + " = " + Signed(star.pmDe, 5, 3) + "''/yr", 15);
  }

  // Magnitude decimals are 1 for USNO, 3 for the precise catalogues and 2 for the rest.
  const int j = usno ? 1 : precise ? 3 : 2;
  std::string magnitude = MagnitudePrefix(star, kind) + FormatReal(star.mag, j + 2, j) + "mag";
  if (Given(star.magErr)) {
    // Only Tycho gives its error to three decimals; ACT shares two decimals with the others.
    const int decimals = kind == CatalogueKind::kTycho ? 3 : 2;
    magnitude += std::string(" ") + kPlusMinus + " " + FormatReal(star.magErr, decimals + 2, decimals) + "mag";
  }
  add(magnitude, 15);

  if (Given(star.colIndx)) {
    const char* colour = usno ? "B-R" : gaia ? "BP-RP" : "B-V";
    add(std::string(colour) + " = " + FormatReal(star.colIndx, 3, usno ? 1 : 3) + "mag", 15);
  }

  const std::string flag = FlagText(star, catalog);
  if (!flag.empty()) add(flag, 15);
  return info;
}

BoxCorner InfoBoxCorner(int px, int py, int w, int h, int centreX, int centreY) {
  // The box goes left of and above the point when the point is past the centre and the box fits
  // before it; otherwise it goes 5 pixels right of and below the point. For example, px = 500,
  // centreX = 320 and w = 150 give x = 347.
  return {px > centreX && px > w + 3 ? px - w - 3 : px + 5, py > centreY && py > h + 3 ? py - h - 3 : py + 5};
}

}  // namespace qv
