// Feeds arbitrary bytes as the rows of a table to the import's row parser: the first byte
// picks the header (one of the three known tables, or the first line of the input itself,
// which may also start an ECSV file or a VOTable), the rest are rows. Every line written must
// be one the program's text catalogue reader takes, within its 80 columns; every refusal must
// say why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogues/import/table_import.h"
#include "catalogues/text_catalogue_line.h"

namespace {

constexpr const char* kHeaders[] = {
    "source_id,ra,dec,pmra,pmdec,parallax,radial_velocity,phot_g_mean_mag,ref_epoch",
    "RA_ICRS\tDE_ICRS\tSource\tPlx\tpmRA\tpmDE\tRV\tGmag",
    "UCAC4;RAJ2000;DEJ2000;pmRA;pmDE;f.mag;a.mag",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  qv::import::ImportOptions options;
  if (data[0] & 0x10) options.magnitudeLimit = 12.0;
  if (data[0] & 0x20) options.field = qv::import::ImportOptions::Field{10.0, -20.0, 5.0};
  qv::import::TableImport import(options);
  std::string line;
  std::uint64_t key = 0;
  const unsigned choice = data[0] % 4;
  if (choice < 3 && import.Feed(kHeaders[choice], line, key) !=
                        qv::import::TableImport::LineResult::kNothing) {
    __builtin_trap();
  }
  while (true) {
    const std::size_t end = input.find('\n');
    for (auto result = import.Feed(input.substr(0, end), line, key);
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
