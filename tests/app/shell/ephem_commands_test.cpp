// The commands of the Ephem menu as a person uses them: loading, saving, discarding and
// entering elements, the entry form's "n -> a" button and checks, the summary, the
// ephemeris dialog with its table in a text file window, and the scans over the element
// files, the orbit store or both.
#include <cctype>
#include <filesystem>
#include <functional>
#include <source_location>
#include <string>
#include <vector>

#include "app/shell/commands.h"
#include "app/shell/quelvara_run.h"
#include "core/last_state.h"
#include "core/temp_files.h"
#include "ephem/commands/ephem_commands.h"
#include "ephem/constants.h"
#include "ephem/element_file.h"
#include "ephem/orbit_type.h"
#include "ephem/orbits/known_objects.h"
#include "ephem/orbits/orbit_import.h"
#include "platform/host/files.h"
#include "platform/textui/command_set.h"
#include "shell_fixture.h"

namespace qv {
namespace {

const Command kElementCommands[] = {cmSaveElem, cmDiscardElem, cmCalcMorning, cmCalcTime, cmCalcEvening, cmDisplayElem};

// (1) Ceres for epoch 2024 Mar. 31.0 TT.
OrbitType Ceres() {
  OrbitType elements;
  elements.Valid = true;
  elements.Name = "Ceres";
  elements.ShortName = "         1";
  elements.e = 0.0785;
  elements.q = 2.7675 * (1.0 - 0.0785);
  elements.JDEpoch = 2460400.5;
  elements.Tp = 2460400.5 - 200.0 / (0.9856076686 / (2.7675 * std::sqrt(2.7675)));
  elements.i = 10.59 * kDegToRad;
  elements.o = 80.30 * kDegToRad;
  elements.w = 73.60 * kDegToRad;
  elements.m0 = 3.3f;
  elements.kmag = 0.12f;
  elements.Source = "MPC 2024";
  elements.InitVectors();
  return elements;
}

class EphemCommandsTest : public ShellTest {
 protected:
  EphemCommandsTest() {
    InitData.EphemPath = dir.path() + "ELM/";
    InitData.EphemExt = "*.ELM";
    InitData.ObsName = "Test Site";
    InitData.Long = -8.5f;
    InitData.Lat = 47.5f;
    InitData.Height = 500.0f;
    InitData.DeltaT = 72.45f;
    InitData.TrackUnit = "Hz";
    InitData.TrackFreq = 100.0f;
    LastState.Init();
    WriteSettings();
    std::filesystem::create_directories(InitData.EphemPath);
    ceresFile = InitData.EphemPath + "CERES.ELM";
    ceresLine = ElementLine(Ceres()) + "\r\n";
    EXPECT_TRUE(WriteFileReplacing(ceresFile, ceresLine));
  }

  // Elements typed in and never saved.
  static void Entered() {
    Elem = Ceres();
    Elem.Name = "Typed";
    Elem.Path = kNewElementsPath;
    for (Command c : kElementCommands) tui::EnableCommand(c);
  }

  void Exit(bool unsavedElements = false) {
    Key(AltLetterKey('X'));
    if (unsavedElements) ExpectBox("Orbital Elements not saved.", AltLetterKey('N'));
  }
  // Opens the Ephem menu and picks items by their hotkeys.
  void EphemMenu(const std::string& hotkeys) {
    Key(AltLetterKey('E'));
    Type(hotkeys);
  }

  // Runs `then` once `text` shows. The table's loop takes every key it polls, so the keys
  // meant for after it must be queued by `then`; until then each poll gets an unbound key
  // (F9), so that the check is made again at the next poll.
  void OnceShown(const std::string& text, std::function<void()> then) {
    Later([this, text, then] {
      if (Shows(text)) {
        then();
      } else {
        Key(FunctionKey(9));
        OnceShown(text, then);
      }
    });
  }
  // Closes the table's window, which offers to save its temporary file, and leaves the
  // program (which deletes the file without asking).
  void ExitWithTable(std::source_location queuedAt = std::source_location::current()) {
    Key(FunctionKey(3, kAlt));
    ExpectBox("File not saved. Save it now ?", AltLetterKey('N'), queuedAt);
    Key(AltLetterKey('X'));
  }

