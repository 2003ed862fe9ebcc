// The application shell on a headless screen in an empty directory of its own, with the
// clock fixed and the program's globals as at start-up.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/settings.h"
#include "platform/host/clock.h"
#include "platform/host/files.h"
#include "platform/screen/keys.h"
#include "platform/textui/history.h"
#include "platform/textui/tui_fixture.h"
#include "support/temp_dir.h"

namespace qv {

// The image, the elements and the reference stars as at start-up. Kept apart from this
// header: the measurement table's types and the key codes cannot meet in one file.
void ResetShellGlobals();
// A loaded image (M42.FIT, negative, colour table RAINBOW.TBL, binning 2), valid elements
// (COMETS.ELM) and five reference stars picked on a chart.
void LoadSampleState();
// Elements entered and never saved.
void MakeUnsavedElements();

class ShellTest : public tui::TuiTest {
 protected:
  ShellTest() {
    DateTime moment;
    moment.year = 1999;
    moment.month = 3;
    moment.day = 5;
    moment.hour = 0;
    moment.minute = 21;
    moment.second = 30;
    Clock::Fix(moment);
    tui::ClearHistories();
    InitData.SetDefaults();
    ResetShellGlobals();
  }
  ~ShellTest() override {
    Clock::UseSystemClock();
    ResetShellGlobals();
  }
  // A FITS camera whose frames lie in CCD/ of the directory (made), the settings written.
  void UseFitsCamera() {
    InitData.CCD = FITSCCD;
    InitData.CCDPath = dir.path() + "CCD/";
    InitData.CCDExt = "*.F*";
    WriteSettings();
    std::filesystem::create_directories(InitData.CCDPath);
  }
  // The settings file a run leaves behind, so the start-up shows no warning.
  void WriteSettings() { ASSERT_TRUE(WriteFileReplacing(kSettingsFileName, InitData.Serialize())); }
  // Whether `text` (UTF-8) stands on `row` from `column` on.
  bool ShowsAt(int row, int column, const std::string& text) const { return ColumnOf(row, text) == column; }

  testing::TempDir dir;
  testing::CurrentDirectoryScope inDir{dir.path()};
};

}  // namespace qv
