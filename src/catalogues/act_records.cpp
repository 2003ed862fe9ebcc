/*
 * Parses one fixed-column ACT line into a star. It reads the designation, the sexagesimal position
 * and the proper motions, and builds a combined position error. It picks a magnitude by band and
 * sets a Flag that adds the magnitude source, the quality digit and the variability letter.
 */
#include "catalogues/act_records.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "catalogues/fixed_columns.h"
#include "platform/base/counted_string.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

constexpr float kAssumedMag = 12.0f;
// The position error is carried from the catalogue epoch over dt = 8.75 years to 2000.0:
// coefficients 2 dt and dt^2.
constexpr double kTwiceYears = 17.5;
constexpr double kYearsSquared = 76.5625;

// A field that cannot be read gives `absent`.
float FieldOr(std::string_view line, int first, int last, float absent) {
  int code = 0;
  const double value = ParseField(line, first, last, code);
  return code != 0 ? absent : static_cast<float>(value);
}

double Sexagesimal(std::string_view line, int unitsFirst, int unitsLast, int minutesFirst,
                   int minutesLast, int secondsFirst, int secondsLast) {
  // Adds the units, minutes / 60 and seconds / 3600, so 12 h 30 m 36 s gives 12.51. The sign is
  // applied by the caller, so a declination of -0 d 30 m keeps its sign.
  return FieldOrZero(line, unitsFirst, unitsLast) + FieldOrZero(line, minutesFirst, minutesLast) / 60.0 +
         FieldOrZero(line, secondsFirst, secondsLast) / 3600.0;
}

}  // namespace

bool IsBlankActLine(std::string_view line) {
  return line.substr(0, kActLineLength).find_first_not_of(' ') == std::string_view::npos;
}

StarDataType ActStar(std::string_view line, char magBand) {
  line = line.substr(0, kActLineLength);
  StarDataType star;
  // Zero-padded parts give names such as "TYC 0012-00345-1", which are then cut to
  // kMaxDesignLength.
  star.Design = LimitLength("TYC " + ZeroPadInt(Trunc(FieldOrZero(line, 96, 99)), 4) + "-" +
                                ZeroPadInt(Trunc(FieldOrZero(line, 100, 105)), 5) + "-" +
                                std::to_string(Trunc(FieldOrZero(line, 106, 107))),
                            kMaxDesignLength);
  star.Ra = Sexagesimal(line, 1, 2, 4, 5, 7, 13);
  star.De = Sexagesimal(line, 16, 17, 19, 20, 22, 27);
  if (ColumnChar(line, 15) == '-') star.De = -star.De;
  star.pmRa = FieldOr(line, 29, 35, kValueAbsent);
  star.pmDe = FieldOr(line, 37, 43, kValueAbsent);

  int code = 0;
  const double raError = ParseField(line, 45, 49, code);
  // Only the RA error decides whether the position error is absent; the other three error fields
  // are read with FieldOrZero.
  if (code != 0) {
    star.PosErr = kValueAbsent;
  } else {
    const double deError = FieldOrZero(line, 51, 55);
    const double pmRaError = FieldOrZero(line, 56, 61), pmDeError = FieldOrZero(line, 62, 67);
    // Each coordinate's term is (error + 8.75 pm error)^2: never negative but for rounding.
    const double variance =
        raError * raError + kTwiceYears * raError * pmRaError + kYearsSquared * pmRaError * pmRaError +
        deError * deError + kTwiceYears * deError * pmDeError + kYearsSquared * pmDeError * pmDeError;
    // Dividing by 1000 turns the milliarcseconds of the columns into arcseconds.
    star.PosErr = static_cast<float>(std::sqrt(std::max(variance, 0.0)) / 1000.0);
  }

  int btCode = 0, vtCode = 0;
  const double bt = ParseField(line, 69, 74, btCode);
  const double vt = ParseField(line, 76, 81, vtCode);
  // BT is used only for band 'B' and only when it is readable; otherwise VT, then the assumed 12.
  // A VT star with quality digit 3 gets Flag 200 + 30 = 230.
  if (magBand == 'B' && btCode == 0) {
    star.mag = static_cast<float>(bt);
    star.Flag = 100.0f;
  } else if (vtCode == 0) {
    star.mag = static_cast<float>(vt);
    star.Flag = 200.0f;
  } else {
    star.mag = kAssumedMag;
    star.Flag = 300.0f;
  }
  star.magErr = kValueAbsent;
  star.colIndx = FieldOr(line, 83, 88, kValueAbsent);

  const char quality = ColumnChar(line, 91);
  if (quality >= '0' && quality <= '9') star.Flag += static_cast<float>(10 * (quality - '0'));
  const char variability = ColumnChar(line, 93);
  if (variability != ' ') star.Flag += static_cast<float>(static_cast<unsigned char>(variability) - 84);
  star.NoEntries = 0;
  return star;
}

}  // namespace qv
