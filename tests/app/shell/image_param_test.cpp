// The image parameters as a person meets them: Load Image turns the frame's clock time into
// UT and opens the "Image Parameters" dialog; OK takes the fields and Cancel leaves the image
// as it was; "Mid-Ex" adds single exposures with Enter and writes their mean into the time
// fields; Edit Image Parameters and Display Image Parameters open the dialog and the window.
#include <string>
#include <utility>
#include <vector>

#include "app/shell/quelvara_run.h"
#include "core/last_state.h"
#include "ephem/orbit_type.h"
#include "images/camera_images.h"
#include "images/readers/fits_fixtures.h"
#include "shell_fixture.h"

namespace qv {
namespace {

ImageDateTime At(int year, int month, int day, int hour, int min, int sec) {
  ImageDateTime d;
  d.Year = static_cast<Word>(year);
  d.Month = static_cast<Word>(month);
  d.Day = static_cast<Word>(day);
  d.Hour = static_cast<Word>(hour);
  d.Min = static_cast<Word>(min);
  d.Sec = static_cast<Word>(sec);
  return d;
}

class ImageParamTest : public ShellTest {
 protected:
  ImageParamTest() {
    InitData.CCD = FITSCCD;
    InitData.CCDPath = dir.path() + "CCD/";
    InitData.CCDExt = "*.F*";
    InitData.TimeZone = -1.0f;
    InitData.Name = "John Henry Smith";
    LastState.Init();
    WriteSettings();
  }

  // A small frame taken at 21:30:00 on 1999-03-05, by the clock or in UT (`timeKey`), with
  // the exposure time of the header. The date is written as the old camera programs wrote it:
  // in the standard's form (1999-03-05) it would say that the header keeps UT.
  void WriteFrame(const std::string& name, const std::string& timeKey = "TIME-OBS", const std::string& expTime = "0") {
    std::filesystem::create_directories(InitData.CCDPath);
    testing::WriteFitsWithCfitsio(InitData.CCDPath + name, 16, {8, 6}, std::vector<long long>(48, 100),
                                  {{"DATE-OBS", "'05/03/99'"}, {timeKey, "'21:30:00'"}, {"EXPTIME", expTime}});
  }

  // Alt+L and the file name; the image parameter dialog then shows.
  void Load(const std::string& name) {
    Key(AltLetterKey('L'));
    Type(name + "\r");
    Later([this] { ASSERT_TRUE(Shows("Image Parameters")) << Screen(); });
  }

  // Tab `count` times: from the year field to the month (1), day (2), hour (3), minute (4),
  // second (5), observer (6), object name (7) and designation (8). A field reached by Tab has
  // its text selected, so typing replaces it.
  void Tabs(int count) {
    for (int i = 0; i < count; ++i) Key(CharacterKey('\t'));
  }

  int RowsShowing(const std::string& text) const {
    int count = 0;
    for (const std::string& row : screen.TextRows()) count += row.find(text) != std::string::npos;
    return count;
  }

