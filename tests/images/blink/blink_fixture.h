// A blink comparison on the headless screen: frames that a fake reader makes from a
// description (sky, stars), the text framework for the dialogs, a screen that records every
// wait of the blink loop, and an image user interface and command host that record what the
// user would be told.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/switches.h"
#include "graphics/graph_app.h"
#include "images/blink/blink_command.h"
#include "images/blink/blink_frames.h"
#include "images/camera_images.h"
#include "images/display/frame_loading.h"
#include "images/image_ui.h"
#include "platform/host/files.h"
#include "platform/host/paths.h"
#include "platform/screen/headless_screen.h"
#include "platform/screen/keys.h"
#include "platform/textui/tui_fixture.h"
#include "support/recording_shell.h"
#include "support/screen_checks.h"
#include "support/temp_dir.h"

namespace qv::testing {

// A square star of side 2 half + 1 pixels around (x, y).
struct Star {
  double x = 0;
  double y = 0;
  Word value = 5000;
  int half = 1;
};

struct FrameRecipe {
  int cols = 200;
  int rows = 100;
  Word sky = 100;
  std::vector<Star> stars;
  int missingRows = 0;  // told as a file that ends early; the rows are drawn all the same
};

// The reader of the fake camera: a frame is made from the description of its file name
// (without directory). Unknown names, and loads after `failAfter` successful ones of a name,
// are refused as a file that cannot be opened. Every draw and filter blinking runs on the
// frame is recorded on its way to the program's own.
class FakeFrames {
 public:
  FrameRead Read(const std::string& path) {
    const PathParts parts = SplitPath(path);
    const std::string name = parts.name + parts.extension;
    loads.push_back(name);
    const auto recipe = frames.find(name);
    const auto limit = failAfter.find(name);
    if (recipe == frames.end() || (limit != failAfter.end() && limit->second-- <= 0))
      return Refused(path, OpenErr);
    FrameRead frame;
    frame.param.cols = static_cast<Word>(recipe->second.cols);
    frame.param.rows = static_cast<Word>(recipe->second.rows);
    frame.param.Note = name;
    if (!AllocateFrame(frame)) return frame;
    for (int y = 1; y <= frame.param.rows; ++y)
      for (int x = 1; x <= frame.param.cols; ++x) frame.Row(y)[x - 1] = recipe->second.sky;
    for (const Star& s : recipe->second.stars) {
      const int cx = static_cast<int>(std::lround(s.x));
      const int cy = static_cast<int>(std::lround(s.y));
      for (int y = cy - s.half; y <= cy + s.half; ++y)
        for (int x = cx - s.half; x <= cx + s.half; ++x)
          if (Word* row = frame.Row(y); row != nullptr && x >= 1 && x <= frame.param.cols)
            row[x - 1] = s.value;
    }
    if (recipe->second.missingRows > 0)
      frame.warnings.push_back({FrameWarning::RowsMissing, recipe->second.missingRows, recipe->second.rows});
    frame.path = path;
    return frame;
  }

  // Blinking's steps that record what they do and then do it.
  BlinkFrameWork Work() {
    const BlinkFrameWork program = ProgramBlinkWork();
    return {[this, program](const ImageType& image, ScreenPoint topLeft) {
              ++draws;
              shiftedAt.push_back({topLeft.x, topLeft.y});
              const bool done = program.drawShifted(image, topLeft);
              AfterDraw();
              return done;
            },
            [this, program](const ImageType& image, const FramePlacement& placement) {
              ++draws;
              angles.push_back(placement.angle);
              const bool done = program.drawTurned(image, placement);
              AfterDraw();
              return done;
            },
            [this, program](ImageType& image) {
              filtersRun += "S";
              program.smooth(image);
            },
            [this, program](ImageType& image) {
              filtersRun += "M";
              program.median(image);
            }};
  }

  std::map<std::string, FrameRecipe> frames;
  std::map<std::string, int> failAfter;
  std::vector<std::string> loads;
  int draws = 0;
  std::vector<std::pair<int, int>> shiftedAt;  // top left corners of the shifted draws
  std::vector<float> angles;                   // angles of the turned draws
  std::string filtersRun;
  // Runs after draw number `afterDraws.begin()->first` has ended.
  std::map<int, std::function<void()>> afterDraws;

