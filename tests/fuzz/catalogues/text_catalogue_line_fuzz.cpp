// Feeds arbitrary bytes, line by line, to the text catalogue's line parser and checks what it
// reports: stars within the accepted ranges, error columns within the line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogues/text_catalogue_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (true) {
    const std::size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    qv::StarDataType star;
    const qv::CatalogueLineResult result = qv::ParseCatalogueLine(line, star);
    if (star.Design.size() > qv::kMaxDesignLength) __builtin_trap();
    switch (result.kind) {
      case qv::CatalogueLineResult::kStar:
        // 23 h 60 m 60 s and 90 deg 60' 60" are the largest values the ranges admit.
        if (!(star.Ra >= 0 && star.Ra <= 24.02)) __builtin_trap();
        if (!(star.De >= -91.02 && star.De <= 91.02)) __builtin_trap();
        if (!(star.mag >= -20 && star.mag <= 20)) __builtin_trap();
        break;
      case qv::CatalogueLineResult::kColumnError:
        if (result.column < 14 || result.column > 82) __builtin_trap();
        break;
      case qv::CatalogueLineResult::kEndOfData:
        break;
    }
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  return 0;
}
