// Feeds arbitrary bytes as QUELVARA.INI (first byte even) or QUELVARA.ADD (odd) to their
// parsers. Whatever was read must be written back as a file the parser reads without a
// damaged line and to the same record: the program must never save settings that it would
// call damaged the next time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/report_settings.h"
#include "core/settings.h"

namespace {

template <typename Record>
void CheckRoundTrip(const std::string& contents) {
  Record record;
  record.SetDefaults();
  const std::vector<int> damaged = record.Parse(contents);
  for (int line : damaged) {
    if (line < 1) __builtin_trap();
  }
  const std::string saved = record.Serialize();
  Record again;
  again.SetDefaults();
  if (!again.Parse(saved).empty()) __builtin_trap();
  if (again.Serialize() != saved) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string contents(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    CheckRoundTrip<qv::InitDataType>(contents);
  } else {
    CheckRoundTrip<qv::ReportSettingsType>(contents);
  }
  return 0;
}
