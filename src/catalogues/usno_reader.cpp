/*
 * Reads one USNO zone at a time through file-scope state that every function here shares: the open
 * data file, its record count and the number of the next record. OpenUSNO closes any earlier zone
 * and computes the RA window. It then reads the whole index from the first root that has it and
 * opens the data on that same root. A binary search over records read at random finds the start,
 * and the file is positioned there. ReadUSNO then reads records in sequence, and RestartUSNO jumps
 * back to record 1 for a window that passes 24 h. recordsRead counts search probes and sequential
 * reads alike, and CloseUSNO does not reset it.
 */
#include "catalogues/usno_reader.h"

#include <optional>

#include "catalogues/catalogue_roots.h"
#include "catalogues/catalogue_selection.h"
#include "catalogues/catalogue_ui.h"
#include "catalogues/usno_position.h"
#include "catalogues/usno_records.h"
#include "catalogues/usno_zones.h"
#include "platform/base/counted_string.h"
#include "platform/host/files.h"
#include "platform/host/paths.h"

namespace qv {

namespace {

// The open zone: at most one at a time.
ReadOnlyFile zoneFile;
// Set from the file size by OpenUSNO and zeroed by CloseUSNO. While it is zero, ReadRecordAt
// refuses every record and ReadUSNO reports end of data.
std::uint64_t recordCount = 0;
std::uint64_t nextRecord = 1;  // number (from 1) of the record the next Read returns
std::uint64_t recordsRead = 0;

// Random access for the search. Record n lies at byte (n - 1) * 12, so record 3 starts at byte 24.
// Numbers outside 1..recordCount return nothing without a seek.
std::optional<UsnoRecord> ReadRecordAt(std::uint64_t record) {
  unsigned char bytes[kUsnoRecordLength];
  if (record < 1 || record > recordCount || !zoneFile.Seek((record - 1) * kUsnoRecordLength) ||
      !zoneFile.ReadExactly(bytes, sizeof bytes))
    return std::nullopt;
  ++recordsRead;
  return UnpackUsnoRecord(bytes);
}

// A failed seek sets nextRecord past the end, so the next ReadUSNO reports end of data instead of
// reading from a wrong place.
void PositionAt(std::uint64_t record) {
  nextRecord = record;
  if (!zoneFile.Seek((record - 1) * kUsnoRecordLength)) nextRecord = recordCount + 1;
}

// The zone data file on `root`; asks for it (naming it on that root, where it is retried)
// until it opens or the observer skips it.
bool OpenZoneData(const std::string& root, const std::string& relative, int x, int y) {
  const std::string path = JoinRoot(root, relative);
  // Retries until the file opens or FileNotFound returns true, which means the observer skipped
  // it.
  for (;;) {
    if (const std::optional<std::string> found = FindIgnoringCase(path)) {
      zoneFile = ReadOnlyFile(*found);
      if (zoneFile.IsOpen()) return true;
    }
    if (FileNotFound(path, x, y)) return false;
  }
}

}  // namespace

bool OpenUSNO(const std::string& path1, const std::string& path2, double ra, double de,
              double fieldW, double fieldH, int zone, int x, int y, const std::string& catalog,
              double& raStart, double& raEnd) {
  CloseUSNO();
  // The window is filled in before the zone and catalogue checks, so callers get it even when
  // false is returned.
  const RaWindow window = UsnoRaWindow(ra, de, fieldW, fieldH);
  raStart = window.raStart;
  raEnd = window.raEnd;
  const CatalogueKind kind = ClassifyCatalogue(catalog);
  if (zone < 1 || zone > kMaxSAZone || !IsUsnoCatalogue(kind)) return false;

  const std::string stem = UsnoZoneStem(zone);
  const std::string promptName =
      JoinRoot(path1, stem + ".ACC") + UsnoDiscLabel(kind, zone);
  std::optional<std::string> indexText;
  std::string root;
  if (!OpenOnRoots(path1, path2, stem + ".ACC", promptName, x, y,
                   [&indexText](const std::string& path) {
                     indexText = ReadWholeFile(path);
                     return indexText.has_value();
                   },
                   &root))
    return false;
  if (!OpenZoneData(root, stem + ".CAT", x, y)) return false;

  // Integer division drops any trailing bytes that do not make a whole record.
  recordCount = zoneFile.Size() / kUsnoRecordLength;
  const std::uint64_t start =
      FindUsnoStartRecord(ParseUsnoIndex(*indexText), raStart, recordCount,
                          [](std::uint64_t record) -> std::optional<double> {
                            const std::optional<UsnoRecord> r = ReadRecordAt(record);
                            if (!r) return std::nullopt;
                            return UsnoRaHours(*r);
                          });
  // The search leaves the file wherever its last probe read. This seek puts sequential reading at
  // the found start.
  PositionAt(start);
  return true;
}

void ReadUSNO(int zone, const std::string& catalog, char magBand, StarDataType& star,
              bool& endOfData) {
  endOfData = true;
  unsigned char bytes[kUsnoRecordLength];
  if (!zoneFile.IsOpen() || nextRecord > recordCount || !zoneFile.ReadExactly(bytes, sizeof bytes))
    return;
  ++recordsRead;
  // nextRecord still holds this record's number, which goes into the designation, before it
  // advances.
  star = UsnoStar(UnpackUsnoRecord(bytes), ClassifyCatalogue(catalog), zone, nextRecord, magBand);
  ++nextRecord;
  endOfData = false;
}

void RestartUSNO() {
  if (zoneFile.IsOpen()) PositionAt(1);
}

void CloseUSNO() {
  zoneFile.Close();
  recordCount = 0;
  nextRecord = 1;
}

std::uint64_t UsnoRecordsRead() { return recordsRead; }

}  // namespace qv
