// Feeds arbitrary bytes as an ECSV table (astropy's header of comments, then the header line
// and the rows, blank-separated unless the header says otherwise) to the table import, and
// every line alone to the row splitter with each separator. The splitter's cells must lie in
// the line or in its scratch; every line the import writes must be one the program's text
// catalogue reader takes; every refusal must say why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/import/delimited_row.h"
#include "catalogues/import/table_import.h"
#include "catalogues/text_catalogue_line.h"

namespace {

bool Inside(std::string_view part, std::string_view whole) {
  return part.empty() ||
         (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

void CheckSplit(std::string_view line) {
  std::vector<std::string_view> cells;
  std::string scratch;
  for (const char delimiter : {',', '\t', ';', ' '}) {
    if (!qv::import::SplitRow(line, delimiter, cells, scratch)) continue;
    for (const std::string_view cell : cells) {
      if (!Inside(cell, line) && !Inside(cell, scratch)) __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  qv::import::TableImport import(qv::import::ImportOptions{});
  std::string line;
  std::uint64_t key = 0;
  if (import.Feed("# %ECSV 1.0", line, key) != qv::import::TableImport::LineResult::kNothing) {
    __builtin_trap();
  }
  while (true) {
    const std::size_t end = input.find('\n');
    const std::string_view text = input.substr(0, end);
    CheckSplit(text);
    for (auto result = import.Feed(text, line, key);
         result != qv::import::TableImport::LineResult::kNothing; result = import.More(line, key)) {
      if (result == qv::import::TableImport::LineResult::kError) {
        if (import.error().empty()) __builtin_trap();
        return 0;
      }
      if (line.size() > qv::kMaxCatalogueLineLength) __builtin_trap();
      qv::StarDataType star;
      if (qv::ParseCatalogueLine(line, star).kind != qv::CatalogueLineResult::kStar) __builtin_trap();
    }
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  import.Finish();
  return 0;
}
