// The option dialogs on a headless screen in an empty directory of their own, with a host
// that records what the commands ask of the shell and gives them the shell's real range
// validator.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/real_range_validator.h"
#include "core/settings.h"
#include "core/switches.h"
#include "images/camera_images.h"
#include "options/options_host.h"
#include "platform/screen/keys.h"
#include "platform/textui/tui_fixture.h"
#include "reduction/objects_info.h"
#include "support/temp_dir.h"

namespace qv {

class RecordingOptionsHost final : public OptionsHost {
 public:
  void Status(const std::string& message) override { statusMessages.push_back(message); }
  void DisableImageCommands() override { ++imageCommandsDisabled; }
  void DisableMeasureCommands() override { ++measureCommandsDisabled; }
  std::unique_ptr<tui::Validator> RealRangeValidator(float min, float max) override {
    return std::make_unique<TRealRangeValidator>(min, max);
  }
  void OpenTextFile(const std::string& fileName) override { openedFiles.push_back(fileName); }

  std::vector<std::string> statusMessages;
  int imageCommandsDisabled = 0;
  int measureCommandsDisabled = 0;
  std::vector<std::string> openedFiles;
};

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
  void ExpectShown(const std::string& text) {
    Later([this, text] { EXPECT_TRUE(Shows(text)) << text << "\n" << Screen(); });
  }

  tui::RecordingApp app;
  RecordingOptionsHost host;
  testing::TempDir dir;
  testing::CurrentDirectoryScope inDir{dir.path()};
};

}  // namespace qv
