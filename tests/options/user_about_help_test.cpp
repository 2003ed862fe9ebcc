// Options > User, the about box with its figures, and the help file: where it is found and
// that the guide keeps to the text form the program's windows and printers expect.
#include <algorithm>

#include "core/report_settings.h"
#include "options/about_box.h"
#include "options/help_command.h"
#include "options/user_dialog.h"
#include "options_fixture.h"
#include "platform/host/files.h"
#include "platform/textui/program.h"

namespace qv {
namespace {

class UserTest : public OptionsTest {};

TEST_F(UserTest, TheTextsAreStoredOnOkAndKeptOnCancel) {
  InitData.Name = "Old Name";
  ReportSettings.SetDefaults();
  Later([&] { EXPECT_TRUE(Shows("Old Name")) << Screen(); });
  Fill("Maria Rossi");
  Fill("Via Roma 1");
  Fill("Milano");
  Fill("Italy");
  Fill("maria.rossi@example.org");
  Fill("Gaia3");
  Ok();
  DoSetUser();
  EXPECT_EQ(InitData.Name, "Maria Rossi");
  EXPECT_EQ(InitData.Street, "Via Roma 1");
  EXPECT_EQ(InitData.City, "Milano");
  EXPECT_EQ(InitData.Country, "Italy");
  EXPECT_EQ(ReportSettings.EMail, "maria.rossi@example.org");
  EXPECT_EQ(ReportSettings.TextCatalogCode, "Gaia3");

  Fill("Nobody");
  Cancel();
  DoSetUser();
  EXPECT_EQ(InitData.Name, "Maria Rossi");
}

TEST_F(UserTest, ATextLongerThanItsFieldSurvivesAnOk) {
  // The settings file keeps 50 characters, the field takes 40 when typed.
  InitData.Name = std::string(30, 'a') + std::string(18, 'b');
  const std::string kept = InitData.Name;
  Ok();
  DoSetUser();
  EXPECT_EQ(InitData.Name, kept);
}

class AboutTest : public OptionsTest {};

TEST_F(AboutTest, TheFiguresAreInKilobytesRightAligned) {
  const std::string text = AboutText(1234567, 987654321);
  EXPECT_NE(text.find("\r        Memory:  1205 kB free\r"), std::string::npos) << text;
  EXPECT_NE(text.find("\r        Disk:  964506 kB free"), std::string::npos) << text;
  EXPECT_NE(AboutText(0, 0).find("Memory:     0 kB free"), std::string::npos);
  // A figure that fills the field keeps its distance from the colon.
  EXPECT_NE(AboutText(std::uint64_t{23621200} * 1024, 0).find("Memory: 23621200 kB free"), std::string::npos);
}

TEST_F(AboutTest, TheBoxShowsTheNameAndTheFiguresTakenWhenItIsBuilt) {
  int asked = 0;
  const SystemFigures figures{[&] {
                                ++asked;
                                return std::uint64_t{1234567};
                              },
                              [] { return std::uint64_t{10} << 30; }};
  Later([&] {
    EXPECT_TRUE(Shows("Quelvara")) << Screen();
    EXPECT_TRUE(Shows("        Memory:  1205 kB free")) << Screen();
    EXPECT_TRUE(Shows("        Disk:10485760 kB free")) << Screen();
    const int name = RowOf("Quelvara");
    const int memory = RowOf("Memory:");
    EXPECT_GT(memory, name);
    EXPECT_EQ(RowOf("Disk:"), memory + 1);
  });
  Ok();
  DoAbout(figures);
  EXPECT_EQ(asked, 1);
}

class HelpTest : public OptionsTest {};

TEST_F(HelpTest, TheGuideOfTheCurrentDirectoryWinsOverTheShippedOne) {
  const std::string shipped = HelpFilePath();
  EXPECT_NE(shipped, kHelpFileName);
  EXPECT_TRUE(ReadWholeFile(shipped).has_value()) << shipped;
  dir.Write("readme.txt", "own guide\r\n");
  EXPECT_EQ(HelpFilePath(), "readme.txt");
  DoHelp();
  EXPECT_EQ(shell.openedFiles, std::vector<std::string>{"readme.txt"});
}

TEST_F(HelpTest, TheShippedGuideIsCp437TextWithCrLfLinesOfAtMost78Columns) {
  const std::optional<std::string> guide = ReadWholeFile(std::string(QUELVARA_SOURCE_DIR) + "/data/README.TXT");
  ASSERT_TRUE(guide.has_value());
  ASSERT_GT(guide->size(), 1000u);
  std::size_t start = 0;
  int number = 1;
  while (start < guide->size()) {
    const std::size_t lf = guide->find('\n', start);
    ASSERT_NE(lf, std::string::npos) << "line " << number << " has no line end";
    const std::string line = guide->substr(start, lf - start);
    ASSERT_FALSE(line.empty()) << "line " << number << " ends in a bare LF";
    EXPECT_EQ(line.back(), '\r') << "line " << number << " ends in a bare LF";
    const std::string text = line.substr(0, line.size() - 1);
    EXPECT_LE(text.size(), 78u) << "line " << number << ": " << text;
    EXPECT_EQ(text.find_first_of("\r\t"), std::string::npos) << "line " << number;
    // Bytes above 127 are code page 437 characters; UTF-8 would show as two or three of them.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
      const auto a = static_cast<unsigned char>(text[i]);
      const auto b = static_cast<unsigned char>(text[i + 1]);
      EXPECT_FALSE(a >= 0xC2 && a <= 0xEF && b >= 0x80 && b <= 0xBF) << "UTF-8 in line " << number;
    }
    start = lf + 1;
    ++number;
  }
}

}  // namespace
}  // namespace qv
