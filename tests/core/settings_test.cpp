/*
 * Tests of reading and saving the twenty-line QUELVARA.INI: which field each line fills, that Save
 * writes back the same bytes, and what a missing, short, corrupt or damaged file gives. Each
 * fixture test works in a fresh temporary directory made current, so the relative names
 * QUELVARA.INI, QUELVINI.OLD and QUELVARA.BAD all land there. TwentyLines supplies a clean file,
 * and WithLine swaps one of its lines so a case can damage exactly that line. A damaged file must
 * give defaults for just the bad values, a warning naming the lines, and a byte-for-byte copy as
 * QUELVARA.BAD.
 */
#include "core/settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "core/setting_ranges.h"
#include "core/setting_text.h"

#include "platform/host/files.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

// A complete settings file as Save writes it, CR LF line ends.
std::string TwentyLines() {
  return "/media/cdrom0/;/media/cdrom1/*A2*\r\n"
         "/home/obs/CCD/*.FIT\r\n"
         "/home/obs/ELM/*.ELM\r\n"
         "FITSV  12.0  13.5 -1500.0\r\n"
         "  -8.5000  47.2500    420.0   1.0\r\n"
         "   1000.0  ms\r\n"
         " 65.0  1.5  0.3  7  9\r\n"
         "8-inch reflector\r\n"
         "Hilltop Observatory\r\n"
         "     A12\r\n"
         "Jane Doe\r\n"
         "1 Main Street\r\n"
         "Springfield\r\n"
         "Utopia\r\n"
         "60\r\n"
         "1B28\r\n"
         "1B29\r\n"
         "0C\r\n"
         "   30.00   40.00  10.0 15.5\r\n"
         " 18.0 10.0\r\n";
}

// dir is declared before inside because inside is built from dir.path(); settings starts fresh for
// each test.
class SettingsTest : public ::testing::Test {
 protected:
  testing::TempDir dir;
  testing::CurrentDirectoryScope inside{dir.path()};
  InitDataType settings;
};

TEST_F(SettingsTest, ReadsEveryLineOfACompleteFile) {
  dir.Write("QUELVARA.INI", TwentyLines());
  // Read returns a warning text only when something was wrong, so an empty optional means every
  // line was accepted.
  EXPECT_FALSE(settings.Read().has_value());
  EXPECT_EQ(settings.GSCPath1, "/media/cdrom0/");
  EXPECT_EQ(settings.GSCPath2, "/media/cdrom1/");
  EXPECT_EQ(settings.StarCatalog, "*A2*");
  EXPECT_EQ(settings.CCDPath, "/home/obs/CCD/");
  EXPECT_EQ(settings.CCDExt, "*.FIT");
  EXPECT_EQ(settings.CCD, FITSCCD);
  EXPECT_EQ(settings.MagBand, 'V');
  EXPECT_FLOAT_EQ(settings.PixelHigh, 13.5f);
  EXPECT_FLOAT_EQ(settings.FocLen, 1500.0f);
  EXPECT_TRUE(settings.UpsideDown);
  EXPECT_FLOAT_EQ(settings.Long, -8.5f);
  EXPECT_FLOAT_EQ(settings.TimeZone, 1.0f);
  EXPECT_EQ(settings.TrackUnit, " ms");
  EXPECT_FLOAT_EQ(settings.DeltaT, 65.0f);
  EXPECT_EQ(settings.Zoom, 7);
  EXPECT_TRUE(settings.Sound);      // flags 9 = 1 + 8
  EXPECT_TRUE(settings.ReWOBack);
  EXPECT_FALSE(settings.fillCircles);
  EXPECT_EQ(settings.HiRes, 0);
  // The observatory code keeps its leading blanks to its full eight characters.
  EXPECT_EQ(settings.ObsCode, "     A12");
  EXPECT_EQ(settings.Country, "Utopia");
  EXPECT_EQ(settings.PrinterCodes.Lines, 60);
  EXPECT_EQ(settings.PrinterCodes.FF, "0C");
  EXPECT_FLOAT_EQ(settings.Mag, 15.5f);
  EXPECT_FLOAT_EQ(settings.ObjAlt, 10.0f);
}

TEST_F(SettingsTest, SaveWritesWhatReadReadsBack) {
  dir.Write("QUELVARA.INI", TwentyLines());
  ASSERT_FALSE(settings.Read().has_value());
  ASSERT_TRUE(settings.Save());
  // An exact match means Save's field widths and decimals reproduce those of the sample, CR LF
  // included.
  EXPECT_EQ(ReadWholeFile("QUELVARA.INI"), TwentyLines());
}

