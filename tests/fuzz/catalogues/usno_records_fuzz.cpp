// Feeds arbitrary bytes as 12-byte records of a USNO zone file and checks that every star
// decoded is whole, for each catalogue and band.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "catalogues/usno_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const qv::CatalogueKind kinds[] = {qv::CatalogueKind::kUSNOA1, qv::CatalogueKind::kUSNOSA1,
                                     qv::CatalogueKind::kUSNOA2, qv::CatalogueKind::kUSNOSA2};
  // Only whole records are decoded; a tail shorter than kUsnoRecordLength is skipped.
  for (std::size_t offset = 0; offset + qv::kUsnoRecordLength <= size;
       offset += qv::kUsnoRecordLength) {
    const qv::UsnoRecord record = qv::UnpackUsnoRecord(data + offset);
    const std::size_t index = offset / qv::kUsnoRecordLength;
    // The record's index cycles the kind through the four catalogues, the third argument through 1
    // to 24 and the band through B, V, R, I; the fourth adds the record's first byte shifted left
    // 24 to index + 1, so record 0 starting with byte 2 passes 1 + 33554432 = 33554433.
    const qv::StarDataType star =
        qv::UsnoStar(record, kinds[index % 4], 1 + static_cast<int>(index % 24),
                     index + 1 + (static_cast<std::uint64_t>(data[offset]) << 24), "BVRI"[index % 4]);
    if (star.Design.empty() || star.Design.size() > qv::kMaxDesignLength) __builtin_trap();
    if (!std::isfinite(star.Ra) || !std::isfinite(star.De)) __builtin_trap();
    if (!(star.mag > 0.0f && star.mag <= 25.0f)) __builtin_trap();
    const float flag = star.Flag;
    if (flag != 100 && flag != 101 && flag != 200 && flag != 201 && flag != 301) __builtin_trap();
    // A colour index equal to kValueAbsent passes; any other must have magnitude below 25.
    if (star.colIndx != qv::kValueAbsent && !(std::fabs(star.colIndx) < 25.0f)) __builtin_trap();
    // Swapping the magnitude word twice must give back the same word.
    if (qv::SwapLong(qv::SwapLong(record.magWord)) != record.magWord) __builtin_trap();
  }
  return 0;
}
