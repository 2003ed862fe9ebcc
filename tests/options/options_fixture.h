// The option dialogs on a headless screen in an empty directory of their own, with shell
// services that record what the commands ask of the shell and give them the shell's real
// range validator.
#pragma once

#include <gtest/gtest.h>

#include <source_location>
#include <string>
#include <vector>

#include "app/shell/real_range_validator.h"
#include "core/settings.h"
#include "core/switches.h"
#include "images/camera_images.h"
#include "platform/screen/keys.h"
#include "platform/textui/tui_fixture.h"
#include "reduction/objects_info.h"
#include "support/recording_shell.h"
#include "support/temp_dir.h"

namespace qv {

class OptionsTest : public tui::TuiTest {
 protected:
  OptionsTest() {
    InitData.SetDefaults();
    Image.reset();
    ObjInfo = ObjectsInfoType{};
    NoSVGA = false;
  }
  ~OptionsTest() override {
    Image.reset();
    ObjInfo = ObjectsInfoType{};
    NoSVGA = false;
  }

  // Clears the focused input line, types `text` and moves to the next control.
  void Fill(const std::string& text) {
    Key(CharacterKey(25));  // Ctrl+Y
    Type(text);
    Key(CharacterKey('\t'));
  }
  void Tab(int times = 1) {
    for (int i = 0; i < times; ++i) Key(CharacterKey('\t'));
  }
  void Ok() { Key(CharacterKey('\r')); }
  void Cancel() { Key(CharacterKey(27)); }
  void ExpectShown(const std::string& text, std::source_location queuedAt = std::source_location::current()) {
    Later([this, text] { EXPECT_TRUE(Shows(text)) << text << "\n" << Screen(); }, queuedAt);
  }

  tui::RecordingApp app;
  testing::RecordingShell shell;
  tui::ScopedRealRangeValidatorMaker validators{MakeRealRangeValidator};
  testing::TempDir dir;
  testing::CurrentDirectoryScope inDir{dir.path()};
};

}  // namespace qv
