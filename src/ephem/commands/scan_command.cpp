// Scan Elements and Scan Oppositions, over the element files, the orbit store or both.
#include <chrono>
#include <optional>
#include <string>

#include "core/report_settings.h"
#include "core/settings.h"
#include "core/shell_services.h"
#include "core/temp_files.h"
#include "ephem/commands/ephem_commands.h"
#include "ephem/commands/get_starting_date.h"
#include "ephem/constants.h"
#include "ephem/orbits/known_objects.h"
#include "ephem/orbits/store_scan.h"
#include "ephem/scan_tables.h"
#include "platform/base/numeric.h"
#include "platform/host/files.h"
#include "platform/textui/message_box.h"
#include "platform/textui/static_text.h"

namespace qv {

namespace {

// Esc is looked for this often (seconds): asking the window for every one of the store's
// objects would cost more than the scan.
constexpr double kEscCheckSeconds = 0.05;

// The progress window follows the files and objects (redrawn when the percentage changes,
// which is all its bar can show); files that cannot be opened are reported; Esc ends the scan.
class DesktopScanProgress final : public ScanProgress {
 public:
  DesktopScanProgress() = default;

  void File(int k, int n) override {
    const int percent = static_cast<int>(100LL * k / n);
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    Shell().UpdateProgress(static_cast<float>(k) / static_cast<float>(n), "Scanning Elements...");
  }
  void CannotOpen(const std::string& message) override {
    tui::ErrorBox(message);
  }
  bool StopRequested() override {
    const auto now = std::chrono::steady_clock::now();
    if (lastEscCheck_ && now - *lastEscCheck_ < std::chrono::duration<double>(kEscCheckSeconds)) return false;
    lastEscCheck_ = now;
    return Shell().EscPressed();
  }

 private:
  int lastPercent_ = -1;
  std::optional<std::chrono::steady_clock::time_point> lastEscCheck_;
};

std::string ScannedMessage(int skipped) {
  if (skipped == 0) return "Elements scanned.";
  return "Elements scanned, " + FormatInt(skipped) + (skipped == 1 ? " file" : " files") + " skipped.";
}

void CannotCreate(const std::string& file) { tui::ErrorBox("Cannot create " + file + "."); }

}  // namespace

void ScanCommand(bool opposition) {
  StartingDate start;
  if (GetStartingDate(opposition ? scanOpp : scan, start) != tui::kCmOK) return;
  ScanSources sources;
  sources.elementFiles = start.source != ScanObjectSource::kOrbitStore;
  std::optional<orbits::StoreScanObjects> storeObjects;
  if (start.source != ScanObjectSource::kElementFiles) {
    std::string error;
    const orbits::OrbitStore* store = orbits::TheKnownObjects().Store(ReportSettings.OrbitStore, error);
    if (store == nullptr) {
      tui::ErrorBox(error);
      return;
    }
    storeObjects.emplace(*store);
    sources.objects = &*storeObjects;
  }
  Shell().Status("Scanning elements...");
  ScanRequest request;
  request.jd = start.jd;
  request.magnitudeLimit = start.magnitudeLimit;
  request.altitudeLimit = static_cast<float>(start.altitudeLimit * kDegToRad);
  const std::string file = CreateTempFileName();
  if (!CreateFile(file)) {
    CannotCreate(file);
    return;
  }

  Shell().OpenProgress();
  DesktopScanProgress progress;
  const ScanTable table = opposition ? ScanOpposition(request, InitData, progress, 0, sources)
                                     : ScanElems(request, InitData, progress, 0, sources);
  Shell().CloseProgress();
  if (table.outOfMemory) {
    DeleteFile(file);
    Shell().OutOfMemory();
  } else if (!WriteFileReplacing(file, table.text)) {
    CannotCreate(file);
  } else {
    Shell().OpenTextFile(file);
  }
  Shell().Status(ScannedMessage(table.skipped));
}

}  // namespace qv
