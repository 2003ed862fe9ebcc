// Measure Series on the sample night, as an observer runs it, against quelvara-reduce on the
// same frames with the same settings and elements: the same observation lines in CREPORT.TXT
// and ADES.PSV.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/quelvara_run.h"
#include "app/shell/shell_fixture.h"
#include "ephem/orbit_type.h"
#include "app/reduce_tool/reduce_tool.h"
#include "platform/host/files.h"

namespace qv {
namespace {

class MeasureSeriesWalkTest : public ShellTest {
 protected:
  // The sample night in the test's directory: its settings, catalogue, frames in CCD/ and
  // elements in ELM/.
  void SetUp() override {
    const std::string command = std::string(MAKE_SAMPLE_NIGHT) + " '" + CurrentDirectory() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  static std::vector<std::string> Lines(const std::string& file) {
    const std::optional<std::string> bytes = ReadWholeFile(file);
    EXPECT_TRUE(bytes.has_value()) << file;
    std::vector<std::string> lines;
    std::istringstream in(bytes.value_or(""));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  // Runs `then` once the screen shows `text`. Until then a progress window takes every key
  // that waits (it looks for Esc): each look gets F9, which nothing here is bound to. A
  // screen that never shows it fails the test after many looks instead of hanging it.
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

  // quelvara-reduce on the same frames with the same settings and the object given by
  // `object`. The headers are dated differently (the window by the clock, quelvara-reduce by
  // the last frame); the observations must be the same bytes.
  void ExpectTheLinesOfReduce(std::vector<std::string> object) {
    std::vector<std::string> arguments = std::move(object);
    for (const std::string& a : {std::string("-j"), std::string("2"), std::string("-o"), std::string("reduced"),
                                 CurrentDirectory() + "CCD/*.FIT"})
      arguments.push_back(a);
    std::ostringstream out, err;
    ASSERT_EQ(RunReduceTool(arguments, out, err, false), 0) << out.str() << err.str();
    const std::vector<std::string> observations = ObservationLines("CREPORT.TXT");
    EXPECT_EQ(observations.size(), 3u);
    EXPECT_EQ(observations, ObservationLines("reduced/CREPORT.TXT"));
    const std::vector<std::string> ades = AdesTable("ADES.PSV");
    EXPECT_EQ(ades.size(), 4u);  // the column line and three observations
    EXPECT_EQ(ades, AdesTable("reduced/ADES.PSV"));
  }

  // The 80-column observation lines of a CREPORT.TXT (CCD observations: C in column 15).
  static std::vector<std::string> ObservationLines(const std::string& file) {
    std::vector<std::string> lines;
    for (const std::string& line : Lines(file))
      if (line.size() == 80 && line[14] == 'C') lines.push_back(line);
    return lines;
  }
  // The table of an ADES.PSV: its column line and the observations, past the header blocks.
  static std::vector<std::string> AdesTable(const std::string& file) {
    std::vector<std::string> lines;
    for (const std::string& line : Lines(file))
      if (!line.empty() && line[0] != '#' && line[0] != '!') lines.push_back(line);
    return lines;
  }
};

TEST_F(MeasureSeriesWalkTest, LoadedElementsGiveTheLinesOfReduce) {
  const std::string elementFile = CurrentDirectory() + "ELM/QVS001.ELM";
  // The elements as Load Elements leaves them.
  Later([&] { ASSERT_FALSE(Elem.Read(elementFile).has_value()); });
  Key(AltLetterKey('M'));
  Key(CharacterKey('e'));  // Measure Series
  Later([this] { EXPECT_TRUE(Shows("Measure Series")) << Screen(); });
  Key(CharacterKey('\r'));  // the frames of the image directory, the loaded elements
  OnceShown("Measure Series: 3 frames", [this] {
    EXPECT_TRUE(Shows("Motion fit linear of 3 frames")) << Screen();
    Key(AltLetterKey('A'));  // Accept
    Key(AltLetterKey('X'));
  });
  RunQuelvara({});
  ExpectTheLinesOfReduce({"-e", elementFile});
}

TEST_F(MeasureSeriesWalkTest, AKnownObjectGivesTheLinesOfReduce) {
  Key(AltLetterKey('M'));
  Key(CharacterKey('e'));  // Measure Series
  Key(CharacterKey('\t'));  // to the object's source
  Key(CharacterKey('k'));
  Key(CharacterKey('\t'));
  Type("2026 VQ600");
  Later([this] { EXPECT_TRUE(Shows("(\u2022) Known object")) << Screen(); });
  Key(CharacterKey('\r'));
  OnceShown("Measure Series: 3 frames", [this] {
    Key(AltLetterKey('A'));  // Accept
    Key(AltLetterKey('X'));
  });
  RunQuelvara({});
  ExpectTheLinesOfReduce({"-d", "2026 VQ600"});
}

// The object given by one click on the first frame and one on the last; the middle frame
// dropped, then measured again by hand, which takes it back. The three frames' places lie
// within 0.3" of the truth.
TEST_F(MeasureSeriesWalkTest, TwoClicksGiveTheMotionAndAFrameIsMeasuredAgainByHand) {
  // Where the object stands on each frame (image pixels from the top left).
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
  const auto clickObject = [this](std::pair<double, double> place) {
    screen.QueueUntilWait();
    screen.QueueClick(149 + static_cast<int>(std::lround(place.first - 1)) / 2,
                      69 + static_cast<int>(std::lround(place.second - 1)) / 2);
    Key(CharacterKey('\r'));
  };
  Key(AltLetterKey('M'));
  Key(CharacterKey('e'));
  Key(CharacterKey('\t'));  // to the object's source
  Key(CharacterKey('t'));
  Later([this] { EXPECT_TRUE(Shows("(•) Two clicks")) << Screen(); });
  Key(CharacterKey('\r'));
  clickObject(truth.front());
  clickObject(truth.back());
  OnceShown("Measure Series: 3 frames", [this, clickObject, middle = truth[1]] {
    EXPECT_TRUE(Shows("*22:20:30")) << Screen();
    Key(ExtendedKey(scancode::kDown));
    Key(AltLetterKey('D'));  // Drop
    Later([this] {
      EXPECT_TRUE(Shows("-22:20:30")) << Screen();
      EXPECT_TRUE(Shows("No motion fit: it needs three measured frames.")) << Screen();
    });
    Key(AltLetterKey('R'));  // Remeasure, on the measuring screen of the middle frame
    clickObject(middle);
    // Chosen again once measured.
    OnceShown("*22:20:30", [this] {
      Key(AltLetterKey('A'));  // Accept
      Key(AltLetterKey('X'));
    });
  });
  RunQuelvara({});

  EXPECT_EQ(ObservationLines("CREPORT.TXT").size(), 3u);
  const std::string check = std::string("python3 ") + QUELVARA_SOURCE_DIR +
                            "/tests/e2e/sample_night_points.py check CREPORT.TXT SAMPLE.TXT 0.3";
  EXPECT_EQ(std::system(check.c_str()), 0);
}

}  // namespace
}  // namespace qv
