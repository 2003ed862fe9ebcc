/*
 * Builds the text lines of a measurement's result table from the reduced objects table and the
 * reduction summary: three header lines, one entry line for each index from 0 through the object
 * at No+1, and the mean residual lines. Each entry joins the name, right ascension and declination
 * with their residuals, then magnitude and dmag with photometry, or x and y without. Signed
 * numbers go through SignedDecimal, and RaText and DeText split positions with HMSStrings.
 */
#include "measurement/result_table.h"

#include <cmath>

#include "catalogues/sexagesimal.h"
#include "core/text_utils.h"
#include "ephem/date_string.h"
#include "platform/base/cp437.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

constexpr int kRuleWidth = 74;
constexpr int kNameWidth = 16;

// A position residual: "+0.3 " in the fit, "(+5.2)" outside it, blanks when there is none.
std::string ResidualText(bool shown, bool used, double value, int width) {
  // Without a residual the column is filled with blanks of the same width, so the columns after it
  // stay in place.
  if (!shown) return std::string(static_cast<std::size_t>(width), ' ');
  const std::string number = SignedDecimal(value, 1);
  // Parentheses mark a star that the position fit left out; a star in the fit gets a trailing
  // blank instead.
  return WithBlanks(used ? number + " " : "(" + number + ")", -width);
}

std::string DmagText(bool used, double value) {
  const std::string number = SignedDecimal(value, 2);
  return WithBlanks(used ? number : "(" + number + ")", -7);
}

}  // namespace

std::string SignedDecimal(double value, int decimals) {
  const std::string digits = FormatReal(std::abs(value), 0, decimals);
  // Zero is judged on the printed digits, not on the value: -0.04 with one decimal prints as
  // "0.0", holds only '0' and '.', and so becomes "+0.0".
  const bool zero = digits.find_first_not_of("0.") == std::string::npos;
  return (value < 0.0 && !zero ? "-" : "+") + digits;
}

std::string ResultTitle(const ImageDateTime& date) {
  return "Position: " + DateString(date.Year, date.Month, date.Day, date.Hour, date.Min, date.Sec);
}

std::string RaText(double ra_hours, int decimals) {
  char sign = '+';
  std::string h, m, s;
  HMSStrings(ra_hours, decimals, sign, h, m, s);
  // Seconds that round up to a full minute can carry 23 59 59.996 into 24 h: that is 0 h.
  if (h == "24") h = "00";
  return h + " " + m + " " + s;
}

std::string DeText(double de_deg, int decimals) {
  char sign = '+';
  std::string d, m, s;
  HMSStrings(de_deg, decimals, sign, d, m, s);
  // HMSStrings sets the sign of the declination, which goes before the degrees; right ascension
  // takes no sign.
  return std::string(1, sign) + d + " " + m + " " + s;
}

ResultTable BuildResultTable(const ObjectsInfoType& table, const ReductionSummary& summary,
                             const std::string& objectName, bool extraDigit) {
  ResultTable result;
  const bool photometry = summary.photometry;
  result.header.push_back(std::string("                        ") + kAlpha + "         d" + kAlpha + "        " +
                          kDelta + "        d" + kDelta + "   " + (photometry ? " mag    dmag " : "   x       y  "));
  result.header.push_back(std::string(" # Object            h  m   s      ") + '"' + "     " + kDegreeSign + "  '   " + '"' +
                          "     " + '"' + std::string(17, ' '));
  result.header.push_back(std::string(kRuleWidth, kBoxLine));

  // The object sits one past the last reference star. With No = 3 the loop below makes five lines:
  // entry 0, stars 1 to 3, and the object at 4.
  const int No = table.No;
  const int object = No + 1;
  const int raDecimals = extraDigit ? 3 : 2;
  const int deDecimals = extraDigit ? 2 : 1;
  // The extra digit adds one character to both RA and Dec, and each residual column loses one, so
  // the line keeps its width.
  const int residualWidth = extraDigit ? 6 : 7;
  for (int i = 0; i <= object; ++i) {
    const bool star = i >= 1 && i <= No;
    const bool residual = star || (i == object && summary.objectResiduals);
    // The object's residual, when it is shown, is never in parentheses. Entry 0 never shows a
    // residual, so its posUse value does not matter.
    const bool used = i == object || summary.posUse[i];
    // Only the last digit of a star's index is shown, so star 12 is numbered "2".
    const std::string number = star ? std::to_string(i % 10) : " ";
    const std::string name = i == object ? objectName : table.Designation[i];
    std::string line = " " + number + " " + WithBlanks(name.substr(0, kNameWidth), kNameWidth);
    line += " " + RaText(table.RaObs[i], raDecimals) + ResidualText(residual, used, summary.dRa[i], residualWidth);
    line += " " + DeText(table.DeObs[i], deDecimals) + ResidualText(residual, used, summary.dDe[i], residualWidth);
    if (photometry) {
      // Entry 0 gets no magnitude columns; the object gets its magnitude but a blank dmag.
      if (i >= 1) {
        line += " " + FormatReal(table.magObs[i], 5, 2) + " ";
        line += star ? DmagText(summary.magUse[i], summary.dmag[i]) : std::string(7, ' ');
      }
    } else {
      line += " " + FormatReal(table.x[i], 7, 2) + " " + FormatReal(table.y[i], 7, 2);
    }
    result.entries.push_back(line);
  }

  // Mean residuals in arcseconds, after the per-entry lines.
  result.means.push_back(std::string(" Mean Residuals:  d") + kAlpha + " =" + FormatReal(summary.meanDRa, 5, 2) + '"');
  result.means.push_back(std::string("                  d") + kDelta + " =" + FormatReal(summary.meanDDe, 5, 2) + '"');
  if (photometry) result.means.push_back("                dmag =" + FormatReal(summary.meanDmag, 5, 2) + "mag");
  return result;
}

}  // namespace qv
