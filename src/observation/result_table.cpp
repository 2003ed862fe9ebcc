/*
 * Builds the text lines of a measurement's result table. BuildResultTable walks entry 0, the
 * reference stars 1 to No and the object at No + 1, fills a ResultEntry for each from the objects
 * table and the reduction summary, and formats it with ResultLine. ResultHeader and ResultMeans
 * give the lines above and below. With photometry the last columns hold magnitudes, otherwise
 * pixel x and y. With extraDigit right ascension and declination each gain one decimal while each
 * residual column loses one, so a line keeps its width.
 */
#include "observation/result_table.h"

#include <cmath>

#include "catalogues/sexagesimal.h"
#include "core/text_utils.h"
#include "ephem/date_string.h"
#include "images/image_date.h"
#include "platform/base/cp437.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

// The rule under the header is this many box-line characters.
constexpr int kRuleWidth = 74;
// Names are cut or padded to this width so a long designation cannot shift the later columns.
constexpr int kNameWidth = 16;

// A position residual: "+0.3 " in the fit, "(+5.2)" outside it, blanks when there is none.
std::string ResidualText(bool shown, bool used, double value, int width) {
  // A full-width blank keeps the declination and magnitude columns in place on lines without
  // residuals.
  if (!shown) return std::string(static_cast<std::size_t>(width), ' ');
  const std::string number = SignedDecimal(value, 1);
  return WithBlanks(used ? number + " " : "(" + number + ")", -width);
}

std::string DmagText(bool used, double value) {
  const std::string number = SignedDecimal(value, 2);
  return WithBlanks(used ? number : "(" + number + ")", -7);
}

}  // namespace

// The sign is chosen after |value| is formatted: -0.04 with 1 decimal gives "0.0", which holds
// only zeros and dots, so it becomes "+0.0"; -0.06 gives "0.1" and so "-0.1".
std::string SignedDecimal(double value, int decimals) {
  const std::string digits = FormatReal(std::abs(value), 0, decimals);
  const bool zero = digits.find_first_not_of("0.") == std::string::npos;
  return (value < 0.0 && !zero ? "-" : "+") + digits;
}

std::string ResultTitle(const ImageDateTime& date) {
  return "Position: " + DateString(date.Year, date.Month, date.Day, date.Hour, date.Min, SecondsOf(date));
}

// The sign HMSStrings returns is not used for right ascension.
std::string RaText(double ra_hours, int decimals) {
  char sign = '+';
  std::string h, m, s;
  HMSStrings(ra_hours, decimals, sign, h, m, s);
  // Seconds that round up to a full minute can carry 23 59 59.996 into 24 h: that is 0 h.
  if (h == "24") h = "00";
  return h + " " + m + " " + s;
}

// HMSStrings gives the sign apart from the degrees, so it is put in front here.
std::string DeText(double de_deg, int decimals) {
  char sign = '+';
  std::string d, m, s;
  HMSStrings(de_deg, decimals, sign, d, m, s);
  return std::string(1, sign) + d + " " + m + " " + s;
}

// The photometry choice swaps the last column titles (mag and dmag, or x and y) to match the last
// columns ResultLine writes.
std::vector<std::string> ResultHeader(bool photometry) {
  return {std::string("                        ") + kAlpha + "         d" + kAlpha + "        " + kDelta + "        d" +
              kDelta + "   " + (photometry ? " mag    dmag " : "   x       y  "),
          std::string(" # Object            h  m   s      ") + '"' + "     " + kDegreeSign + "  '   " + '"' + "     " +
              '"' + std::string(17, ' '),
          std::string(kRuleWidth, kBoxLine)};
}

std::string ResultLine(const ResultEntry& entry, bool photometry, bool extraDigit) {
  const int raDecimals = extraDigit ? 3 : 2;
  const int deDecimals = extraDigit ? 2 : 1;
  const int residualWidth = extraDigit ? 6 : 7;
  // The number is one character, so star 12 shows as "2" (see BuildResultTable).
  std::string line = " " + entry.number + " " + WithBlanks(entry.name.substr(0, kNameWidth), kNameWidth);
  line += " " + RaText(entry.ra_hours, raDecimals) + ResidualText(entry.residual, entry.used, entry.dRa, residualWidth);
  line += " " + DeText(entry.de_deg, deDecimals) + ResidualText(entry.residual, entry.used, entry.dDe, residualWidth);
  // With photometry, entry 0 gets no magnitude columns; a star gets mag and dmag; the object gets
  // mag and seven blanks where dmag would stand.
  if (photometry) {
    if (entry.magnitude) {
      line += " " + FormatReal(entry.mag, 5, 2) + " ";
      line += entry.dmag ? DmagText(entry.magUsed, entry.dmagValue) : std::string(7, ' ');
    }
  } else {
    line += " " + FormatReal(entry.x, 7, 2) + " " + FormatReal(entry.y, 7, 2);
  }
  return line;
}

std::vector<std::string> ResultMeans(double meanDRa, double meanDDe, bool photometry, double meanDmag) {
  std::vector<std::string> means = {
      std::string(" Mean Residuals:  d") + kAlpha + " =" + FormatReal(meanDRa, 5, 2) + '"',
      std::string("                  d") + kDelta + " =" + FormatReal(meanDDe, 5, 2) + '"'};
  if (photometry) means.push_back("                dmag =" + FormatReal(meanDmag, 5, 2) + "mag");
  return means;
}

// Every array of `table` and `summary` is read at indices 0 to No + 1, so each must hold at least
// No + 2 values.
ResultTable BuildResultTable(const ObjectsInfoType& table, const ReductionSummary& summary,
                             const std::string& objectName, bool extraDigit) {
  ResultTable result;
  const bool photometry = summary.photometry;
  result.header = ResultHeader(photometry);
  const int No = table.No;
  const int object = No + 1;
  for (int i = 0; i <= object; ++i) {
    const bool star = i >= 1 && i <= No;
    ResultEntry entry;
    // Only the last digit is shown: star 12 shows as "2"; entry 0 and the object get a blank.
    entry.number = star ? std::to_string(i % 10) : " ";
    // Entry 0 and the stars take their designation from the table; only the object's line takes
    // `objectName`.
    entry.name = i == object ? objectName : table.Designation[i];
    entry.ra_hours = table.RaObs[i];
    entry.de_deg = table.DeObs[i];
    // Entry 0 never shows residuals; the object shows them only when the summary says it has them.
    entry.residual = star || (i == object && summary.objectResiduals);
    // The object's residuals are never put in parentheses; a star's are whenever posUse leaves it
    // out of the fit.
    entry.used = i == object || summary.posUse[i];
    entry.dRa = summary.dRa[i];
    entry.dDe = summary.dDe[i];
    // Every line but entry 0 shows a magnitude when the table has photometry.
    entry.magnitude = i >= 1;
    entry.mag = table.magObs[i];
    entry.dmag = star;
    entry.magUsed = summary.magUse[i];
    entry.dmagValue = summary.dmag[i];
    entry.x = table.x[i];
    entry.y = table.y[i];
    result.entries.push_back(ResultLine(entry, photometry, extraDigit));
  }
  result.means = ResultMeans(summary.meanDRa, summary.meanDDe, photometry, summary.meanDmag);
  return result;
}

}  // namespace qv
