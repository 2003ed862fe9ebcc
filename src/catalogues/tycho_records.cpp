/*
 * Turns Tycho index and record text into region ranges and stars. TycRegionFromIndex reads two
 * adjacent index lines through IndexLine to get a region's first record and its count. TycStar
 * decodes one record's fixed columns into designation, position, motion, position error, magnitude
 * and Flag, then has PosEpoch carry the position to 2000.0. IsTycPassedOver is the separate test
 * the reader applies before TycStar.
 */
#include "catalogues/tycho_records.h"

#include <cmath>
#include <string>

#include "catalogues/fixed_columns.h"
#include "core/angle_units.h"
#include "platform/base/counted_string.h"
#include "platform/base/numeric.h"
#include "reduction/position_propagation.h"

namespace qv {

namespace {

constexpr float kUnreadablePmRa = -10000.0f;
constexpr float kAssumedMag = 12.0f;
// The years from the catalogue epoch to the chart's epoch, and the coefficients of the
// position error carried over them: 2 dt and dt^2.
constexpr double kYears = kChartEpoch - kTycEpoch;  // 8.75
constexpr double kTwiceYears = 2.0 * kYears;        // 17.5
constexpr double kYearsSquared = kYears * kYears;   // 76.5625

// Variance (mas^2) of one coordinate at epoch 2000.0 from its error, the error of its proper
// motion and their correlation at the catalogue epoch.
double VarianceAtChartEpoch(double error, double pmError, double correlation) {
  // Example: error 10 mas, motion error 1 mas/yr, correlation 0 gives 100 + 0 + 76.5625 = 176.5625
  // mas^2.
  return error * error + kTwiceYears * correlation * error * pmError +
         kYearsSquared * pmError * pmError;
}

// The first integer of line `lineNumber` (from 1).
std::optional<std::int64_t> IndexLine(std::string_view text, int lineNumber) {
  std::size_t start = 0;
  // Skips lineNumber - 1 line ends; a text with fewer lines gives nothing.
  for (int line = 1; line < lineNumber; ++line) {
    start = text.find('\n', start);
    if (start == std::string_view::npos) return std::nullopt;
    ++start;
  }
  std::size_t end = text.find('\n', start);
  if (end == std::string_view::npos) end = text.size();
  std::string line(text.substr(start, end - start));
  // A line ending in CR LF loses its CR here as well as its LF.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  TokenReader reader(std::move(line));
  std::int64_t value = 0;
  if (!reader.ReadInt(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<TycRegionRecords> TycRegionFromIndex(std::string_view indexText, int region) {
  if (region < 1) return std::nullopt;
  const std::optional<std::int64_t> first = IndexLine(indexText, region);
  const std::optional<std::int64_t> next = IndexLine(indexText, region + 1);
  if (!first || !next || *first < 1 || *next < *first) return std::nullopt;
  return TycRegionRecords{*first, *next - *first};
}

bool IsTycPassedOver(std::string_view record) { return ColumnChar(record, 268) == 'H'; }

StarDataType TycStar(std::string_view record, char magBand) {
  StarDataType star;
  // TYC1 and TYC2 are zero-padded to 4 and 5 digits, TYC3 is not, and the whole is cut to
  // kMaxDesignLength.
  star.Design = LimitLength("TYC " + ZeroPadInt(Trunc(FieldOrZero(record, 3, 6)), 4) + "-" +
                                ZeroPadInt(Trunc(FieldOrZero(record, 7, 12)), 5) + "-" +
                                std::to_string(Trunc(FieldOrZero(record, 13, 14))),
                            kMaxDesignLength);
  // Degrees to hours, the unit Ra is kept in.
  star.Ra = FieldOrZero(record, 52, 63) / 15.0;
  star.De = FieldOrZero(record, 65, 76);

  int code = 0;
  const double pmRaArcsec = ParseField(record, 88, 95, code) / 1000.0;
  // mas/yr of arc (already times cos Dec) becomes arcsec, then seconds of time, then is divided by
  // cos Dec for the rate in RA itself; an unreadable field gets the marker -10000.
  star.pmRa = code != 0 ? kUnreadablePmRa
                        : static_cast<float>(pmRaArcsec / 15.0 / std::cos(star.De * kDegToRad));
  const double pmDeArcsec = ParseField(record, 97, 104, code) / 1000.0;
  star.pmDe = code != 0 ? kValueAbsent : static_cast<float>(pmDeArcsec);

  // The RA and Dec variances are summed, so PosErr is the combined error of both coordinates, in
  // arcsec once the root is divided by 1000.
  const double variance =
      VarianceAtChartEpoch(FieldOrZero(record, 106, 111), FieldOrZero(record, 127, 132),
                           FieldOrZero(record, 159, 163)) +
      VarianceAtChartEpoch(FieldOrZero(record, 113, 118), FieldOrZero(record, 134, 139),
                           FieldOrZero(record, 183, 187));
  // Only a damaged correlation (beyond +-1) makes the variance negative.
  star.PosErr = variance >= 0.0 ? static_cast<float>(std::sqrt(variance) / 1000.0) : kValueAbsent;

  int btCode = 0, vtCode = 0, errorCode = 0;
  const double bt = ParseField(record, 218, 223, btCode);
  const double vt = ParseField(record, 231, 236, vtCode);
  // A requested BT that cannot be read falls through to VT, and any band other than 'B' goes
  // straight to VT.
  if (magBand == 'B' && btCode == 0) {
    star.mag = static_cast<float>(bt);
    const double error = ParseField(record, 225, 229, errorCode);
    star.magErr = errorCode == 0 ? static_cast<float>(error) : kValueAbsent;
    star.Flag = 100.0f;
  } else if (vtCode == 0) {
    star.mag = static_cast<float>(vt);
    const double error = ParseField(record, 238, 242, errorCode);
    star.magErr = errorCode == 0 ? static_cast<float>(error) : kValueAbsent;
    star.Flag = 200.0f;
  } else {
    star.mag = kAssumedMag;
    star.magErr = kValueAbsent;
    star.Flag = 300.0f;
  }
  const double colour = ParseField(record, 246, 251, code);
  star.colIndx = code != 0 ? kValueAbsent : static_cast<float>(colour);

  // The -10000 marker of an unreadable RA motion fails this test, so such a star keeps its 1991.25
  // position; otherwise PosEpoch is handed Ra and De with zero parallax and radial motion.
  if (std::fabs(star.pmRa) < 100.0f && std::fabs(star.pmDe) < 100.0f) {
    float parallax = 0.0f, radialMotion = 0.0f;
    PosEpoch(kTycEpoch, kChartEpoch, star.Ra, star.De, parallax, star.pmRa, star.pmDe,
             radialMotion);
  }

  // Position quality 2 adds 20, so a VT star of quality 2 has Flag 220 before any variability
  // letter.
  star.Flag += static_cast<float>(10.0 * FieldOrZero(record, 261, 262));
  const char variability = ColumnChar(record, 294);
  if (variability != ' ') star.Flag += static_cast<float>(static_cast<unsigned char>(variability) - 84);
  star.NoEntries = 0;
  return star;
}

}  // namespace qv