TEST_F(SettingsTest, MissingFileGivesDefaultsAndAWarning) {
  const auto warning = settings.Read();
  ASSERT_TRUE(warning.has_value());
  // Each line of the message starts with the same control byte, and lines are joined by CR.
  EXPECT_EQ(*warning, "\x03" "File QUELVARA.INI not found.\r\x03" "Using default values.");
  EXPECT_EQ(settings.StarCatalog, "*GSC*");
  EXPECT_EQ(settings.CCD, SBIGCCD);
  EXPECT_FLOAT_EQ(settings.FieldY, 1.333f * 60.0f);
  // A missing file is not corrupt, so no backup is made.
  EXPECT_FALSE(FileExists("QUELVINI.OLD"));
  // Saving the defaults writes the 20 lines.
  ASSERT_TRUE(settings.Save());
  const std::string saved = *ReadWholeFile("QUELVARA.INI");
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 20);
  EXPECT_EQ(saved.substr(0, saved.find('\r')), "/media/cdrom0/;/media/cdrom1/*GSC*");
  // The default camera line has a positive focal length, so it is not upside down.
  EXPECT_NE(saved.find("\r\nSBIGR   9.0   9.0  2000.0\r\n"), std::string::npos);
  EXPECT_NE(saved.find("\r\n 60.0  1.0  1.0  5  1\r\n"), std::string::npos);
}

TEST_F(SettingsTest, CorruptFirstLineKeepsABackupOfTheOldContent) {
  dir.Write("QUELVARA.INI", "X\nsecond line\n");
  const auto warning = settings.Read();
  ASSERT_TRUE(warning.has_value());
  EXPECT_NE(warning->find("File QUELVARA.INI corrupt."), std::string::npos);
  // The backup holds the old lines with CR LF ends, not the raw bytes written.
  EXPECT_EQ(ReadWholeFile("QUELVINI.OLD"), "X\r\nsecond line\r\n");
  EXPECT_EQ(settings.GSCPath1, "/media/cdrom0/");
}

TEST_F(SettingsTest, EmptyFileIsCorruptWithABackupOfOneEmptyLine) {
  dir.Write("QUELVARA.INI", "");
  EXPECT_TRUE(settings.Read().has_value());
  // An empty file still counts as one empty line, which fails the first-line check.
  EXPECT_EQ(ReadWholeFile("QUELVINI.OLD"), "\r\n");
}

TEST_F(SettingsTest, FourteenLinesKeepDefaultPrinterAndChartFields) {
  std::string fourteen = TwentyLines();
  std::size_t end = 0;
  for (int i = 0; i < 14; ++i) end = fourteen.find('\n', end) + 1;
  dir.Write("QUELVARA.INI", fourteen.substr(0, end));
  // Fourteen lines are a complete file: no warning, and the printer and chart fields keep their
  // defaults.
  ASSERT_FALSE(settings.Read().has_value());
  EXPECT_EQ(settings.Country, "Utopia");
  EXPECT_EQ(settings.PrinterCodes.Lines, 63);
  EXPECT_EQ(settings.PrinterCodes.SmallFont, "1B287331362C363748");
  EXPECT_FLOAT_EQ(settings.FieldX, 60.0f);
  EXPECT_FLOAT_EQ(settings.ObjMag, 20.0f);
}

TEST_F(SettingsTest, LineEndsOfLfAloneAreAccepted) {
  std::string lf = TwentyLines();
  for (std::size_t at; (at = lf.find('\r')) != std::string::npos;) lf.erase(at, 1);
  dir.Write("QUELVARA.INI", lf);
  ASSERT_FALSE(settings.Read().has_value());
  EXPECT_EQ(settings.ObsName, "Hilltop Observatory");
  EXPECT_FLOAT_EQ(settings.ObjMag, 18.0f);
}

