/*
 * Keeps at most one GSC region open in a file-level reader. OpenGSC finds the region's file under
 * either catalogue root, loads the whole file into memory and installs a new reader for it.
 * ReadGSC pulls merged stars from that reader until it runs dry, and CloseGSC drops it. Every open
 * discards the previous region first, even when the open fails.
 */
#include "catalogues/gsc_reader.h"

#include <memory>
#include <optional>

#include "catalogues/catalogue_roots.h"
#include "catalogues/gsc_records.h"
#include "catalogues/gsc_zones.h"
#include "platform/host/files.h"

namespace qv {

namespace {

// The open region: at most one at a time.
std::unique_ptr<GscRecordReader> openRegion;

}  // namespace

bool OpenGSC(const std::string& path1, const std::string& path2, int region, int x, int y) {
  // Resetting first means that a failed open leaves no region behind, so a later ReadGSC reports
  // end of data at once.
  openRegion.reset();
  const std::string relative = GscRegionFile(region);
  if (relative.empty()) return false;
  // The prompt names the file under the first root.
  const std::string promptName = JoinRoot(path1, relative);
  std::optional<std::string> bytes;
  const bool opened = OpenOnRoots(path1, path2, relative, promptName, x, y,
                                  [&bytes](const std::string& path) {
                                    // The callback keeps the bytes of the path it can read; its
                                    // false return tells OpenOnRoots that this path could not be
                                    // read.
                                    bytes = ReadWholeFile(path);
                                    return bytes.has_value();
                                  });
  if (!opened) return false;
  openRegion = std::make_unique<GscRecordReader>(std::move(*bytes), region);
  return true;
}

void ReadGSC(StarDataType& star, bool& endOfData) {
  // With no open region, for instance after a failed open or after CloseGSC, this reports end of
  // data instead of reading.
  endOfData = !openRegion || !openRegion->Next(star);
}

void CloseGSC() { openRegion.reset(); }

}  // namespace qv