 private:
  void AfterDraw() {
    const auto it = afterDraws.find(draws);
    if (it == afterDraws.end()) return;
    auto run = std::move(it->second);
    afterDraws.erase(it);
    run();
  }
};

// Every wait of the program is recorded with the scripted clock and the page shown, and
// may run the next step of a script (the blink loop only polls, so its keys come from here).
class BlinkScreen : public HeadlessScreen {
 public:
  struct Wait {
    long long at = 0;  // scripted clock when the wait began (ms)
    int ms = 0;
    int visiblePage = 0;
  };
  void Delay(int ms) override {
    waits.push_back({delayedMs(), ms, visiblePage()});
    if (!atWait.empty()) {
      auto step = std::move(atWait.front());
      atWait.pop_front();
      step();
    }
    HeadlessScreen::Delay(ms);
  }
  std::vector<Wait> waits;
  std::deque<std::function<void()>> atWait;
};

class RecordingUi final : public ImageUi {
 public:
  RecordingUi() { previous_ = SetImageUi(this); }
  ~RecordingUi() override { SetImageUi(previous_); }
  bool GraphicsActive() override { return qv::GraphicsActive(); }
  void LeaveGraphics() override { GraphicsStop(); }
  int AskPlane(int) override { return 0; }
  bool AskYesNo(const std::string&) override { return false; }
  void Beep(int hz, int ms) override { beeps.push_back({hz, ms}); }

  std::vector<std::pair<int, int>> beeps;

 private:
  ImageUi* previous_;
};

class BlinkTest : public ::testing::Test {
 protected:
  BlinkTest() {
    InitData.SetDefaults();
    InitData.CCDPath = dir.path() + "CCD/";
    InitData.CCDExt = "*.FIT";
    InitData.HiRes = 0;
    NoSVGA = false;
    std::filesystem::create_directories(InitData.CCDPath);
    frames = &fake_;
    Image = std::make_unique<ImageType>();
    ImageReader = {
        [this](const std::string& path, const ReadChoices&) { return fake_.Read(path); }};
    BlinkWork() = fake_.Work();
  }
  ~BlinkTest() override {
    // A step of the blink loop's waits is a check as much as the screen's queued actions.
    ExpectEveryCheckReached(screen);
    EXPECT_TRUE(screen.atWait.empty()) << "The last " << screen.atWait.size()
                                       << " steps set for the blink loop's waits never ran: the loop ended before.";
    GraphAppDone();
    Image.reset();
    ImageReader = {};
    BlinkWork() = ProgramBlinkWork();
    NoSVGA = false;
    InitData.SetDefaults();
  }

  // Adds a frame file (empty: the fake reader makes the pixels from `recipe`).
  void AddFrame(const std::string& name, const FrameRecipe& recipe) {
    frames->frames[name] = recipe;
    std::ofstream(InitData.CCDPath + name) << "";
  }
  // Loads frame 1 as Load Image would, with the display scaling set by hand.
  void LoadFirst(const std::string& name, Word background = 100, Word range = 900) {
    Load(*Image, InitData.CCDPath + name);
    ASSERT_TRUE(Image->Valid);
    Image->Param.Bkground = background;
    Image->Param.Range = range;
    Image->Param.Observer = "J. Observer";
    frames->loads.clear();
  }
  // The graphics driver the program would use with the switches of the test.
  void StartDriver() { ASSERT_TRUE(GraphAppInit(GraphDriverFor(NoSVGA), GraphModeFor(InitData.HiRes, NoSVGA))); }
  void Run() {
    StartDriver();
    BlinkImagesCommand();
  }
  // The frame files of frames 2.. typed into their dialogs.
  void ChooseFiles(const std::vector<std::string>& names) {
    for (const std::string& name : names) screen.QueueText(name + "\r");
  }
  // A click given when the program next waits for input (not eaten by a drawing loop).
  void ClickWhenWaiting(int x, int y) {
    screen.QueueUntilWait();
    screen.QueueClick(x, y);
  }
  void KeyWhenWaiting(KeyEvent key) {
    screen.QueueUntilWait();
    screen.QueueKey(key);
  }
  // The text row that shows `text`, or -1.
  int RowOf(const std::string& text) const {
    const auto rows = screen.TextRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
  // The top left screen pixel of a cols x rows frame (binning 1) on the 640 x 350 screen.
  static int OriginX(int cols) { return 639 / 2 - cols / 2; }
  static int OriginY(int rows) { return 349 / 2 - rows / 2; }

  ::qv::testing::TempDir dir;
  ::qv::testing::CurrentDirectoryScope inDir{dir.path()};
  BlinkScreen screen;
  ScreenScope scope{screen};
  tui::RecordingApp app;
  RecordingUi ui;
  ::qv::testing::RecordingShell shell;
  FakeFrames* frames = nullptr;

 private:
  FakeFrames fake_;
};

inline KeyEvent Esc() { return CharacterKey(27); }


}  // namespace qv::testing