TEST_F(SettingsTest, FlagsDecodeInTheirOrder) {
  // Bits: 1 sound, 2 filled circles, 8 ReWOBack, 4 and 16 HiRes 1 and 2. 31 - 4 = 27 = 16 + 8 + 2
  // + 1 sets all three flags with HiRes 2. 32 and 40 both clear every option, though 40 holds the
  // 8 bit.
  const struct { int flags; bool sound, fill, rewoback; int hiRes; } cases[] = {
      {1, true, false, false, 0},  {2, false, true, false, 0}, {4, false, false, false, 1},
      {16, false, false, false, 2}, {31 - 4, true, true, true, 2},
      {21, true, false, false, 1},  // 16 decoded first, then the 4 overrides it
      {32, false, false, false, 0}, {40, false, false, false, 0},
  };
  for (const auto& c : cases) {
    std::string text = TwentyLines();
    // 21 is the length of the searched text, so the whole flags line is rewritten with the case's
    // value last.
    text.replace(text.find(" 65.0  1.5  0.3  7  9"), 21,
                 " 65.0  1.5  0.3  7 " + std::to_string(c.flags));
    dir.Write("QUELVARA.INI", text);
    // The same settings object is read again on each pass, so every field asserted must be set by
    // Read itself.
    ASSERT_FALSE(settings.Read().has_value());
    EXPECT_EQ(settings.Sound, c.sound) << c.flags;
    EXPECT_EQ(settings.fillCircles, c.fill) << c.flags;
    EXPECT_EQ(settings.ReWOBack, c.rewoback) << c.flags;
    EXPECT_EQ(settings.HiRes, c.hiRes) << c.flags;
  }
}

TEST_F(SettingsTest, CameraCodes) {
  EXPECT_EQ(CameraFromCode("ST4 "), ST4CCD);
  EXPECT_EQ(CameraFromCode("HISY"), HISYSCCD);
  EXPECT_EQ(CameraFromCode("CB  "), CBCCD);
  // ST-7 is accepted as a code for TIFFCCD; the loop then checks that every type's own code maps
  // back to it.
  EXPECT_EQ(CameraFromCode("ST-7"), TIFFCCD);
  for (CCDTypes type : {ST4CCD, SBIGCCD, HISYSCCD, CBCCD, FITSCCD, TIFFCCD})
    EXPECT_EQ(CameraFromCode(CameraCode(type)), type);
}

TEST_F(SettingsTest, SplitAndMergeTheCatalogueLine) {
  std::string path1, path2;
  // Without a semicolon the whole text is the first path, and with no starred part the catalogue
  // is *GSC*.
  settings.SplitPath("/media/cdrom0/", path1, path2);
  EXPECT_EQ(path1, "/media/cdrom0/");
  EXPECT_EQ(path2, "");
  EXPECT_EQ(settings.StarCatalog, "*GSC*");
  settings.SplitPath("/a/;/b/*TYC*", path1, path2);
  EXPECT_EQ(path1, "/a/");
  EXPECT_EQ(path2, "/b/");
  EXPECT_EQ(settings.StarCatalog, "*TYC*");
  // The third argument decides whether the catalogue is appended after the paths.
  EXPECT_EQ(settings.MergePath("/a/", "/b/", true), "/a/;/b/*TYC*");
  EXPECT_EQ(settings.MergePath("/a/", "", false), "/a/");
  settings.StarCatalog = "/home/obs/mystars.cat";  // a text catalogue is not kept
  // A catalogue that is a path cannot go on this line, so the merged text falls back to *GSC*.
  EXPECT_EQ(settings.MergePath("/a/", "", true), "/a/*GSC*");
}

// TwentyLines with line `number` (from 1) replaced by `text`.
std::string WithLine(int number, const std::string& text) {
  // Lines are split on CR LF, which every line of TwentyLines ends with, so the last piece ends
  // exactly at the string's end.
  std::vector<std::string> lines;
  const std::string all = TwentyLines();
  for (std::size_t start = 0; start < all.size();) {
    const std::size_t end = all.find("\r\n", start);
    lines.push_back(all.substr(start, end - start));
    start = end + 2;
  }
  lines[static_cast<std::size_t>(number) - 1] = text;
  std::string joined;
  for (const std::string& line : lines) joined += line + "\r\n";
  return joined;
}

