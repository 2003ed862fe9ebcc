// Feeds arbitrary bytes as 78-byte records of a UCAC4 zone file, as index entries and as the
// text of the supplement, and checks that every star decoded is whole and every span the
// reader would follow lies within its zone.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "catalogues/ucac4_reader.h"
#include "catalogues/ucac4_records.h"
#include "catalogues/ucac4_supplement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const qv::Ucac4Supplement supplement =
      qv::ParseUcac4Supplement(std::string_view(reinterpret_cast<const char*>(data), size));
  if (supplement.badLines > 0 && supplement.firstBadLine < 1) __builtin_trap();

  const std::uint64_t records = size / qv::kUcac4RecordLength;
  for (std::size_t offset = 0; offset + qv::kUcac4RecordLength <= size; offset += qv::kUcac4RecordLength) {
    const qv::Ucac4Record record = qv::UnpackUcac4Record(data + offset);
    const std::size_t index = offset / qv::kUcac4RecordLength;
    std::optional<qv::Ucac4Motion> motion;
    if (index % 2 == 1) motion = qv::Ucac4Motion{static_cast<std::int32_t>(record.rn2 % 200000) - 100000, static_cast<std::int32_t>(record.icf % 100000)};
    const int zone = 1 + static_cast<int>(index % qv::kUcac4Zones);
    const qv::StarDataType star = qv::Ucac4Star(record, zone, static_cast<std::uint32_t>(index % 1000000),
                                                "BVRI"[index % 4], motion);
    if (star.Design.size() != qv::kMaxDesignLength) __builtin_trap();
    if (!qv::Ucac4RecordFault(record)) {
      if (!(star.Ra >= 0 && star.Ra < 24) || !(star.De >= -90 && star.De <= 90)) __builtin_trap();
    }
    if (!(star.mag > -33.0f && star.mag < 33.0f) || std::isnan(star.pmRa) || std::isnan(star.pmDe)) __builtin_trap();

    // The first eight bytes as an index entry (n0, nn): a span the reader accepts lies within
    // the records at hand.
    qv::Ucac4BandSpan span;
    std::memcpy(&span.before, data + offset, 4);
    std::memcpy(&span.count, data + offset + 4, 4);
    if (!qv::Ucac4SpanFault(span, records) &&
        (span.before < 0 || span.count < 0 || static_cast<std::uint64_t>(span.before) + span.count > records))
      __builtin_trap();
  }
  return 0;
}
