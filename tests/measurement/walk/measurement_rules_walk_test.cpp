// The rules around a measurement: the rewrite question, files that cannot be created or
// written, Remeasure with and without its background, Discard, the warnings, Esc during a
// redraw, and the Information box.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "measurement_walk_fixture.h"
#include "graphics/graph_app.h"
#include "platform/screen/keys.h"

namespace qv {
namespace {

constexpr int kReportHeaderLines = 20;
constexpr int kCReportHeaderLines = 9;  // with CON and MEA
// A blank, the time, a blank, three header lines, eight entries, a blank, two means, two blanks.
constexpr int kLogEntryLines = 19;

void Write(const std::string& name, const std::string& text) { ASSERT_TRUE(WriteFileReplacing(name, text)); }

TEST_F(MeasurementWalkTest, RewriteYesKeepsTheOldFilesAsBackupsAndStartsWithHeaders) {
  Write("REPORT.TXT", "old report\r\n");
  Write("QUELVARA.LOG", "old log\r\n");
  Write("REPORT.OLD", "older report\r\n");
  LoadField();
  MeasureAll(false);
  Enter();  // Accept
  NameTheObject();
  ExpectBox("Report-Files and Log-File", TypedKey('y'));
  Key(AltLetterKey('X'));
  RunQuelvara({});
  EXPECT_EQ(ReadWholeFile("REPORT.OLD"), "old report\r\n");
  EXPECT_EQ(ReadWholeFile("QUELVARA.OLD"), "old log\r\n");
  EXPECT_FALSE(FileExists("CREPORT.OLD"));
  EXPECT_EQ(Lines("REPORT.TXT").size(), kReportHeaderLines + 1u);
  EXPECT_EQ(Lines("CREPORT.TXT").size(), kCReportHeaderLines + 1u);
  EXPECT_EQ(Lines("AREPORT.TXT").size(), kReportHeaderLines + 1u);
  EXPECT_EQ(Lines("QUELVARA.LOG").size(), static_cast<std::size_t>(kLogEntryLines));
}

TEST_F(MeasurementWalkTest, RewriteNoAppendsWithoutHeaders) {
  Write("REPORT.TXT", "old report\r\n");
  Write("CREPORT.TXT", "COD 999\r\n");
  LoadField();
  MeasureAll(false);
  Enter();
  NameTheObject();
  ExpectBox("Rewrite?", TypedKey('n'));
  // A second observation goes on without the question, once the observer confirms that the
  // same frame is to be reported again.
  MeasureAll(false);
  Enter();
  NameTheObject();
  ExpectBox("is already in the report files.", TypedKey('y'));
  Key(AltLetterKey('X'));
  RunQuelvara({});
  const std::vector<std::string> report = Lines("REPORT.TXT");
  ASSERT_EQ(report.size(), 3u);
  EXPECT_EQ(report[0], "old report");
  EXPECT_EQ(report[1].substr(0, 30), " QV0001      2026 03 14.90778 ");
  EXPECT_EQ(report[1].substr(54), std::string(8, ' ') + " J. H. Smith");  // no magnitude
  const std::vector<std::string> creport = Lines("CREPORT.TXT");
  ASSERT_EQ(creport.size(), 3u);
  EXPECT_EQ(creport[1], "     QV0001   C2026 03 14.90778 10 12 05.44 -00 17 23.4                      999");
  EXPECT_EQ(Lines("AREPORT.TXT").size(), kReportHeaderLines + 2u);  // missing: set up with its header
  EXPECT_FALSE(FileExists("REPORT.OLD"));
  // Both observations in the table of the ADES file, under one header.
  const std::vector<std::string> ades = Lines("ADES.PSV");
  ASSERT_GE(ades.size(), 3u);
  EXPECT_EQ(ades.front(), "# version=2022");
  EXPECT_EQ(ades[ades.size() - 3], "permID|provID|trkSub|mode|stn|obsTime|ra|dec|rmsRA|rmsDec|astCat|mag|band|photCat");
  EXPECT_EQ(ades.back().substr(0, 46), "||QV0001|CCD|999|2026-03-14T21:47:12.000Z|153.");
}

// The same frame accepted twice: No leaves the files with the one observation.
TEST_F(MeasurementWalkTest, TheSameObservationAgainIsWrittenOnlyWhenConfirmed) {
  LoadField();
  MeasureAll(false);
  Enter();
  NameTheObject();
  MeasureAll(false);
  Enter();
  NameTheObject();
  ExpectBox("This object at this time", TypedKey('n'));
  Key(AltLetterKey('X'));
  RunQuelvara({});
  EXPECT_EQ(Lines("CREPORT.TXT").size(), kCReportHeaderLines + 1u);
  EXPECT_EQ(Lines("REPORT.TXT").size(), kReportHeaderLines + 1u);
}

// The observation waits while the observer clears the way, and Retry writes it.
TEST_F(MeasurementWalkTest, AnObservationTheFilesRefusedIsWrittenOnRetry) {
  std::filesystem::create_directory("CREPORT.TXT");
  LoadField();
  MeasureAll(false);
  Enter();
  NameTheObject();
  ExpectBox("Cannot create CREPORT.TXT.");
  Later([] { std::filesystem::remove("CREPORT.TXT"); });
  ExpectBox("The observation is kept", CharacterKey('\r'));  // Retry
  Key(AltLetterKey('X'));
  RunQuelvara({});
  EXPECT_EQ(Lines("CREPORT.TXT").size(), kCReportHeaderLines + 1u);
  EXPECT_EQ(Lines("REPORT.TXT").size(), kReportHeaderLines + 1u);
}

// Directory writes the waiting observation in the directory the observer picks; the settings
// stay in the working directory.
TEST_F(MeasurementWalkTest, AnObservationTheFilesRefusedIsWrittenInAnotherDirectory) {
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::create_directory("CREPORT.TXT");
  std::filesystem::create_directory("elsewhere");
  LoadField();
  MeasureAll(false);
  Enter();
  NameTheObject();
  ExpectBox("Cannot create CREPORT.TXT.");
  ExpectBox("The observation is kept", TypedKey('d'));
  Key(CharacterKey(25));  // Ctrl+Y empties the directory name
  Type((here / "elsewhere").string());
  Enter();
  Key(AltLetterKey('X'));
  RunQuelvara({});
  std::filesystem::current_path(here);
  EXPECT_EQ(Lines("elsewhere/CREPORT.TXT").size(), kCReportHeaderLines + 1u);
  EXPECT_EQ(Lines("elsewhere/REPORT.TXT").size(), kReportHeaderLines + 1u);
  EXPECT_FALSE(FileExists("REPORT.TXT"));
  EXPECT_TRUE(FileExists("QUELVARA.INI"));
  EXPECT_TRUE(FileExists("QUELVARA.ADD"));
  EXPECT_FALSE(FileExists("elsewhere/QUELVARA.INI"));
  EXPECT_FALSE(FileExists("elsewhere/QUELVARA.ADD"));
}

TEST_F(MeasurementWalkTest, AFileThatCannotBeCreatedStopsTheSetUpAndIsTriedAgain) {
  std::filesystem::create_directory("CREPORT.TXT");  // a directory where the file should be
  LoadField();
  MeasureAll(false);
  Enter();
  NameTheObject();
  ExpectBox("Cannot create CREPORT.TXT.");
  ExpectBox("The observation is kept", CharacterKey(27));  // given up
  Later([] { EXPECT_TRUE(firstSave); });
  MeasureAll(false);
  Enter();
  NameTheObject();
  ExpectBox("Cannot create CREPORT.TXT.");  // nothing was set up the first time, so nothing to rewrite
  ExpectBox("The observation is kept", CharacterKey(27));
  Key(AltLetterKey('X'));
  RunQuelvara({});
  EXPECT_FALSE(FileExists("REPORT.TXT"));
  EXPECT_FALSE(FileExists("AREPORT.TXT"));
  EXPECT_FALSE(FileExists("QUELVARA.LOG"));
}

// The program reads the second settings file at start-up and writes it back at the end;
// QUELVARA.INI stays the same byte for byte.
TEST_F(MeasurementWalkTest, TheSecondSettingsFileGoesThroughARunAndLeavesTheFirstAlone) {
  const std::optional<std::string> ini = ReadWholeFile(kSettingsFileName);
  ASSERT_TRUE(WriteFileReplacing(kReportSettingsFileName, "EMail=jhs@example.org\r\nTextCatalogCode=Gaia3\r\n"));
  Later([] {
    EXPECT_EQ(ReportSettings.EMail, "jhs@example.org");
    EXPECT_EQ(ReportSettings.TextCatalogCode, "Gaia3");
  });
  Key(AltLetterKey('X'));
  RunQuelvara({});
  EXPECT_EQ(ReadWholeFile(kSettingsFileName), ini);
  EXPECT_EQ(ReadWholeFile(kReportSettingsFileName), "EMail=jhs@example.org\r\nTextCatalogCode=Gaia3\r\n");
}

// The device that is always full in place of CREPORT.TXT after a first observation: it can
// hold no report, so the observation goes to none of the files (the lines are appended only
// once every file can take them), and no file loses what it held.
TEST_F(MeasurementWalkTest, AFailedAppendLeavesEveryFileAsItWas) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  LoadField();
  MeasureAll(false);
  Enter();  // the first observation sets the files up
  NameTheObject();
  std::map<std::string, std::optional<std::string>> before;
  Later([&before] {
    for (const char* name : {"REPORT.TXT", "AREPORT.TXT", "QUELVARA.LOG", "ADES.PSV"}) before[name] = ReadWholeFile(name);
    std::filesystem::remove("CREPORT.TXT");
    std::filesystem::create_symlink("/dev/full", "CREPORT.TXT");
  });
  MeasureAll(false);
  Enter();
  NameTheObject();
  Later([this] {
    EXPECT_TRUE(Shows("Cannot create CREPORT.TXT.")) << Screen();
    EXPECT_TRUE(Shows("left out of all report files.")) << Screen();
  });
  Key(CharacterKey('\r'));
  ExpectBox("The observation is kept", CharacterKey(27));
  Later([] { EXPECT_TRUE(tui::CommandEnabled(cmRemeasure)); });
  Key(AltLetterKey('X'));
  RunQuelvara({});
  ASSERT_EQ(before.size(), 4u);
  for (const auto& [name, contents] : before) {
    ASSERT_TRUE(contents.has_value()) << name;
    EXPECT_EQ(ReadWholeFile(name), contents) << name;
  }
}

TEST_F(MeasurementWalkTest, RemeasureMeasuresTheBackgroundFirstUnlessReWOBack) {
  LoadField();
  MeasureAll(false);
  Key(CharacterKey(27));  // Discard
  // Without ReWOBack: the background, then the object.
  Later([] {
    InitData.ReWOBack = false;
    ObjInfo.Sigma = 7.0F;
  });
  StartMeasurement('R');
  MeasureBackground();
  StarBox();
  MeasureObject(false);
  Later([this] {
    EXPECT_EQ(ObjInfo.Sigma, 0.0F);  // measured again on the flat sky
    EXPECT_TRUE(Shows("Position: 2026 03 14.90778")) << Screen();
  });
  Key(CharacterKey(27));
  // With ReWOBack: straight to the object, the background kept.
  Later([] {
    InitData.ReWOBack = true;
    ObjInfo.Sigma = 7.0F;
  });
  StartMeasurement('R');
  MeasureObject(false);
  Later([this] {
    EXPECT_EQ(ObjInfo.Sigma, 7.0F);
    EXPECT_TRUE(Shows("Position: 2026 03 14.90778")) << Screen();
  });
  Key(CharacterKey(27));
  Key(AltLetterKey('X'));
  RunQuelvara({});
  EXPECT_FALSE(FileExists("REPORT.TXT"));  // every result was discarded
}

TEST_F(MeasurementWalkTest, DiscardStillEnablesRemeasureAndInformation) {
  LoadField();
  Later([] { tui::DisableCommands(tui::CommandSet{cmRemeasure, cmDisplayInfo}); });
  MeasureAll(true);
  Key(CharacterKey(27));  // Discard
  Later([] {
    EXPECT_TRUE(tui::CommandEnabled(cmRemeasure));
    EXPECT_TRUE(tui::CommandEnabled(cmDisplayInfo));
    EXPECT_TRUE(firstSave);
  });
  Key(AltLetterKey('X'));
  RunQuelvara({});
  EXPECT_FALSE(FileExists("REPORT.TXT"));
  EXPECT_FALSE(FileExists("QUELVARA.LOG"));
}

TEST_F(MeasurementWalkTest, FewerThanFourStarsWithinTheLimitAreWarnedOf) {
  LoadField();
  Later([] {
    // Four catalogue places 8" off, each in its own direction.
    ObjInfo.De[1] += 8.0 / 3600.0;
    ObjInfo.De[2] -= 8.0 / 3600.0;
    ObjInfo.Ra[3] += 8.0 / 54000.0;
    ObjInfo.Ra[4] -= 8.0 / 54000.0;
  });
  MeasureAll(false);
  Later([this] {
    EXPECT_TRUE(Shows("Less than four Reference Stars")) << Screen();
    EXPECT_TRUE(Shows("below 2.0\".")) << Screen();
    EXPECT_TRUE(Shows("Using all stars.")) << Screen();
  });
  Enter();
  Later([this] { EXPECT_TRUE(Shows("Position: 2026 03 14.90778")) << Screen(); });
  Key(CharacterKey(27));
  Key(AltLetterKey('X'));
  RunQuelvara({});
}

TEST_F(MeasurementWalkTest, AnObjectOfFewerThanFourPixelsIsWarnedOf) {
  LoadField();
  StartMeasurement('T');
  MeasureBackground();
  StarBox();
  ClickPixel(kSkyX, kSkyY);  // the flat sky: only the brightest pixel, which is not above it
  Enter();
  MeasureStars();
  Later([this] { EXPECT_TRUE(Shows("Less than 4 Pixels were used for the object's")) << Screen(); });
  Enter();
  Key(CharacterKey(27));
  Later([] { EXPECT_EQ(ObjInfo.Pixels, 1); });
  Key(AltLetterKey('X'));
  RunQuelvara({});
}

TEST_F(MeasurementWalkTest, EscDuringARedrawCancelsAndRestoresTheView) {
  LoadField();
  Later([] { tui::EnableCommands(tui::CommandSet{cmRemeasure}); });
  StartMeasurement('P');
  Key(FunctionKey(5));     // brighter: the picture is drawn again ...
  Key(CharacterKey(27));   // ... and this Esc reaches it while it draws
  Later([] {
    EXPECT_FALSE(GraphicsActive());
    EXPECT_EQ(Image->Param.Bkground, testing::GeneratedField::kSky - 50);
    EXPECT_EQ(Image->Param.Range, 2000);
    EXPECT_FALSE(tui::CommandEnabled(cmRemeasure));
  });
  Key(AltLetterKey('X'));
  RunQuelvara({});
}

TEST_F(MeasurementWalkTest, TheViewKeysChangeTheViewOnlyUntilTheMeasurement) {
  LoadField();
  StartMeasurement('T');
  Key(FunctionKey(5));
  screen.QueueUntilWait();
  Later([] { EXPECT_EQ(Image->Param.Bkground, testing::GeneratedField::kSky - 30); });
  Key(FunctionKey(7));  // the box on the flat sky: range at least 16
  screen.QueueUntilWait();
  Later([] {
    EXPECT_EQ(Image->Param.Bkground, testing::GeneratedField::kSky);
    EXPECT_EQ(Image->Param.Range, 16);
  });
  MeasureBackground();
  screen.QueueUntilWait();  // the picture is drawn again as it was
  Later([] { EXPECT_EQ(Image->Param.Bkground, testing::GeneratedField::kSky - 50); });
  Key(CharacterKey(27));
  Key(AltLetterKey('X'));
  RunQuelvara({});
}

// F8 shows the area around the cursor magnified on the second page; the arrows move the
// cursor there pixel by pixel and Enter measures where it stands.
TEST_F(MeasurementWalkTest, TheZoomWindowMeasuresAtItsCursor) {
  LoadField();
  StartMeasurement('T');
  MeasureBackground();
  StarBox();
  ClickPixel(field.object.x - 3, field.object.y);  // three pixels beside the object
  Key(FunctionKey(8));
  screen.QueueUntilWait();
  Later([this] { EXPECT_EQ(screen.visiblePage(), 1); });
  for (int i = 0; i < 3; ++i) Key(ExtendedKey(scancode::kRight));
  Enter();
  Later([this] {
    EXPECT_EQ(screen.visiblePage(), 0);
    EXPECT_NEAR(ObjInfo.x[ObjInfo.No + 1], field.object.x, 0.05);
    EXPECT_NEAR(ObjInfo.y[ObjInfo.No + 1], field.object.y, 0.05);
  });
  MeasureStars();
  Key(CharacterKey(27));
  Key(AltLetterKey('X'));
  RunQuelvara({});
}

TEST_F(MeasurementWalkTest, InformationShowsThePlateOfTheLastMeasurement) {
  LoadField();
  MeasureAll(true);
  Key(CharacterKey(27));
  Key(AltLetterKey('M'));
  Key(TypedKey('i'));
  Later([this] {
    for (const char* line : {"Plate Constants:", "X = a*x + b*y + c*xy + d", "Number of Pixels used:         72",
                             "Contrast Index τ:             1.000", "Effective Focal Length:       927mm",
                             "Field Rotation:           15.0°", "Sky Brightness:     16.0mag/arcsec²"}) {
      EXPECT_TRUE(Shows(line)) << line << "\n" << Screen();
    }
  });
  Enter();
  Key(AltLetterKey('X'));
  RunQuelvara({});
}

}  // namespace
}  // namespace qv