  // The orbit store beside the settings, holding (1) Ceres of the MPC's file.
  static void StoreWithCeres() {
    ASSERT_TRUE(WriteFileReplacing(
        "MPCORB.DAT",
        "00001    3.34  0.15 K25BL 231.53974   73.29974   80.24964   10.58789  0.0795764  "
        "0.21429712   2.7656157  0 MPO980521  7297 126 1801-2026 0.83 M-v 30k Veres      4000      "
        "(1) Ceres              20260103\n"));
    ASSERT_TRUE(orbits::ImportOrbitFiles("MPCORB.DAT", "", "ORBITS.QVO", nullptr).ok);
    orbits::TheKnownObjects().Forget();
  }

  std::string ceresFile;
  std::string ceresLine;
};

TEST_F(EphemCommandsTest, F3LoadsTheFileAndEnablesTheCommandsOfItsKind) {
  const std::string start = CurrentDirectory();
  Key(FunctionKey(3));
  Later([&] { EXPECT_TRUE(Shows("Load Elements")) << Screen(); });
  Type("ceres.elm\r");  // found whatever the case
  Later([&] {
    EXPECT_TRUE(Shows("Orbital Elements loaded.")) << Screen();
    EXPECT_TRUE(Elem.Valid);
    EXPECT_EQ(Elem.Name, "Ceres");
    EXPECT_EQ(Elem.Path, ceresFile);
    for (Command c : kElementCommands) EXPECT_TRUE(tui::CommandEnabled(c)) << c;
    EXPECT_TRUE(tui::CommandEnabled(cmEditPlanetElem));
    EXPECT_FALSE(tui::CommandEnabled(cmEditCometElem));
    EXPECT_EQ(CurrentDirectory(), start);
  });
  Exit();
  RunQuelvara({});
}

// Elements by designation from the orbit store beside the settings: no typing of what the
// MPC publishes; a designation the store lacks is said and asked again.
TEST_F(EphemCommandsTest, ElementsFromTheOrbitStoreByDesignation) {
  StoreWithCeres();
  EphemMenu("o");
  Later([&] { EXPECT_TRUE(Shows("Elements from Orbit Store")) << Screen(); });
  Type("2024 AB1\r");
  ExpectBox("2024 AB1 is not in the orbit store.", CharacterKey('\r'));
  Later([&] { EXPECT_FALSE(Elem.Valid); });
  // The dialog comes back with the text typed before: erased, and the right one typed.
  for (int i = 0; i < 8; ++i) Key(CharacterKey(8));
  Type("(1) Ceres\r");
  Later([&] {
    EXPECT_TRUE(Shows("Orbital Elements of 1 loaded from the orbit store.")) << Screen();
    EXPECT_TRUE(Elem.Valid);
    EXPECT_FALSE(Elem.Comet);
    EXPECT_NEAR(Elem.q, 2.7656157 * (1.0 - 0.0795764), 1e-12);
    EXPECT_NEAR(Elem.i, 10.58789 * kDegToRad, 1e-12);
    EXPECT_EQ(Elem.JDEpoch, 2461000.5);
    for (Command c : kElementCommands) EXPECT_TRUE(tui::CommandEnabled(c)) << c;
  });
  // Not typed in: leaving asks nothing about saving them.
  Exit();
  RunQuelvara({});
}

// F3 takes a designation where a file name goes: a name that is no file but a designation
// loads the object from the orbit store (the store's path, relative to the settings, read
// from there and not from the element directory the dialog shows).
TEST_F(EphemCommandsTest, F3TakesADesignationOfTheOrbitStore) {
  StoreWithCeres();
  const std::string start = CurrentDirectory();
  Key(FunctionKey(3));
  Type("2024 AB1\r");
  ExpectBox("2024 AB1 is not in the orbit store.", CharacterKey('\r'));
  Later([&] {
    EXPECT_FALSE(Elem.Valid);
    EXPECT_TRUE(Shows("No Orbital Elements loaded.")) << Screen();
  });
  Key(FunctionKey(3));
  Type("(1) Ceres\r");
  Later([&] {
    EXPECT_TRUE(Shows("Orbital Elements of 1 loaded from the orbit store.")) << Screen();
    EXPECT_TRUE(Elem.Valid);
    EXPECT_NEAR(Elem.i, 10.58789 * kDegToRad, 1e-12);
    EXPECT_EQ(CurrentDirectory(), start);
    for (Command c : kElementCommands) EXPECT_TRUE(tui::CommandEnabled(c)) << c;
  });
  Exit();
  RunQuelvara({});
}

TEST(DesignationTyped, OnlyANameThatIsNoFileButADesignation) {
  const testing::TempDir dir;
  const std::string directory = dir.path();
  ASSERT_TRUE(WriteFileReplacing(directory + "433", "a file of that name\r\n"));
  EXPECT_EQ(DesignationTyped(directory + "C/2025 A1", directory), "C/2025 A1");
  EXPECT_EQ(DesignationTyped(directory + "2024 AB1", directory), "2024 AB1");
  EXPECT_EQ(DesignationTyped(directory + "433", directory), "");  // the file is meant
  EXPECT_EQ(DesignationTyped(directory + "NOFILE.ELM", directory), "");
  EXPECT_EQ(DesignationTyped("/elsewhere/2024 AB1", directory), "");
}

TEST_F(EphemCommandsTest, AFileWithoutElementsLeavesNoneLoaded) {
  ASSERT_TRUE(WriteFileReplacing(InitData.EphemPath + "BAD.ELM", "not an element line\r\n"));
  Key(FunctionKey(3));
  Type("BAD.ELM\r");
  Later([&] {
    EXPECT_TRUE(Shows("No Orbital Elements loaded.")) << Screen();
    EXPECT_FALSE(Elem.Valid);
    EXPECT_FALSE(tui::CommandEnabled(cmCalcTime));
  });
  Exit();
  RunQuelvara({});
}

TEST_F(EphemCommandsTest, LoadingWithEnteredElementsPendingAsksToSaveThemFirst) {
  Later(Entered);
  Key(FunctionKey(3));
  Type("CERES.ELM\r");
  ExpectBox("Save them now ?", AltLetterKey('N'));
  Later([&] {
    EXPECT_EQ(Elem.Name, "Ceres");
    EXPECT_EQ(Elem.Path, ceresFile);
  });
  Exit();
  RunQuelvara({});
}

TEST_F(EphemCommandsTest, SavingAsksBeforeOverwritingAndNotForANewName) {
  Later(Entered);
  Key(FunctionKey(2));
  Later([&] { EXPECT_TRUE(Shows("Save Elements")) << Screen(); });
  Type("CERES.ELM\r");
  ExpectBox("File already exists. Overwrite?", AltLetterKey('N'));
  Later([&] {
    EXPECT_EQ(ReadWholeFile(ceresFile).value_or(""), ceresLine);
    // Nothing was written: the elements are still the unsaved ones.
    EXPECT_EQ(Elem.Path, kNewElementsPath);
  });
  Key(FunctionKey(2));
  Type("CERES.ELM\r");
  ExpectBox("File already exists. Overwrite?", AltLetterKey('Y'));
  Later([&] {
    EXPECT_TRUE(Shows("Orbital Elements saved.")) << Screen();
    EXPECT_EQ(ReadWholeFile(ceresFile).value_or("").substr(0, 5), "Typed");
    EXPECT_EQ(Elem.Path, ceresFile);
  });
  Key(FunctionKey(2));
  Type("OTHER.ELM\r");  // no question
  Later([&] {
    EXPECT_TRUE(FileExists(InitData.EphemPath + "OTHER.ELM"));
    EXPECT_EQ(Elem.Path, InitData.EphemPath + "OTHER.ELM");
  });
  Exit();
  RunQuelvara({});
}

TEST_F(EphemCommandsTest, AFailedWriteSaysSoAndKeepsTheElementsUnsaved) {
  Later(Entered);
  Key(FunctionKey(2));
  Type("missing/NEW.ELM\r");
  Later([&] {
    EXPECT_TRUE(Shows("Cannot write")) << Screen();
    EXPECT_TRUE(Shows(InitData.EphemPath + "missing/NEW.ELM."));
    EXPECT_FALSE(Shows("Orbital Elements saved."));
  });
  Key(CharacterKey('\r'));
  Later([&] { EXPECT_EQ(Elem.Path, kNewElementsPath); });
  // So discarding them still offers to save them.
  EphemMenu("i");
  ExpectBox("Orbital Elements not saved.", AltLetterKey('N'));
  Later([&] {
    EXPECT_FALSE(Elem.Valid);
    for (Command c : kElementCommands) EXPECT_FALSE(tui::CommandEnabled(c)) << c;
    EXPECT_TRUE(tui::CommandEnabled(cmEditPlanetElem));
    EXPECT_TRUE(tui::CommandEnabled(cmEditCometElem));
  });
  Exit();
  RunQuelvara({});
}

TEST_F(EphemCommandsTest, EnteredMinorPlanetWithNToA) {
  EphemMenu("ep");
  Later([&] { EXPECT_TRUE(Shows("Edit Elements")) << Screen(); });
  Type("Testa\t\t2024\t03\t31.5\t0\t");
  // The semimajor axis line: a mean daily motion and the button.
  Type("0");
  Key(AltLetterKey('N'));
  Later([&] {
    EXPECT_EQ(screen.beeps().size(), 1u);
    EXPECT_EQ(screen.beeps().back(), (BeepRecord{1000, 100}));
  });
  Type("0.2");
  Key(AltLetterKey('N'));
  Later([&] {
    EXPECT_EQ(screen.beeps().size(), 1u);
    EXPECT_TRUE(Shows(" 2.8958944")) << Screen();
  });
  // The disabled button no longer takes the focus: Tab goes on to the eccentricity.
  Type("\t0.1\t10\t20\t5\t2000.0\t3.5\t0.15\tMy orbit\r");
  Later([&] {
    EXPECT_TRUE(Shows("Orbital Elements stored.")) << Screen();
    EXPECT_TRUE(Elem.Valid);
    EXPECT_EQ(Elem.Name, "Testa");
    EXPECT_EQ(Elem.Path, kNewElementsPath);
    EXPECT_NEAR(Elem.q, 2.8958944 * 0.9, 1e-7);
    EXPECT_EQ(Elem.Tp, Elem.JDEpoch);  // mean anomaly 0
    EXPECT_EQ(Elem.Source, "My orbit");
    EXPECT_TRUE(tui::CommandEnabled(cmCalcTime));
    EXPECT_TRUE(tui::CommandEnabled(cmEditPlanetElem));
    EXPECT_FALSE(tui::CommandEnabled(cmEditCometElem));
  });
  Exit(true);
  RunQuelvara({});
}

// The entry form's Store button fills the form with the object of the orbit store that the
// name field names; a comet's form refuses a minor planet.
TEST_F(EphemCommandsTest, TheEntryFormTakesTheObjectFromTheOrbitStore) {
  StoreWithCeres();
  EphemMenu("ec");
  Type("1");
  Key(AltLetterKey('S'));
  ExpectBox("1 is no comet.");
  Key(CharacterKey(27));
  EphemMenu("ep");
  Type("2024 AB1");
  Key(AltLetterKey('S'));
  ExpectBox("2024 AB1 is not in the orbit store.");
  for (int i = 0; i < 8; ++i) Key(CharacterKey(8));
  Type("(1) Ceres");
  Key(AltLetterKey('S'));
  Later([&] { EXPECT_TRUE(Shows(" 2.7656157")) << Screen(); });
  Key(AltLetterKey('K'));
  Later([&] {
    EXPECT_TRUE(Shows("Orbital Elements stored.")) << Screen();
    EXPECT_TRUE(Elem.Valid);
    EXPECT_NEAR(Elem.q, 2.7656157 * (1.0 - 0.0795764), 1e-6);
    EXPECT_NEAR(Elem.i, 10.58789 * kDegToRad, 1e-6);
    EXPECT_EQ(Elem.JDEpoch, 2461000.5);
    EXPECT_EQ(Elem.Path, kNewElementsPath);
  });
  Exit(true);
  RunQuelvara({});
}

TEST_F(EphemCommandsTest, EntryFormRefusesAMinorPlanetOnAnOpenOrbit) {
  EphemMenu("ep");
  // The "n -> a" button follows the semimajor axis.
  Type("Testa\t\t2024\t03\t31.5\t0\t2.5\t\t1.0\t10\t20\t5\t2000.0\t3.5\t0.15\t\r");
  Later([&] { EXPECT_TRUE(Shows("Eccentricity of a minor planet must be below 1.")) << Screen(); });
  Key(CharacterKey('\r'));
  Later([&] { EXPECT_TRUE(Shows("Edit Elements")) << Screen(); });
  Key(CharacterKey(27));
  Later([&] {
    EXPECT_FALSE(Elem.Valid);
    EXPECT_FALSE(tui::CommandEnabled(cmCalcTime));
  });
  Exit();
  RunQuelvara({});
}

TEST_F(EphemCommandsTest, DisplayShowsTheSummary) {
  Key(FunctionKey(3));
  Type("CERES.ELM\r");
  EphemMenu("d");
  Later([&] {
    EXPECT_TRUE(Shows("Orbital Elements of asteroid Ceres")) << Screen();
    EXPECT_TRUE(Shows("-MPC 2024-"));
    EXPECT_TRUE(Shows("Semimajor Axis:              2.7675000 A.U."));
  });
  Key(CharacterKey('\r'));
  Later([&] { EXPECT_FALSE(Shows("Orbital Elements of asteroid Ceres")); });
  Exit();
  RunQuelvara({});
}

TEST_F(EphemCommandsTest, SelectedTimeWritesTheTableAndShowsItInAWindow) {
  Key(FunctionKey(3));
  Type("CERES.ELM\r");
  EphemMenu("cs");
  Later([&] {
    EXPECT_TRUE(Shows("Calculate Ephemeris")) << Screen();
    EXPECT_TRUE(Shows("Time (UT):")) << Screen();
  });
  Type("2024\t05\t02\t19\t30\t00\t02\t00\t005\r");
  OnceShown("Ephemeris calculated.", [&] {
    EXPECT_TRUE(Shows("Ephemeris of asteroid Ceres")) << Screen();
    const std::string table = ReadWholeFile(CreateTempFileName(GetTempCount())).value_or("");
    EXPECT_NE(table.find("\r\n 2024 May   2, 19:30"), std::string::npos) << table;
    EXPECT_NE(table.find("\r\n 2024 May   3,  3:30"), std::string::npos) << table;
    EXPECT_EQ(table.find("May   3,  5:30"), std::string::npos);
    EXPECT_EQ(table.substr(table.size() - 37), " Calculated from CERES.ELM (MPC 2024)");
    EXPECT_EQ(LastState.Yr, 2024);
    EXPECT_EQ(LastState.Dh, 2);
    EXPECT_EQ(LastState.Lines, 5);
    ExitWithTable();
  });
  RunQuelvara({});
}

TEST_F(EphemCommandsTest, EscEndsTheTableWithItsFooter) {
  Key(FunctionKey(3));
  Type("CERES.ELM\r");
  EphemMenu("ce");
  Type("2024\t05\t02\t01\t999\r");
  // Esc arrives once the table's loop polls the keyboard.
  Later([&] { screen.QueueKey(CharacterKey(27)); });
  OnceShown("Ephemeris calculated.", [&] {
    const std::string table = ReadWholeFile(CreateTempFileName(GetTempCount())).value_or("");
    EXPECT_NE(table.find(" 2024 May   2, "), std::string::npos) << table;
    EXPECT_EQ(table.find(" 2024 May   4, "), std::string::npos) << table;
    EXPECT_EQ(table.substr(table.size() - 37), " Calculated from CERES.ELM (MPC 2024)");
    ExitWithTable();
  });
  RunQuelvara({});
}

TEST_F(EphemCommandsTest, CancellingTheDateDialogWritesNothing) {
  Key(FunctionKey(3));
  Type("CERES.ELM\r");
  const int temporaryFiles = GetTempCount();
  EphemMenu("cm");
  Later([&] { EXPECT_TRUE(Shows("Calculate Ephemeris")) << Screen(); });
  Key(CharacterKey(27));
  Later([&] {
    EXPECT_EQ(GetTempCount(), temporaryFiles);
    EXPECT_FALSE(Shows("Ephemeris calculated."));
  });
  Exit();
  RunQuelvara({});
}

TEST_F(EphemCommandsTest, F4ScansTheElementDirectoryAndCountsTheSkippedFiles) {
  ASSERT_TRUE(WriteFileReplacing(InitData.EphemPath + "BAD.ELM", "not an element line\r\n"));
  Key(FunctionKey(4));
  Later([&] {
    EXPECT_TRUE(Shows("Scan Elements")) << Screen();
    EXPECT_TRUE(Shows("Mag Limit:")) << Screen();
  });
  // 2024 May 3, 7:30 UT, Ceres at 32 degrees; magnitude 12, altitude 10 degrees.
  Type("2024\t05\t03\t07\t30\t12.0\t10.0\r");
  OnceShown("Elements scanned, 1 file skipped.", [&] {
    EXPECT_TRUE(Shows("Positions on 2024 May  3, 7:30 U.T.")) << Screen();
    const std::string table = ReadWholeFile(CreateTempFileName(GetTempCount())).value_or("");
    EXPECT_NE(table.find("\r\n Ceres      "), std::string::npos) << table;
    EXPECT_EQ(InitData.ObjMag, 12.0f);
    EXPECT_EQ(InitData.ObjAlt, 10.0f);
    ExitWithTable();
  });
  RunQuelvara({});
}

TEST_F(EphemCommandsTest, F5ScansForOppositions) {
  Key(FunctionKey(5));
  Later([&] { EXPECT_TRUE(Shows("Scan Oppositions")) << Screen(); });
  Type("2024\t05\t02\t12.0\t10.0\r");
  OnceShown("Elements scanned.", [&] {
    const std::string table = ReadWholeFile(CreateTempFileName(GetTempCount())).value_or("");
    EXPECT_NE(table.find("\r\n Ceres      2024 10 2"), std::string::npos) << table;
    ExitWithTable();
  });
  RunQuelvara({});
}

// The scans' source: the element files (CERES.ELM), the orbit store's (1) or both; the store's
// choices do nothing without a store, and a damaged store is said instead of a table.
enum class StoreState { kNone, kCeres, kDamaged };
struct ScanSourceCase {
  const char* what;
  bool opposition;
  StoreState store;
  char sourceHotkey;           // Alt+ this letter picks the source
  const char* box;             // the box shown instead of a table, or nullptr
  std::vector<std::string> listed, notListed;
  friend void PrintTo(const ScanSourceCase& c, std::ostream* os) { *os << c.what; }
};

class ScanSourceTest : public EphemCommandsTest, public ::testing::WithParamInterface<ScanSourceCase> {};

TEST_P(ScanSourceTest, TheScanListsTheObjectsOfItsSource) {
  const ScanSourceCase& c = GetParam();
  if (c.store == StoreState::kCeres) StoreWithCeres();
  if (c.store == StoreState::kDamaged) {
    ASSERT_TRUE(WriteFileReplacing("ORBITS.QVO", "QVORBITS but nothing after it"));
    orbits::TheKnownObjects().Forget();
  }
  const int temporaryFiles = GetTempCount();
  Key(FunctionKey(c.opposition ? 5 : 4));
  Later([&] { EXPECT_TRUE(Shows("Objects from:")) << Screen(); });
  // The store's Ceres is low on the morning of 2024 May 3: the element scan takes any altitude.
  Type(c.opposition ? "2024\t05\t02\t12.0\t10.0" : "2024\t05\t03\t07\t30\t12.0\t-90.0");
  Key(AltLetterKey(c.sourceHotkey));
  Key(CharacterKey('\r'));
  if (c.box != nullptr) {
    ExpectBox(c.box);
    Later([&] { EXPECT_EQ(GetTempCount(), temporaryFiles); });
    Exit();
  } else {
    OnceShown("Elements scanned.", [&] {
      const std::string table = ReadWholeFile(CreateTempFileName(GetTempCount())).value_or("");
      for (const std::string& text : c.listed) EXPECT_NE(table.find(text), std::string::npos) << text << "\n" << table;
      for (const std::string& text : c.notListed) EXPECT_EQ(table.find(text), std::string::npos) << text << "\n" << table;
      ExitWithTable();
    });
  }
  RunQuelvara({});
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ScanSourceTest,
    ::testing::Values(
        ScanSourceCase{"store", false, StoreState::kCeres, 'O', nullptr, {"\r\n 1          "}, {"Ceres"}},
        ScanSourceCase{"both", false, StoreState::kCeres, 'B', nullptr, {"\r\n 1          ", "\r\n Ceres      "}, {}},
        ScanSourceCase{"files", false, StoreState::kCeres, 'E', nullptr, {"\r\n Ceres      "}, {"\r\n 1 "}},
        ScanSourceCase{"oppositions of the store", true, StoreState::kCeres, 'O', nullptr, {"\r\n 1          2024 07 0"},
                       {"Ceres"}},
        ScanSourceCase{"no store: its choices do nothing", false, StoreState::kNone, 'O', nullptr,
                       {"\r\n Ceres      "}, {"\r\n 1 "}},
        ScanSourceCase{"damaged store", false, StoreState::kDamaged, 'O', "is not an orbit store", {}, {}},
        ScanSourceCase{"damaged store, oppositions", true, StoreState::kDamaged, 'B', "is not an orbit store", {}, {}}),
    [](const ::testing::TestParamInfo<ScanSourceCase>& info) {
      std::string name;
      for (const char* p = info.param.what; *p != 0; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      }
      return name;
    });

}  // namespace
}  // namespace qv
