#include "catalogues/gsc_records.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/base/counted_string.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

// Weight of an entry whose error is given as 0.
constexpr double kZeroErrorWeight = 10.0;

std::optional<std::int64_t> StarNumber(std::string_view record) {
  const Conversion<std::int64_t> id = ParseInt(record.substr(0, 5));
  if (!id.ok()) return std::nullopt;
  return id.value;
}

// Numeric columns other than the star number are not checked: what cannot be read is 0.
double Column(std::string_view record, std::size_t first, std::size_t last) {
  return ParseReal(record.substr(first - 1, last - first + 1)).value;
}

// An error of 0 means "very good"; an error below 0 is damage and is treated alike, so
// that weights stay positive and their sum can never be zero.
double WeightOf(double error) { return error > 0.0 ? 1.0 / error : kZeroErrorWeight; }

}  // namespace

GscRecordReader::GscRecordReader(std::string fileBytes, int region)
    : bytes_(std::move(fileBytes)), region_(region) {
  if (bytes_.size() > kGscHeaderBytes)
    count_ = (bytes_.size() - kGscHeaderBytes) / kGscRecordLength;
}

std::string_view GscRecordReader::Record(std::size_t index) const {
  return std::string_view(bytes_).substr(kGscHeaderBytes + index * kGscRecordLength,
                                         kGscRecordLength);
}

bool GscRecordReader::Next(StarDataType& star) {
  if (next_ >= count_) return false;
  std::int64_t groupId = 0;
  int entries = 0;
  double raSum = 0, deSum = 0, magSum = 0;     // weighted sums
  double firstRa = 0;  // RA of the first entry (degrees): the others are summed as offsets
  double positionWeights = 0, magWeights = 0;  // Wp, Wm
  int objectClass = 0;
  while (next_ < count_) {
    const std::string_view record = Record(next_);
    const std::optional<std::int64_t> id = StarNumber(record);
    if (entries == 0 && !id) {
      next_ = count_;  // the region's data end here
      return false;
    }
    if (entries > 0 && (!id || *id != groupId)) break;  // the next call reads this record
    ++next_;
    ++entries;
    const double ra = Column(record, 6, 14), de = Column(record, 15, 23);
    const double entryPosErr = Column(record, 24, 28);
    const double mag = Column(record, 29, 33), entryMagErr = Column(record, 34, 37);
    const char classChar = record[39];
    const int entryClass = classChar >= '0' && classChar <= '9' ? classChar - '0' : 0;
    const double wp = WeightOf(entryPosErr), wm = WeightOf(entryMagErr);
    positionWeights += wp;
    magWeights += wm;
    // A star on the 0 h line may be measured at 359.9999 deg on one plate and 0.0001 deg on
    // another: average the offsets from the first entry, taken within +-180 deg.
    if (entries == 1) firstRa = ra;
    double raOffset = ra - firstRa;
    if (raOffset > 180.0) raOffset -= 360.0;
    if (raOffset < -180.0) raOffset += 360.0;
    raSum += raOffset * wp;
    deSum += de * wp;
    magSum += mag * wm;
    if (entries == 1) {
      groupId = *id;
      objectClass = entryClass;
    } else {
      objectClass = std::max(objectClass, entryClass);
    }
  }
  const double root = std::sqrt(static_cast<double>(entries));
  star = StarDataType{};
  double meanRa = firstRa + raSum / positionWeights;
  if (meanRa < 0.0) meanRa += 360.0;
  if (meanRa >= 360.0) meanRa -= 360.0;
  star.Ra = meanRa / 15.0;
  star.De = deSum / positionWeights;
  star.PosErr = static_cast<float>(root / positionWeights);
  star.mag = static_cast<float>(magSum / magWeights);
  star.magErr = static_cast<float>(root / magWeights);
  star.Flag = static_cast<float>(objectClass);
  star.NoEntries = static_cast<std::uint8_t>(std::min(entries, 255));
  star.Design = LimitLength("GSC " + ZeroPadInt(region_, 4) + "." + ZeroPadInt(groupId, 4),
                            kMaxDesignLength);
  // Sums of absurd values can overflow; such a star cannot be drawn, and the rest of a file
  // that holds it is not to be trusted.
  if (!std::isfinite(star.Ra) || !std::isfinite(star.De) || !std::isfinite(star.mag) ||
      !std::isfinite(star.magErr)) {
    next_ = count_;
    return false;
  }
  return true;
}

}  // namespace qv
