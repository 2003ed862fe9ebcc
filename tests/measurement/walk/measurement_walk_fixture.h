// A whole measurement as an observer makes it: the shell on the headless screen, the
// generated frame loaded and its reference stars selected as the chart would leave them,
// then keys and clicks on the measuring screen and the result table.
#pragma once

#include <source_location>
#include <string>
#include <vector>

#include "app/shell/commands.h"
#include "app/shell/quelvara_run.h"
#include "app/shell/shell_fixture.h"
#include "core/report_settings.h"
#include "core/switches.h"
#include "measurement/generated_field.h"
#include "images/camera_images.h"
#include "platform/host/files.h"
#include "reduction/measure_info.h"
#include "reduction/synthetic_plate.h"
#include "support/ades_psv_check.h"

namespace qv {

class MeasurementWalkTest : public ShellTest {
 protected:
  // 800 x 600: the 400 x 300 frame at binning 1 stands with its inner top left corner at
  // (199, 119): X0 = 399 - 200 - 3 and Y0 = 299 - 150 - 45, moved by the frame's 3 and 15.
  static constexpr int kCornerX = 199;
  static constexpr int kCornerY = 119;
  // A star-free place for the background.
  static constexpr int kSkyX = 255;
  static constexpr int kSkyY = 195;

  MeasurementWalkTest() {
    InitData.HiRes = 1;
    InitData.Sound = false;
    InitData.maxPosErr = 2.0F;
    InitData.maxMagErr = 0.5F;
    InitData.ObsCode = "     999";
    InitData.ObsName = "Quelvara Test Observatory";
    InitData.Scope = "0.40-m f/4.5 reflector";
    InitData.Name = "John Henry Smith";
    InitData.Street = "1 Observatory Road";
    InitData.City = "Sternwarte";
    InitData.Country = "Nowhere";
    InitData.Long = -11.5F;
    InitData.Lat = 47.25F;
    InitData.Height = 520.0F;
    InitData.MagBand = 'R';
    InitData.StarCatalog = "*GSC*";
    WriteSettings();
  }

  // Whatever a walk wrote to ADES.PSV must be a file the centre accepts.
  void TearDown() override {
    if (!FileExists("ADES.PSV")) return;
    for (const std::string& fault : testing::CheckAdesPsvFile("ADES.PSV").faults) ADD_FAILURE() << "ADES.PSV: " << fault;
  }

  // Puts the frame and the selected stars in place once the program runs (it makes its
  // own empty image at start-up), and enables the measuring commands as the chart does.
  void LoadField(double noiseSigma = 0.0, std::source_location queuedAt = std::source_location::current()) {
    Later(
        [this, noiseSigma] {
          Image = field.MakeImage(noiseSigma);
          field.SelectStars(ObjInfo);
          tui::EnableCommands(tui::CommandSet{cmMeasurePos, cmMeasurePosMag});
        },
        queuedAt);
  }

  // The measuring command by its key; the picture is drawn first, polling the keyboard for
  // Esc, so the keys after it wait until the measurement asks for them.
  void StartMeasurement(char letter) {
    Key(AltLetterKey(letter));
    screen.QueueUntilWait();
  }

  void ClickPixel(double x, double y) {
    screen.QueueClick(kCornerX + static_cast<int>(std::lround(x)) - 1, kCornerY + static_cast<int>(std::lround(y)) - 1);
  }
  void Press(int f, int times, std::uint8_t shift = 0) {
    for (int i = 0; i < times; ++i) Key(FunctionKey(f, shift));
  }
  void Enter() { Key(CharacterKey('\r')); }

  // The background in a 31 x 31 box, so that its mean is good to a fraction of a count.
  void MeasureBackground() {
    ClickPixel(kSkyX, kSkyY);
    Press(2, 12);
    Press(4, 12);
    Enter();
  }
  // Back to a 15 x 15 box, which holds the whole of a star of width 1.3 pixels.
  void StarBox() {
    Press(1, 8);
    Press(3, 8);
  }
  void MeasureObject(bool photometry) {
    ClickPixel(field.object.x, field.object.y);
    Enter();
    if (photometry) Enter();
  }
  void MeasureStars() {
    for (const testing::GeneratedStar& star : field.references) {
      ClickPixel(star.x, star.y);
      Enter();
    }
  }

  // A whole measurement up to the result table: Measure Position (T) or Position & Mag (P).
  void MeasureAll(bool photometry) {
    StartMeasurement(photometry ? 'P' : 'T');
    MeasureBackground();
    StarBox();
    MeasureObject(photometry);
    MeasureStars();
  }

  // The temporary designation the observer gives at Accept: the generated object has no
  // elements and there is no orbit store, so the program asks before it reports anything.
  static constexpr const char* kTemporaryDesignation = "QV0001";
  void NameTheObject(std::source_location queuedAt = std::source_location::current()) {
    Later([this] { EXPECT_TRUE(Shows("No elements or orbit store name the object.")) << Screen(); }, queuedAt);
    Type(kTemporaryDesignation);
    Enter();
  }

  static std::vector<std::string> Lines(const std::string& file) {
    std::vector<std::string> lines;
    const auto contents = ReadWholeFile(file);
    if (!contents) return lines;
    std::size_t start = 0;
    while (start < contents->size()) {
      const auto end = contents->find("\r\n", start);
      if (end == std::string::npos) {
        lines.push_back(contents->substr(start));
        break;
      }
      lines.push_back(contents->substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  testing::GeneratedField field;
};

}  // namespace qv
