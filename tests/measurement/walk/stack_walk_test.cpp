// The stacking commands on the sample night, as an observer runs them: Stack on Object with
// the loaded elements, the stack saved as FITS, the object measured at its predicted place on
// the stack and accepted (one observation line with the note K, the stack's time and the
// true place then); the Stack button of the series window; Stack on Stars.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/quelvara_run.h"
#include "app/shell/shell_fixture.h"
#include "core/road_state.h"
#include "images/camera_images.h"
#include "ephem/orbit_type.h"
#include "platform/host/files.h"
#include "support/ades_psv_check.h"

namespace qv {
namespace {

class StackWalkTest : public ShellTest {
 protected:
  void SetUp() override {
    const std::string command = std::string(MAKE_SAMPLE_NIGHT) + " '" + CurrentDirectory() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    elementFile_ = CurrentDirectory() + "ELM/QVS001.ELM";
  }

  void LoadElements() {
    Later([this] { ASSERT_FALSE(Elem.Read(elementFile_).has_value()); });
  }

  // Runs `then` once the screen shows `text`; until then each look gives the progress window
  // F9, which nothing here is bound to (see MeasureSeriesWalkTest).
  void OnceShown(const std::string& text, std::function<void()> then, int looksLeft = 1'000'000) {
    Later([this, text, then, looksLeft] {
      if (Shows(text) || looksLeft == 0) {
        EXPECT_TRUE(Shows(text)) << Screen();
        then();
        return;
      }
      Key(FunctionKey(9));
      OnceShown(text, then, looksLeft - 1);
    });
  }

  static std::vector<std::string> ObservationLines() {
    std::vector<std::string> lines;
    std::istringstream in(ReadWholeFile("CREPORT.TXT").value_or(""));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() == 80 && line[14] == 'C') lines.push_back(line);
    }
    return lines;
  }

  std::string elementFile_;
};

TEST_F(StackWalkTest, TheObjectMeasuredOnTheStackIsReportedWithNoteKAtTheStacksTime) {
  LoadElements();
  Key(AltLetterKey('M'));
  Key(CharacterKey('o'));  // Stack on Object
  Later([this] { EXPECT_TRUE(Shows("Stack on Object")) << Screen(); });
  Key(CharacterKey('\r'));  // the frames of the image directory, the loaded elements, the clipped mean
  OnceShown("Stack: 3 of 3 frames", [this] {
    EXPECT_TRUE(Shows("3 of 3 frames stacked on the object")) << Screen();
    EXPECT_TRUE(Shows("Time 2026 11 10.93090 UT")) << Screen();  // 22:20:30, the frames' mean
    EXPECT_TRUE(Shows("QVS001_2.FIT     * used")) << Screen();
    Key(AltLetterKey('V'));  // Save FITS
    Later([this] { EXPECT_TRUE(Shows("Save Stack as FITS")) << Screen(); });
    Type("STACK.FIT");
    Key(CharacterKey('\r'));
    Later([this] { EXPECT_TRUE(Shows("Stack: 3 of 3 frames")) << Screen(); });
    Key(AltLetterKey('E'));  // the predicted place
    Later([this] { EXPECT_TRUE(Shows("QVS001")) << Screen(); });
    Key(AltLetterKey('A'));  // Accept
    Later([this] { EXPECT_TRUE(Shows("Stack: 3 of 3 frames")) << Screen(); });
    Key(CharacterKey(27));
    Key(AltLetterKey('X'));
  });
  RunQuelvara({});

  const std::vector<std::string> lines = ObservationLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(12, 3), " KC");
  const std::string check = std::string("python3 ") + QUELVARA_SOURCE_DIR +
                            "/tests/e2e/sample_night_points.py stacked CREPORT.TXT SAMPLE.TXT 0.3";
  EXPECT_EQ(std::system(check.c_str()), 0);
  const testing::AdesPsvCheck ades = testing::CheckAdesPsvFile("ADES.PSV");
  EXPECT_TRUE(ades.faults.empty()) << ades.faults.front();
  ASSERT_EQ(ades.rows.size(), 1u);
  EXPECT_EQ(ades.rows[0].at("notes"), "K");
  EXPECT_EQ(ades.rows[0].at("obsTime").substr(0, 19), "2026-11-10T22:20:30");
  bool saved = false;
  for (const char* path : {"STACK.FIT", "CCD/STACK.FIT"}) saved = saved || FileExists(path);
  EXPECT_TRUE(saved);
  // The stack stays the loaded image, and the road's measuring commands stay off it.
  EXPECT_TRUE(Road.stackOnObjectLoaded);
}

