// Scan Elements and Scan Oppositions.
#include <string>

#include "core/settings.h"
#include "core/temp_files.h"
#include "ephem/commands/ephem_commands.h"
#include "ephem/commands/get_starting_date.h"
#include "ephem/constants.h"
#include "ephem/scan_tables.h"
#include "platform/base/numeric.h"
#include "platform/host/files.h"
#include "platform/textui/message_box.h"
#include "platform/textui/static_text.h"

namespace qv {

namespace {

// The progress window follows the files (redrawn when the percentage changes, which is all
// its bar can show); files that cannot be opened are reported; Esc ends the scan.
class DesktopScanProgress final : public ScanProgress {
 public:
  explicit DesktopScanProgress(EphemCommandHost& host) : host_(host) {}

  void File(int k, int n) override {
    const int percent = static_cast<int>(100LL * k / n);
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    host_.UpdateProgress(static_cast<float>(k) / static_cast<float>(n), "Scanning Elements...");
  }
  void CannotOpen(const std::string& message) override {
    tui::MessageBox(message, tui::kMessageError | tui::kButtonOK);
  }
  bool StopRequested() override { return host_.EscPressed(); }

 private:
  EphemCommandHost& host_;
  int lastPercent_ = -1;
};

std::string ScannedMessage(int skipped) {
  if (skipped == 0) return "Elements scanned.";
  return "Elements scanned, " + FormatInt(skipped) + (skipped == 1 ? " file" : " files") + " skipped.";
}

void CannotCreate(const std::string& file) { tui::ErrorBox("Cannot create " + file + "."); }

}  // namespace

void ScanCommand(EphemCommandHost& host, bool opposition) {
  StartingDate start;
  if (GetStartingDate(host, opposition ? scanOpp : scan, start) != tui::kCmOK) return;
  host.Status("Scanning elements...");
  ScanRequest request;
  request.jd = start.jd;
  request.magnitudeLimit = start.magnitudeLimit;
  request.altitudeLimit = static_cast<float>(start.altitudeLimit * kDegToRad);
  const std::string file = CreateTempFileName();
  if (!CreateFile(file)) {
    CannotCreate(file);
    return;
  }

  host.OpenProgress();
  DesktopScanProgress progress(host);
  const ScanTable table = opposition ? ScanOpposition(request, InitData, progress) : ScanElems(request, InitData, progress);
  host.CloseProgress();
  if (table.outOfMemory) {
    DeleteFile(file);
    host.OutOfMemory();
  } else if (!WriteFileReplacing(file, table.text)) {
    CannotCreate(file);
  } else {
    host.ShowTextFile(file);
  }
  host.Status(ScannedMessage(table.skipped));
}

}  // namespace qv
