#include "core/report_settings.h"

#include <gtest/gtest.h>

#include "core/settings.h"
#include "platform/host/files.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

TEST(ReportSettingsTest, RoundTripThroughTheSecondFile) {
  testing::TempDir dir;
  testing::CurrentDirectoryScope inside(dir.path());
  ReportSettingsType written;
  written.EMail = "jhs@example.org";
  written.TextCatalogCode = "Gaia3";
  written.OrbitStore = "/data/mpc/ORBITS.QVO";
  ASSERT_TRUE(written.Save());
  EXPECT_EQ(ReadWholeFile(kReportSettingsFileName),
            "EMail=jhs@example.org\r\nTextCatalogCode=Gaia3\r\nOrbitStore=/data/mpc/ORBITS.QVO\r\n");
  ReportSettingsType read;
  read.Read();
  EXPECT_EQ(read.EMail, "jhs@example.org");
  EXPECT_EQ(read.TextCatalogCode, "Gaia3");
  EXPECT_EQ(read.OrbitStore, "/data/mpc/ORBITS.QVO");
  // The store beside the settings needs no line.
  written.OrbitStore = kDefaultOrbitStorePath;
  EXPECT_EQ(written.Serialize(), "EMail=jhs@example.org\r\nTextCatalogCode=Gaia3\r\n");
}

TEST(ReportSettingsTest, AMissingOrStrangeFileGivesTheDefaults) {
  testing::TempDir dir;
  testing::CurrentDirectoryScope inside(dir.path());
  ReportSettingsType settings;
  settings.EMail = "left over";
  settings.Read();  // no file: defaults, nothing to say
  EXPECT_EQ(settings.EMail, "");
  EXPECT_EQ(settings.TextCatalogCode, "");
  EXPECT_EQ(settings.OrbitStore, "ORBITS.QVO");  // beside the settings
  // Unknown lines are skipped, over-long values cut, LF-only lines read.
  ASSERT_TRUE(WriteFileReplacing(kReportSettingsFileName, "Colour=blue\nTextCatalogCode=UCAC4-extract\nEMail=a@b\n"));
  settings.Read();
  EXPECT_EQ(settings.EMail, "a@b");
  EXPECT_EQ(settings.TextCatalogCode, "UCAC4-ex");
}

// The limits of the blind search: written only when they differ from the defaults, read
// back, and a range upside down, a zero or text refused with its line.
TEST(ReportSettingsTest, BlindSearchLimits) {
  ReportSettingsType settings;
  EXPECT_EQ(settings.Serialize().find("Blind"), std::string::npos);
  settings.BlindMinScale = 0.5;
  settings.BlindMaxScale = 12.25;
  settings.BlindTimeLimit = 90;
  const std::string text = settings.Serialize();
  EXPECT_NE(text.find("BlindScale=0.5 12.25\r\n"), std::string::npos);
  EXPECT_NE(text.find("BlindTimeLimit=90\r\n"), std::string::npos);
  ReportSettingsType read;
  EXPECT_TRUE(read.Parse(text).empty());
  EXPECT_DOUBLE_EQ(read.BlindMinScale, 0.5);
  EXPECT_DOUBLE_EQ(read.BlindMaxScale, 12.25);
  EXPECT_DOUBLE_EQ(read.BlindTimeLimit, 90);
  ReportSettingsType refused;
  EXPECT_EQ(refused.Parse("BlindScale=30 0.3\nBlindTimeLimit=0\nBlindScale=fast\nBlindTimeLimit=9999\n"),
            (std::vector<int>{1, 2, 3, 4}));
  EXPECT_DOUBLE_EQ(refused.BlindMinScale, kDefaultBlindMinScale);
  EXPECT_DOUBLE_EQ(refused.BlindMaxScale, kDefaultBlindMaxScale);
  EXPECT_DOUBLE_EQ(refused.BlindTimeLimit, kDefaultBlindTimeLimit);
}

// The new settings never reach QUELVARA.INI: its twenty lines stay what they were.
TEST(ReportSettingsTest, QuelvaraIniIsUnchangedByTheNewSettings) {
  testing::TempDir dir;
  testing::CurrentDirectoryScope inside(dir.path());
  InitDataType init;
  init.SetDefaults();
  const std::string before = init.Serialize();
  ReportSettings.EMail = "jhs@example.org";
  ReportSettings.TextCatalogCode = "Gaia3";
  EXPECT_EQ(init.Serialize(), before);
  ReportSettings.SetDefaults();
}

TEST(ReportSettingsTest, ABarOrControlCharactersKeepTheDefaultAndAreNamed) {
  testing::TempDir dir;
  testing::CurrentDirectoryScope inside(dir.path());
  const std::string damaged = "EMail=a\x1b@b\r\nTextCatalogCode=Gaia|3\r\n";
  ASSERT_TRUE(WriteFileReplacing(kReportSettingsFileName, damaged));
  ReportSettingsType settings;
  const auto warning = settings.Read();
  ASSERT_TRUE(warning.has_value());
  EXPECT_NE(warning->find("File QUELVARA.ADD damaged in lines 1-2."), std::string::npos) << *warning;
  EXPECT_EQ(settings.EMail, "");
  EXPECT_EQ(settings.TextCatalogCode, "");
  EXPECT_EQ(ReadWholeFile(kReportSettingsDamagedName), damaged);
}

}  // namespace
}  // namespace qv