  void Exit() { Key(AltLetterKey('X')); }
};

TEST_F(ImageParamTest, LoadImageShowsTheTimeInUTAndOKTakesTheFields) {
  WriteFrame("FRAME.FIT");
  Load("FRAME.FIT");
  Later([&] {
    EXPECT_TRUE(Shows("Image loaded.")) << Screen();
    // 21:30:00 by the clock, one hour ahead of UT.
    const int row = RowOf("Time (UT):");
    ASSERT_GE(row, 0) << Screen();
    // The seconds field has room for milliseconds.
    EXPECT_NE(Row(row).find("20 h  30 m  00     s"), std::string::npos) << Row(row);
    EXPECT_TRUE(Shows("J. H. Smith")) << Screen();
    EXPECT_TRUE(Shows("Mid-Ex")) << Screen();
  });
  Tabs(3);
  Type("07");
  Key(CharacterKey('\t'));
  Type("45");
  Tabs(2);
  Type("A. Observer");
  Key(CharacterKey('\t'));
  Type("Ceres");
  Key(CharacterKey('\t'));
  Type("1998 XB\r");
  Later([&] {
    EXPECT_FALSE(Shows("Time (UT):")) << Screen();
    EXPECT_EQ(Image->Param.Date, At(1999, 3, 5, 7, 45, 0));
    EXPECT_EQ(Image->Param.Observer, "A. Observer");
    EXPECT_EQ(Elem.Name, "Ceres");
    EXPECT_EQ(Elem.ShortName, "   1998 XB");
  });
  Exit();
  RunQuelvara({});
}

TEST_F(ImageParamTest, ATimeMarkedUTIsKeptAndCancelLeavesTheImageAsLoaded) {
  WriteFrame("UT.FIT", "UT");
  Later([] {  // elements loaded before
    Elem.Name = "Vesta";
    Elem.ShortName = "         4";
  });
  Load("UT.FIT");
  Tabs(3);
  Type("07");
  Tabs(5);
  Type("1998 XB");
  Key(CharacterKey(27));
  Later([&] {
    EXPECT_FALSE(Shows("Time (UT):")) << Screen();
    EXPECT_EQ(Image->Param.Date, At(1999, 3, 5, 21, 30, 0));
    EXPECT_EQ(Image->Param.Observer, "J. H. Smith");
    EXPECT_EQ(Elem.Name, "Vesta");
    EXPECT_EQ(Elem.ShortName, "         4");
  });
  Exit();
  RunQuelvara({});
}

TEST_F(ImageParamTest, SecondsOfSixtyOrNotANumberKeepTheDialogOpen) {
  WriteFrame("FRAME.FIT");
  Load("FRAME.FIT");
  Tabs(5);
  Type("60.5\r");
  ExpectBox("Value not in the range 0 to 59.999.");
  Later([&] { EXPECT_TRUE(Shows("Time (UT):")) << Screen(); });
  Key(CharacterKey('\t'));
  Key(ExtendedKey(scancode::kTab, kShiftLeft));  // back to the seconds, their text selected
  Type("1.2.3\r");
  ExpectBox("Value not in the range 0 to 59.999.");
  Key(CharacterKey('\t'));
  Key(ExtendedKey(scancode::kTab, kShiftLeft));
  Type("59.999\r");
  Later([&] {
    ImageDateTime expected = At(1999, 3, 5, 20, 30, 59);
    expected.Msec = 999;
    EXPECT_EQ(Image->Param.Date, expected);
  });
  Exit();
  RunQuelvara({});
}

TEST_F(ImageParamTest, AnHourOutOfRangeKeepsTheDialogOpen) {
  WriteFrame("FRAME.FIT");
  Load("FRAME.FIT");
  Tabs(3);
  Type("24\r");
  ExpectBox("Value not in the range 0 to 23.");
  Later([&] { EXPECT_TRUE(Shows("Time (UT):")) << Screen(); });
  Key(CharacterKey('\t'));
  Key(ExtendedKey(scancode::kTab, kShiftLeft));  // back to the hour, its text selected
  Type("23\r");
  Later([&] {
    EXPECT_FALSE(Shows("Time (UT):")) << Screen();
    EXPECT_EQ(Image->Param.Date, At(1999, 3, 5, 23, 30, 0));
    // Nothing typed in the designation: ten blanks.
    EXPECT_EQ(Elem.ShortName, std::string(10, ' '));
  });
  Exit();
  RunQuelvara({});
}

TEST_F(ImageParamTest, MidExAddsExposuresWithEnterAndWritesTheirMeanIntoTheTimeFields) {
  // Three exposures of 60 s make the 180 s of the header: no warning.
  WriteFrame("FRAME.FIT", "TIME-OBS", "180");
  Load("FRAME.FIT");
  Key(AltLetterKey('E'));
  Later([&] {
    EXPECT_TRUE(Shows("Mid Exposure Calculation")) << Screen();
    EXPECT_TRUE(Shows("Time Zone:  -1.0h from UT")) << Screen();
    // The header's mid-exposure 21:31:30 by the clock less half of 180 s; 60 s proposed
    // from the header's single exposure.
    const int row = RowOf("Start:");
    ASSERT_GE(row, 0);
    EXPECT_NE(Row(row).find("21 h  30 m  00 s"), std::string::npos) << Row(row);
  });
  Type("22");
  Key(CharacterKey('\t'));
  Type("10");
  Key(CharacterKey('\t'));
  Type("00");
  Key(CharacterKey('\t'));
  Type("60\r\r\r");
  Later([&] {
    // Listed in UT, one hour behind the clock; the next start proposed after the third.
    EXPECT_TRUE(Shows(" 21:10:00 -   60s")) << Screen();
    EXPECT_TRUE(Shows(" 21:11:00 -   60s")) << Screen();
    EXPECT_TRUE(Shows(" 21:12:00 -   60s")) << Screen();
    const int row = RowOf("Start:");
    EXPECT_NE(Row(row).find("22 h  13 m  00 s"), std::string::npos) << Row(row);
  });
  Key(AltLetterKey('K'));
  Later([&] {
    EXPECT_FALSE(Shows("Mid Exposure Calculation")) << Screen();
    const int row = RowOf("Time (UT):");
    ASSERT_GE(row, 0) << Screen();
    EXPECT_NE(Row(row).find("21 h  11 m  30     s"), std::string::npos) << Row(row);
    // Not taken before the image parameter dialog ends with OK.
    EXPECT_EQ(Image->Param.Date, At(1999, 3, 5, 20, 31, 30));
  });
  Key(CharacterKey('\r'));
  Later([&] { EXPECT_EQ(Image->Param.Date, At(1999, 3, 5, 21, 11, 30)); });
  Exit();
  RunQuelvara({});
}

TEST_F(ImageParamTest, MidExListsEachStartOnceInTimeOrderAndRemovesTheFocusedOne) {
  WriteFrame("FRAME.FIT");
  Load("FRAME.FIT");
  Key(AltLetterKey('E'));
  // Remove with an empty list only beeps.
  Key(AltLetterKey('R'));
  Later([&] {
    ASSERT_EQ(screen.beeps().size(), 1u);
    EXPECT_EQ(screen.beeps().back(), (BeepRecord{1000, 70}));
  });
  const auto add = [&](const std::string& hour, const std::string& min) {
    Key(AltLetterKey('T'));  // the start field, its text selected
    Type(hour);
    Key(CharacterKey('\t'));
    Type(min);
    Key(CharacterKey('\t'));
    Type("00");
    Key(CharacterKey('\t'));
    Type("30\r");
  };
  add("22", "10");
  add("22", "00");
  add("22", "10");
  Later([&] {
    const int first = RowOf(" 21:00:00 -   30s");
    const int second = RowOf(" 21:10:00 -   30s");
    ASSERT_GE(first, 0) << Screen();
    EXPECT_EQ(second, first + 1) << Screen();
    EXPECT_EQ(RowsShowing(" 21:10:00 -   30s"), 1) << Screen();
  });
  // The last entry added has the focus; Remove takes it away.
  Key(AltLetterKey('R'));
  Later([&] {
    EXPECT_TRUE(Shows(" 21:00:00 -   30s")) << Screen();
    EXPECT_FALSE(Shows(" 21:10:00 -   30s")) << Screen();
    EXPECT_EQ(screen.beeps().size(), 1u);
  });
  Key(CharacterKey(27));
  Key(CharacterKey(27));
  Later([&] { EXPECT_EQ(Image->Param.Date, At(1999, 3, 5, 20, 30, 0)); });
  Exit();
  RunQuelvara({});
}

TEST_F(ImageParamTest, MidExWarnsOfASumUnlikeTheHeaderAndRefusesExposuresOfNothing) {
  WriteFrame("FRAME.FIT", "TIME-OBS", "300");
  Load("FRAME.FIT");
  Key(AltLetterKey('E'));
  Key(AltLetterKey('G'));
  Type("0\r\r");
  Key(AltLetterKey('K'));
  ExpectBox("The exposure times of the list sum to 0 s:");
  Later([&] { EXPECT_TRUE(Shows("Mid Exposure Calculation")) << Screen(); });
  Key(AltLetterKey('G'));
  Type("60\r\r");
  Key(AltLetterKey('K'));
  ExpectBox("The sum of exposure times is different from the total exposure time");
  Later([&] {
    EXPECT_FALSE(Shows("Mid Exposure Calculation")) << Screen();
    EXPECT_TRUE(Shows("Time (UT):")) << Screen();
  });
  Key(CharacterKey(27));
  Exit();
  RunQuelvara({});
}

TEST_F(ImageParamTest, EditAndDisplayImageParametersFollowTheLoadedImage) {
  WriteFrame("FRAME.FIT", "TIME-OBS", "120");
  Load("FRAME.FIT");
  Key(CharacterKey('\r'));
  // Utility > Edit Parameters opens the same dialog on the loaded image.
  Key(FunctionKey(10));
  Type("u");
  Type("e");
  Later([&] { EXPECT_TRUE(Shows("Time (UT):")) << Screen(); });
  Tabs(4);
  Type("59");
  // Seconds with their fraction, as a capture program's header gives them.
  Key(CharacterKey('\t'));
  Type("07.25\r");
  Later([&] {
    ImageDateTime expected = At(1999, 3, 5, 20, 59, 7);
    expected.Msec = 250;
    EXPECT_EQ(Image->Param.Date, expected);
  });
  // Display > Parameters shows the new time.
  Key(FunctionKey(10));
  Type("d");
  Type("p");
  Later([&] {
    EXPECT_TRUE(Shows("Mid-Exposure:  1999-03-05 at 20:59:07.250 UT")) << Screen();
    EXPECT_TRUE(Shows("Exposure Time:  120sec")) << Screen();
    EXPECT_TRUE(Shows("Image Size:  8 Pixels x 6 Pixels")) << Screen();
    EXPECT_TRUE(Shows("Observer:  J. H. Smith")) << Screen();
  });
  Key(CharacterKey('\r'));
  Later([&] { EXPECT_FALSE(Shows("Mid-Exposure:")) << Screen(); });
  Exit();
  RunQuelvara({});
}

}  // namespace
}  // namespace qv
