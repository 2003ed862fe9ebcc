// Feeds arbitrary bytes as the records of a GSC region file (behind a blank header) and
// checks that every star delivered is whole.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "catalogues/gsc_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string file(qv::kGscHeaderBytes, ' ');
  file.append(reinterpret_cast<const char*>(data), size);
  const std::size_t records = size / qv::kGscRecordLength;
  qv::GscRecordReader reader(std::move(file), 1 + static_cast<int>(size % 9537));
  qv::StarDataType star;
  std::size_t stars = 0;
  while (reader.Next(star)) {
    // Every star uses at least one record; the reader never invents stars.
    if (++stars > records) __builtin_trap();
    if (star.NoEntries == 0 || star.Design.size() > qv::kMaxDesignLength) __builtin_trap();
    if (!std::isfinite(star.Ra) || !std::isfinite(star.De) || !std::isfinite(star.mag))
      __builtin_trap();
    if (!(star.PosErr >= 0) || !(star.magErr >= 0)) __builtin_trap();
  }
  // Once ended, the region stays ended.
  if (reader.Next(star)) __builtin_trap();
  return 0;
}
