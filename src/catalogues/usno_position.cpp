#include "catalogues/usno_position.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/angle_units.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

// The field's half extents are taken as the full extent / 1.9: a little more than half.
constexpr double kHalfFieldDivisor = 1.9;

// The last bin, in the order of the index, whose start is at or before raStart.
std::optional<UsnoBin> BinHolding(const std::vector<UsnoBin>& bins, double raStart) {
  std::optional<UsnoBin> holding;
  for (const UsnoBin& bin : bins) {
    if (bin.startRa > raStart) break;
    holding = bin;
  }
  return holding;
}

}  // namespace

RaWindow UsnoRaWindow(double ra, double de, double fieldW, double fieldH) {
  const double farthestDe = std::fabs(de) + fieldH / kHalfFieldDivisor;
  if (farthestDe >= 90.0) return {0.0, 24.0};
  const double halfWidthHours = fieldW / std::cos(farthestDe * kDegToRad) / 15.0 / kHalfFieldDivisor;
  if (!(halfWidthHours < 12.0)) return {0.0, 24.0};
  RaWindow window{ra - halfWidthHours, ra + halfWidthHours};
  if (window.raStart < 0.0) {
    window.raStart += 24.0;
    window.raEnd += 24.0;
  }
  return window;
}

std::vector<UsnoBin> ParseUsnoIndex(std::string_view text) {
  std::vector<UsnoBin> bins;
  std::size_t lineStart = 0;
  while (lineStart < text.size()) {
    std::size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    std::string_view lineText = text.substr(lineStart, lineEnd - lineStart);
    if (!lineText.empty() && lineText.back() == '\r') lineText.remove_suffix(1);  // DOS line end
    TokenReader line{std::string(lineText)};
    UsnoBin bin;
    if (line.ReadReal(bin.startRa) && line.ReadInt(bin.first) && line.ReadInt(bin.count))
      bins.push_back(bin);
    lineStart = lineEnd + 1;
  }
  return bins;
}

std::uint64_t FindUsnoStartRecord(const std::vector<UsnoBin>& bins, double raStart,
                                  std::uint64_t recordCount, const UsnoRaOfRecord& raOf) {
  // Invariant of the search: records before lo lie before raStart, records from hi on lie
  // at or after it.
  const std::uint64_t end = recordCount + 1;
  std::uint64_t lo = 1, hi = end;
  if (const std::optional<UsnoBin> bin = BinHolding(bins, raStart)) {
    const auto clampRecord = [end](std::int64_t record) {
      return static_cast<std::uint64_t>(std::clamp<std::int64_t>(record, 1, static_cast<std::int64_t>(end)));
    };
    lo = clampRecord(bin->first);
    hi = std::max(lo, clampRecord(bin->first + std::max<std::int64_t>(bin->count, 0)));
  }
  // Check the bracket against the data; where the index is wrong, search the whole side.
  if (lo > 1) {
    const std::optional<double> before = raOf(lo - 1);
    if (!before || *before >= raStart) lo = 1;
  }
  if (hi < end) {
    const std::optional<double> after = raOf(hi);
    if (!after || *after < raStart) hi = end;
  }
  while (hi - lo >= kUsnoSearchMinSpan) {
    const std::uint64_t probe = lo + (hi - lo) / 2;
    const std::optional<double> ra = raOf(probe);
    if (!ra) break;
    if (*ra < raStart) {
      if (raStart - *ra < kUsnoSearchCloseEnough) return probe;
      lo = probe + 1;
    } else {
      hi = probe;
    }
  }
  return lo;
}

}  // namespace qv
