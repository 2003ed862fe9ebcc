#include "core/settings.h"

#include <gtest/gtest.h>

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

class SettingsTest : public ::testing::Test {
 protected:
  testing::TempDir dir;
  testing::CurrentDirectoryScope inside{dir.path()};
  InitDataType settings;
};

TEST_F(SettingsTest, ReadsEveryLineOfACompleteFile) {
  dir.Write("QUELVARA.INI", TwentyLines());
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
  EXPECT_EQ(ReadWholeFile("QUELVARA.INI"), TwentyLines());
}

TEST_F(SettingsTest, MissingFileGivesDefaultsAndAWarning) {
  const auto warning = settings.Read();
  ASSERT_TRUE(warning.has_value());
  EXPECT_EQ(*warning, "\x03" "File QUELVARA.INI not found.\r\x03" "Using default values.");
  EXPECT_EQ(settings.StarCatalog, "*GSC*");
  EXPECT_EQ(settings.CCD, SBIGCCD);
  EXPECT_FLOAT_EQ(settings.FieldY, 1.333f * 60.0f);
  EXPECT_FALSE(FileExists("QUELVINI.OLD"));
  // Saving the defaults writes the 20 lines.
  ASSERT_TRUE(settings.Save());
  const std::string saved = *ReadWholeFile("QUELVARA.INI");
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 20);
  EXPECT_EQ(saved.substr(0, saved.find('\r')), "/media/cdrom0/;/media/cdrom1/*GSC*");
  EXPECT_NE(saved.find("\r\nSBIGR   9.0   9.0  2000.0\r\n"), std::string::npos);
  EXPECT_NE(saved.find("\r\n 60.0  1.0  1.0  5  1\r\n"), std::string::npos);
}

TEST_F(SettingsTest, CorruptFirstLineKeepsABackupOfTheOldContent) {
  dir.Write("QUELVARA.INI", "X\nsecond line\n");
  const auto warning = settings.Read();
  ASSERT_TRUE(warning.has_value());
  EXPECT_NE(warning->find("File QUELVARA.INI corrupt."), std::string::npos);
  EXPECT_EQ(ReadWholeFile("QUELVINI.OLD"), "X\r\nsecond line\r\n");
  EXPECT_EQ(settings.GSCPath1, "/media/cdrom0/");
}

TEST_F(SettingsTest, EmptyFileIsCorruptWithABackupOfOneEmptyLine) {
  dir.Write("QUELVARA.INI", "");
  EXPECT_TRUE(settings.Read().has_value());
  EXPECT_EQ(ReadWholeFile("QUELVINI.OLD"), "\r\n");
}

TEST_F(SettingsTest, FourteenLinesKeepDefaultPrinterAndChartFields) {
  std::string fourteen = TwentyLines();
  std::size_t end = 0;
  for (int i = 0; i < 14; ++i) end = fourteen.find('\n', end) + 1;
  dir.Write("QUELVARA.INI", fourteen.substr(0, end));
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
  const struct { int flags; bool sound, fill, rewoback; int hiRes; } cases[] = {
      {1, true, false, false, 0},  {2, false, true, false, 0}, {4, false, false, false, 1},
      {16, false, false, false, 2}, {31 - 4, true, true, true, 2},
      {21, true, false, false, 1},  // 16 decoded first, then the 4 overrides it
      {32, false, false, false, 0}, {40, false, false, false, 0},
  };
  for (const auto& c : cases) {
    std::string text = TwentyLines();
    text.replace(text.find(" 65.0  1.5  0.3  7  9"), 21,
                 " 65.0  1.5  0.3  7 " + std::to_string(c.flags));
    dir.Write("QUELVARA.INI", text);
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
  EXPECT_EQ(CameraFromCode("ST-7"), TIFFCCD);
  for (CCDTypes type : {ST4CCD, SBIGCCD, HISYSCCD, CBCCD, FITSCCD, TIFFCCD})
    EXPECT_EQ(CameraFromCode(CameraCode(type)), type);
}

TEST_F(SettingsTest, SplitAndMergeTheCatalogueLine) {
  std::string path1, path2;
  settings.SplitPath("/media/cdrom0/", path1, path2);
  EXPECT_EQ(path1, "/media/cdrom0/");
  EXPECT_EQ(path2, "");
  EXPECT_EQ(settings.StarCatalog, "*GSC*");
  settings.SplitPath("/a/;/b/*TYC*", path1, path2);
  EXPECT_EQ(path1, "/a/");
  EXPECT_EQ(path2, "/b/");
  EXPECT_EQ(settings.StarCatalog, "*TYC*");
  EXPECT_EQ(settings.MergePath("/a/", "/b/", true), "/a/;/b/*TYC*");
  EXPECT_EQ(settings.MergePath("/a/", "", false), "/a/");
  settings.StarCatalog = "/home/obs/mystars.cat";  // a text catalogue is not kept
  EXPECT_EQ(settings.MergePath("/a/", "", true), "/a/*GSC*");
}

}  // namespace
}  // namespace qv
