/*
 * Reads one GSC region of the Tycho main data file at a time through one file-scope handle shared
 * by all three functions. OpenTYC finds the index on the catalogue roots, takes the region's first
 * record and count from it, and seeks the data file to that record. ReadTYC then turns records
 * into stars while the caller's count lasts. OpenTYC calls CloseTYC first, so each region starts
 * on a fresh handle.
 */
#include "catalogues/tycho_reader.h"

#include <optional>

#include "catalogues/catalogue_roots.h"
#include "catalogues/gsc_zones.h"
#include "catalogues/tycho_records.h"
#include "platform/base/counted_string.h"
#include "platform/host/files.h"
#include "platform/host/paths.h"

namespace qv {

namespace {

constexpr const char* kTycIndxName = "CATS/TYC_MAIN.IDX";  // TycIndxName
constexpr const char* kTycFileName = "CATS/TYC_MAIN.DAT";  // TycFileName

ReadOnlyFile dataFile;

// The next record into `record`; false at the end of the data.
bool ReadRecord(std::string& record) {
  // Sizing to a full record lets Read fill it, and shrinking to what came back makes a short tail
  // fail the kTycShortestRecord test instead of keeping bytes left from the previous record.
  record.resize(kTycRecordLength);
  record.resize(dataFile.Read(record.data(), kTycRecordLength));
  return record.size() >= kTycShortestRecord;
}

}  // namespace

bool OpenTYC(const std::string& path1, const std::string& path2, int region, int x, int y,
             std::int64_t& count) {
  CloseTYC();
  count = 0;
  if (region < 1 || region > kMaxGSCRegion) return false;
  // The prompt names the index under the root just tried, the second one.
  const std::string root2 = path2.empty() ? path1 : path2;
  std::optional<std::string> indexText;
  std::string root;
  if (!OpenOnRoots(path1, path2, kTycIndxName, JoinRoot(root2, kTycIndxName), x, y,
                   [&indexText](const std::string& path) {
                     indexText = ReadWholeFile(path);
                     return indexText.has_value();
                   },
                   &root))
    return false;
  const std::optional<TycRegionRecords> records = TycRegionFromIndex(*indexText, region);
  if (!records) return false;
  count = records->count;

  if (const std::optional<std::string> data = FindIgnoringCase(JoinRoot(root, kTycFileName)))
    dataFile = ReadOnlyFile(*data);
  // Records count from 1, so a region whose first record is 120 starts at byte 119 x 352 = 41888.
  const auto offset = static_cast<std::uint64_t>(records->first - 1) * kTycRecordLength;
  if (dataFile.IsOpen() && !dataFile.Seek(offset)) dataFile.Close();
  return true;
}

void ReadTYC(char magBand, StarDataType& star, std::int64_t& count, bool& endOfData) {
  // Set first so that every early return reports no star.
  endOfData = true;
  std::string record;
  if (count < 1 || !dataFile.IsOpen() || !ReadRecord(record)) return;
  --count;
  // Passed-over records use up count too, so count reaching 0 ends the region even inside a run of
  // them.
  while (IsTycPassedOver(record)) {
    if (count < 1 || !ReadRecord(record)) return;
    --count;
  }
  star = TycStar(record, magBand);
  endOfData = false;
}

void CloseTYC() { dataFile.Close(); }

}  // namespace qv