// Each case damages one line; cases check both that the bad value took its default and that
// another value on the same line was still read.
TEST_F(SettingsTest, DamagedValuesTakeTheirDefaultsAndTheBoxNamesTheirLine) {
  const std::string nul(1, '\0');
  const struct {
    int line;
    std::string text;
    std::function<bool(const InitDataType&)> defaulted;
  } cases[] = {
      // numbers out of the dialogs' ranges, as the old program saved them
      {4, "FITSV  12.0   9.0-1000000000000000019884624838656.0",
       [](const InitDataType& s) { return s.FocLen == 2000.0f && !s.UpsideDown && s.PixelWide == 12.0f; }},
      // a focal length of 0 (either orientation) would make every scale infinite
      {4, "FITSV  12.0   9.0     0.0", [](const InitDataType& s) { return s.FocLen == 2000.0f && s.PixelHigh == 9.0f; }},
      {4, "FITSV  12.0   9.0    -0.0", [](const InitDataType& s) { return s.FocLen == 2000.0f && !s.UpsideDown; }},
      {7, "  inf  1.5  0.3  7  9", [](const InitDataType& s) { return s.DeltaT == 60.0f && s.maxPosErr == 1.5f; }},
      {7, " 65.0  1.5  0.3  0  9", [](const InitDataType& s) { return s.Zoom == 5 && s.ReWOBack; }},
      {15, "-5", [](const InitDataType& s) { return s.PrinterCodes.Lines == 63; }},
      {15, "251251", [](const InitDataType& s) { return s.PrinterCodes.Lines == 63; }},
      {5, "  -8.5000  95.0000    420.0   1.0", [](const InitDataType& s) { return s.Lat == 50.0f && s.Height == 420.0f; }},
      {20, " 18.0 85.0", [](const InitDataType& s) { return s.ObjAlt == 0.0f && s.ObjMag == 18.0f; }},
      // not a number: the values after it are still read
      {5, "  -8.5000  north    420.0   1.0",
       [](const InitDataType& s) { return s.Lat == 50.0f && s.Long == -8.5f && s.TimeZone == 1.0f; }},
      {19, "   30.00   abc   10.0 15.5", [](const InitDataType& s) { return s.FieldY == 1.333f * 60.0f && s.Mag == 15.5f; }},
      {16, "1B2G", [](const InitDataType& s) { return s.PrinterCodes.SmallFont == TPrinterCodes{}.SmallFont; }},
      {4, "FITSX  12.0  13.5 -1500.0", [](const InitDataType& s) { return s.MagBand == 'R' && s.FocLen == 1500.0f; }},
      // control characters and "|"
      {9, "Hill\x1b[2Jtop", [](const InitDataType& s) { return s.ObsName == "Observatory Name"; }},
      {11, "Jane" + nul + "Doe", [](const InitDataType& s) {
         // The default name is taken from SetDefaults instead of being written out here.
         InitDataType defaults;
         defaults.SetDefaults();
         return s.Name == defaults.Name; }},
      {10, "    A|12", [](const InitDataType& s) { return s.ObsCode == "     999"; }},
      {6, "   1000.0 m\x07s", [](const InitDataType& s) { return s.TrackUnit == " ms" && s.TrackFreq == 1000.0f; }},
      {2, "/home/obs/\x01/*.FIT", [](const InitDataType& s) { return s.CCDExt == "*.ST?"; }},
      {1, "/media/cdrom0/;/media/cdrom1/\xb3\x1f\xfe", [](const InitDataType& s) {
         return s.GSCPath1 == "/media/cdrom0/" && s.StarCatalog == "*GSC*"; }},
      {1, "/media/cdrom0/;/media/cdrom1/gar\xe9\xfe", [](const InitDataType& s) { return s.StarCatalog == "*GSC*"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string contents = WithLine(c.line, c.text);
    dir.Write("QUELVARA.INI", contents);
    const auto warning = settings.Read();
    ASSERT_TRUE(warning.has_value());
    // The message has three lines: the damaged line, that defaults were taken, and where the old
    // file went.
    EXPECT_EQ(*warning, "\x03" "File QUELVARA.INI damaged in line " + std::to_string(c.line) +
                            ".\r\x03" "Default values taken there.\r\x03" "The old file is kept as QUELVARA.BAD.");
    EXPECT_TRUE(c.defaulted(settings));
    EXPECT_EQ(ReadWholeFile("QUELVARA.BAD"), contents);
    // Removing the backup keeps a copy left by one case from passing the next case's check.
    std::remove("QUELVARA.BAD");
  }
}

TEST_F(SettingsTest, AFileEndingEarlyNamesTheLinesItLacks) {
  const struct { int lines; std::string named; } cases[] = {{5, "lines 6-14"}, {16, "lines 17-18"}, {19, "line 20"}};
  for (const auto& c : cases) {
    std::string text = TwentyLines();
    std::size_t end = 0;
    for (int i = 0; i < c.lines; ++i) end = text.find('\n', end) + 1;
    dir.Write("QUELVARA.INI", text.substr(0, end));
    const auto warning = settings.Read();
    ASSERT_TRUE(warning.has_value()) << c.lines;
    EXPECT_NE(warning->find("damaged in " + c.named + "."), std::string::npos) << *warning;
  }
}

TEST_F(SettingsTest, SeveralDamagedLinesAreNamedInOneBox) {
  std::string text = WithLine(4, "SBIGQ   9.0   9.0  2000.0");
  text.replace(text.find(" 65.0  1.5  0.3"), 15, " 65.0  1e30 0.3");
  text.replace(text.find("Jane Doe"), 8, "Jane\x1b" "Doe");
  text.replace(text.find("Springfield"), 11, "Spring\x7f" "eld");
  dir.Write("QUELVARA.INI", text);
  const auto warning = settings.Read();
  ASSERT_TRUE(warning.has_value());
  EXPECT_NE(warning->find("damaged in lines 4, 7, 11, 13."), std::string::npos) << *warning;
}

// Whatever the bytes, what is read stays within the dialogs' ranges and characters, a damaged
// file is kept, and what Save then writes reads back without a word.
TEST_F(SettingsTest, RandomBytesNeverReachTheSettings) {
  // A fixed seed makes the hundred runs the same each time; lengths run up to 1999 bytes, about
  // one in nine of them an LF.
  std::mt19937 random(38);
  for (int run = 0; run < 100; ++run) {
    std::string bytes(random() % 2000, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() % 9 == 0 ? '\n' : random() % 256);
    // Even runs start with a valid first line so the later lines are reached instead of the whole
    // file being declared corrupt.
    if (run % 2 == 0) bytes = "/media/cdrom0/*GSC*\r\n" + bytes;  // past the first-line check
    dir.Write("QUELVARA.INI", bytes);
    const auto warning = settings.Read();
    // No run is expected to come out clean, so each run must leave its bytes in QUELVARA.BAD.
    ASSERT_TRUE(warning.has_value()) << run;
    EXPECT_EQ(ReadWholeFile("QUELVARA.BAD"), bytes) << run;
    for (const std::string* text : {&settings.GSCPath1, &settings.CCDPath, &settings.Scope, &settings.ObsName,
                                    &settings.Name, &settings.Street, &settings.City, &settings.Country,
                                    &settings.TrackUnit, &settings.StarCatalog}) {
      EXPECT_TRUE(IsAcceptableSetting(*text, SettingText::kFree)) << run;
    }
    EXPECT_TRUE(IsAcceptableSetting(settings.ObsCode, SettingText::kReportCode)) << run;
    EXPECT_TRUE(kLatitudeRange.Holds(settings.Lat) && kFocalLengthRange.Holds(settings.FocLen) &&
                kDeltaTRange.Holds(settings.DeltaT) && kZoomRange.Holds(settings.Zoom) &&
                kChartFieldRange.Holds(settings.FieldY))
        << run;
    ASSERT_TRUE(settings.Save());
    InitDataType again;
    // A fresh object reads what Save just wrote; it must give no warning and serialize the same,
    // so nothing damaged survived into the saved file.
    EXPECT_FALSE(again.Read().has_value()) << run;
    EXPECT_EQ(again.Serialize(), settings.Serialize()) << run;
  }
}

TEST_F(SettingsTest, ACorruptFileIsKeptAsBadAsWell) {
  // The length is given because the bytes hold a NUL; the corrupt first line still leaves the raw
  // bytes in QUELVARA.BAD.
  const std::string bytes("X\n\x1b\0garbage", 11);
  dir.Write("QUELVARA.INI", bytes);
  ASSERT_TRUE(settings.Read().has_value());
  EXPECT_EQ(ReadWholeFile("QUELVARA.BAD"), bytes);
}

TEST_F(SettingsTest, LongPathsRoundTripByteForByte) {
  // Each path here is 121 characters, longer than the other lines, to show paths are not cut.
  const std::string deep = "/home/observer/" + std::string(90, 'n') + "/QuelvaraSample/";
  std::string text = WithLine(1, deep + "CATALOG/;" + deep + "CATALOG2/*SA2*");
  text = text.substr(0, text.find("\r\n") + 2) + deep + "CCD/*.FIT\r\n" + deep + "ELM/*.ELM\r\n" +
         text.substr(text.find("\r\nFITSV") + 2);
  dir.Write("QUELVARA.INI", text);
  ASSERT_FALSE(settings.Read().has_value());
  EXPECT_EQ(settings.GSCPath1, deep + "CATALOG/");
  EXPECT_EQ(settings.GSCPath2, deep + "CATALOG2/");
  EXPECT_EQ(settings.StarCatalog, "*SA2*");
  EXPECT_EQ(settings.CCDPath, deep + "CCD/");
  EXPECT_EQ(settings.EphemPath, deep + "ELM/");
  ASSERT_TRUE(settings.Save());
  EXPECT_EQ(ReadWholeFile("QUELVARA.INI"), text);
}

}  // namespace
}  // namespace qv
