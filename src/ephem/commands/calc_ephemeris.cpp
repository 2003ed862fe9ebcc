// Calculate Ephemeris: evening twilight, selected time, morning twilight.
#include <string>

#include "core/last_state.h"
#include "core/settings.h"
#include "core/shared_types.h"
#include "core/shell_services.h"
#include "core/temp_files.h"
#include "ephem/calendar.h"
#include "ephem/commands/ephem_commands.h"
#include "ephem/commands/get_starting_date.h"
#include "ephem/ephemeris_table.h"
#include "platform/base/numeric.h"
#include "platform/host/files.h"
#include "platform/textui/message_box.h"
#include "platform/textui/static_text.h"

namespace qv {

namespace {

// The status and progress windows follow the lines; Esc ends the table.
class DesktopEphemerisProgress final : public EphemerisProgress {
 public:
  DesktopEphemerisProgress() = default;

  void Line(int i, int lines, double jd) override {
    float year = 0, month = 0, day = 0, hour = 0, minute = 0;
    Date(jd, year, month, day, hour, minute);
    Shell().Status("Calculating Ephemeris: " + FormatInt(static_cast<std::int64_t>(year)) + " " +
                 Month[static_cast<std::size_t>(month)] + " " + FormatInt(static_cast<std::int64_t>(day)));
    Shell().UpdateProgress(static_cast<float>(i) / static_cast<float>(lines), "Calculating Ephemeris...");
  }

  bool StopRequested() override { return Shell().EscPressed(); }

 private:
};

void CannotCreate(const std::string& file) { tui::ErrorBox("Cannot create " + file + "."); }

}  // namespace

void CalcEphemeris(EphemerisMode mode) {
  if (!Elem.Valid) return;
  StartingDate start;
  if (GetStartingDate(mode, start) != tui::kCmOK) return;
  const std::string file = CreateTempFileName();
  if (!CreateFile(file)) {
    CannotCreate(file);
    return;
  }
  EphemerisRequest request;
  request.mode = mode;
  request.jd = start.jd;
  request.step = start.step;
  request.lines = start.lines;
  request.variation = LastState.variation;

  Shell().OpenProgress();
  DesktopEphemerisProgress progress;
  const std::string table = EphemerisTable(request, Elem, InitData, progress);
  Shell().CloseProgress();
  if (!WriteFileReplacing(file, table)) {
    CannotCreate(file);
    return;
  }
  Shell().Status("Ephemeris calculated.");
  Shell().OpenTextFile(file);
}

}  // namespace qv