// The observer points at the object on the stack: the middle frame is the reference, so
// the object stands on the stack where it stands on that frame. No elements are loaded (the
// object was given by two clicks): the known object of the orbit store at the measured place
// names it, as on the road.
TEST_F(StackWalkTest, AClickOnTheStackMeasuresTheObjectThere) {
  std::vector<std::pair<double, double>> truth;
  std::istringstream sample(ReadWholeFile("SAMPLE.TXT").value_or(""));
  for (std::string line; std::getline(sample, line);) {
    std::istringstream fields(line);
    std::string name, date, time;
    double ra = 0, de = 0, x = 0, y = 0;
    if (line.rfind("QVS001_", 0) == 0 && fields >> name >> date >> time >> ra >> de >> x >> y) truth.push_back({x, y});
  }
  ASSERT_EQ(truth.size(), 3u);
  // The measuring screen (800 x 600) shows the 1000 x 800 frame binned by 2, its first pixel
  // at (149, 69).
  const auto click = [this](std::pair<double, double> place) {
    screen.QueueUntilWait();
    screen.QueueClick(149 + static_cast<int>(std::lround(place.first - 1)) / 2,
                      69 + static_cast<int>(std::lround(place.second - 1)) / 2);
    Key(CharacterKey('\r'));
  };
  Key(AltLetterKey('M'));
  Key(CharacterKey('o'));  // Stack on Object
  Key(CharacterKey('\t'));  // to the object's source
  Key(CharacterKey('t'));  // two clicks
  Key(CharacterKey('\r'));
  click(truth.front());
  click(truth.back());
  OnceShown("Stack: 3 of 3 frames", [this, click, middle = truth[1]] {
    Key(AltLetterKey('M'));  // Measure
    click(middle);
    Later([this] {
      EXPECT_TRUE(Shows("Position: 2026 11 10.93090")) << Screen();
      EXPECT_TRUE(Shows("2026 VQ600")) << Screen();
    });
    Key(AltLetterKey('A'));  // Accept
    Later([this] { EXPECT_TRUE(Shows("Stack: 3 of 3 frames")) << Screen(); });
    Key(CharacterKey(27));
    Key(AltLetterKey('X'));
  });
  RunQuelvara({});

  const std::vector<std::string> lines = ObservationLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(0, 15), "     K26Vy0Q KC");  // 2026 VQ600
  const std::string check = std::string("python3 ") + QUELVARA_SOURCE_DIR +
                            "/tests/e2e/sample_night_points.py stacked CREPORT.TXT SAMPLE.TXT 0.3";
  EXPECT_EQ(std::system(check.c_str()), 0);
}

TEST_F(StackWalkTest, TheSeriesWindowStacksAlongTheMotionOfItsFit) {
  LoadElements();
  Key(AltLetterKey('M'));
  Key(CharacterKey('e'));  // Measure Series
  Key(CharacterKey('\r'));
  OnceShown("Measure Series: 3 frames", [this] {
    Key(AltLetterKey('K'));  // Stack
    Later([this] { EXPECT_TRUE(Shows("Stack Series")) << Screen(); });
    Key(CharacterKey('\r'));
    OnceShown("Stack: 3 of 3 frames", [this] {
      EXPECT_TRUE(Shows("3 of 3 frames stacked on the object, moving")) << Screen();
      Key(CharacterKey(27));  // the Stack window
      Later([this] { EXPECT_TRUE(Shows("Measure Series: 3 frames")) << Screen(); });
      Key(CharacterKey(27));  // the series window
      Key(AltLetterKey('X'));
    });
  });
  RunQuelvara({});
  EXPECT_TRUE(ObservationLines().empty());
}

TEST_F(StackWalkTest, StackOnStarsNeedsNoObject) {
  Key(AltLetterKey('M'));
  Key(CharacterKey('k'));  // Stack on Stars
  Later([this] {
    EXPECT_TRUE(Shows("Stack on Stars")) << Screen();
    EXPECT_FALSE(Shows("Loaded elements")) << Screen();
  });
  Key(CharacterKey('\r'));
  OnceShown("Stack: 3 of 3 frames", [this] {
    EXPECT_TRUE(Shows("3 of 3 frames stacked on the stars")) << Screen();
    EXPECT_FALSE(Road.stackOnObjectLoaded);
    Key(CharacterKey(27));
    // The status window names the loaded image, which no file names yet.
    Later([this] { EXPECT_TRUE(Shows("Image:    Stack")) << Screen(); });
    Key(AltLetterKey('X'));
  });
  RunQuelvara({});
}

// Catalogue files missing from the disc: the stack is made with the stars of the others, and
// one box at its end names them all.
TEST_F(StackWalkTest, MissingCatalogueFilesAreNamedOnceAndTheStackGoesOn) {
  for (const char* region : {"1225", "1232"})
    ASSERT_TRUE(std::filesystem::remove(CurrentDirectory() + "CATALOG/GSC/N1500/" + region + ".GSC"));
  Key(AltLetterKey('M'));
  Key(CharacterKey('k'));  // Stack on Stars
  Key(CharacterKey('\r'));
  OnceShown("Catalogue files were not found", [this] {
    EXPECT_TRUE(Shows("1225.GSC")) << Screen();
    EXPECT_TRUE(Shows("1232.GSC")) << Screen();
    Key(CharacterKey('\r'));
    OnceShown("Stack: 3 of 3 frames", [this] {
      EXPECT_FALSE(Shows("Catalogue files were not found")) << Screen();
      Key(CharacterKey(27));
      Key(AltLetterKey('X'));
    });
  });
  RunQuelvara({});
}

// Esc in the progress window stops the stacking: no Stack window, and no stack becomes the
// loaded image.
TEST_F(StackWalkTest, EscStopsTheStacking) {
  Key(AltLetterKey('M'));
  Key(CharacterKey('k'));  // Stack on Stars
  Key(CharacterKey('\r'));
  Key(CharacterKey(27));  // the progress window's first look for Esc finds it
  Later([this] {
    EXPECT_TRUE(Shows("Stack stopped.")) << Screen();
    EXPECT_FALSE(Shows("Stack: ")) << Screen();
    EXPECT_FALSE(Image && Image->Valid);
  });
  Key(AltLetterKey('X'));
  RunQuelvara({});
}

}  // namespace
}  // namespace qv
