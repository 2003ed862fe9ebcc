// Options > Directories: the directories stored expanded with their "/", the catalogue
// roots split and checked, and the directories that cannot be searched reported and kept.
#include <filesystem>

#include "options/directories_dialog.h"
#include "options/directory_settings.h"
#include "options_fixture.h"

namespace qv {
namespace {

class DirectoriesTest : public OptionsTest {
 protected:
  // Creates the directory under the fixture's temporary directory and returns its full path with
  // the trailing "/", as StoreDirectories stores it.
  std::string Made(const std::string& name) {
    std::filesystem::create_directories(dir.path() + name);
    return dir.path() + name + "/";
  }
  DirectoryInputs Inputs(const std::string& drives) {
    // In order: CCD directory and mask, ephemeris directory and mask, and the catalogue roots as
    // typed.
    return {Made("ccd"), "*.FIT", Made("elm"), "*.ELM", drives};
  }
};

TEST_F(DirectoriesTest, DirExistsEndsThePathAndTellsWhetherItCanBeSearched) {
  dir.Write("plain.txt", "x");
  Made("empty");
  struct Case {
    std::string path, stored;
    bool exists;
  } cases[] = {
      {dir.path() + "empty", dir.path() + "empty/", true},
      {dir.path() + "empty/", dir.path() + "empty/", true},
      {dir.path() + "none", dir.path() + "none/", false},
      {dir.path() + "plain.txt", dir.path() + "plain.txt/", false},
      {"", "", true},  // the current directory
  };
  for (Case c : cases) {
    std::string path = c.path;
    // DirExists adds the "/" in place even when the result is false. A plain file counts as no
    // searchable directory. An empty path stays empty and is true.
    EXPECT_EQ(DirExists(path), c.exists) << c.path;
    EXPECT_EQ(path, c.stored);
  }
}

TEST_F(DirectoriesTest, ATextCatalogueSelectionBecomesGscAndAStarSelectorStays) {
  InitData.StarCatalog = "/home/obs/MYSTARS.CAT";
  Made("cd0");
  // A catalogue file path is replaced by "*GSC*" once roots are stored, while a selector such as
  // "*A2*" is kept.
  EXPECT_TRUE(StoreDirectories(InitData, Inputs("cd0/")).empty());
  EXPECT_EQ(InitData.StarCatalog, "*GSC*");
  InitData.StarCatalog = "*A2*";
  StoreDirectories(InitData, Inputs("cd0/"));
  EXPECT_EQ(InitData.StarCatalog, "*A2*");
}

TEST_F(DirectoriesTest, TwoRootsAreSplitAndBothCheckedOneRootEmptiesTheSecond) {
  // Relative roots, so that the whole line stays within the 80 characters of the setting.
  const std::string missing1 = dir.path() + "cd0/";
  const std::string missing2 = dir.path() + "cd1/";
  // Both roots are missing, so both come back expanded in the list of unsearchable directories,
  // yet both are stored. A later single root then clears GSCPath2.
  EXPECT_EQ(StoreDirectories(InitData, Inputs("cd0/;cd1/")), (std::vector<std::string>{missing1, missing2}));
  EXPECT_EQ(InitData.GSCPath1, missing1);
  EXPECT_EQ(InitData.GSCPath2, missing2);

  const std::string present = Made("disc");
  EXPECT_TRUE(StoreDirectories(InitData, Inputs("disc/")).empty());
  EXPECT_EQ(InitData.GSCPath1, present);
  EXPECT_EQ(InitData.GSCPath2, "");
  EXPECT_EQ(InitData.StarCatalog, "*GSC*");
}

TEST_F(DirectoriesTest, ARootTypedWithoutItsSlashKeepsItsLastComponent) {
  const std::string disc = Made("disc");
  // Neither root has its slash. Each one gets "/" appended and is not cut back to its parent, so
  // "other" stays a root although it does not exist.
  StoreDirectories(InitData, Inputs("other;disc"));
  EXPECT_EQ(InitData.GSCPath1, dir.path() + "other/");
  EXPECT_EQ(InitData.GSCPath2, disc);
  EXPECT_EQ(InitData.StarCatalog, "*GSC*");
}

TEST_F(DirectoriesTest, ARelativeDirectoryIsStoredExpandedWithItsSlash) {
  Made("frames/night1");
  Made("cd0");
  DirectoryInputs inputs = Inputs("cd0/");
  // The "." and ".." steps are resolved. Relative paths are taken from the current directory,
  // which the expected values show to be the fixture's temporary directory.
  inputs.ccdPath = "frames/./night1";
  inputs.ephemPath = "frames/../elm";
  EXPECT_TRUE(StoreDirectories(InitData, inputs).empty());
  EXPECT_EQ(InitData.CCDPath, dir.path() + "frames/night1/");
  EXPECT_EQ(InitData.EphemPath, dir.path() + "elm/");
  EXPECT_EQ(InitData.CCDExt, "*.FIT");
  EXPECT_EQ(InitData.EphemExt, "*.ELM");
}

TEST_F(DirectoriesTest, PathsLongerThanTheOldSettingLineAreStoredWholeWithTheirSlash) {
  // A 100-character name alone passes 80 characters, so these paths show that nothing is cut to
  // that length.
  const std::string longName(100, 'a');
  const std::string ccd = Made(longName + "/ccd");
  const std::string disc = Made(longName + "/catalog");
  DirectoryInputs inputs = Inputs(dir.path() + longName + "/catalog");
  inputs.ccdPath = dir.path() + longName + "/ccd";
  inputs.ephemPath = dir.path() + longName + "/ccd";
  EXPECT_TRUE(StoreDirectories(InitData, inputs).empty());
  EXPECT_EQ(InitData.CCDPath, ccd);
  EXPECT_EQ(InitData.GSCPath1, disc);
  EXPECT_EQ(InitData.StarCatalog, "*GSC*");
}

TEST_F(DirectoriesTest, TheDialogShowsTheSettingsReportsAMissingDirectoryAndStoresIt) {
  InitData.CCDPath = Made("ccd");
  InitData.CCDExt = "*.FIT";
  InitData.EphemPath = Made("elm");
  Made("cd0");
  Made("cd1");
  // Relative roots from the settings; the expected values below show them stored expanded after
  // the dialog.
  InitData.GSCPath1 = "cd0/";
  InitData.GSCPath2 = "cd1/";
  InitData.StarCatalog = "MYSTARS";
  Later([&] {
    EXPECT_TRUE(Shows("Directories")) << Screen();
    EXPECT_TRUE(Shows("CCD Directory:"));
    EXPECT_TRUE(Shows("GSC/SA Drive(s):"));
    EXPECT_TRUE(Shows("*.FIT"));
  });
  // Fill types into the first field, the CCD directory, replacing its text.
  Fill("night7");  // relative to the current directory, which does not hold it
  Ok();
  ExpectBox("Can not access " + dir.path() + "night7/ !");
  DoSetPath();
  // The missing directory is reported but still stored, expanded and with its "/".
  EXPECT_EQ(InitData.CCDPath, dir.path() + "night7/");
  EXPECT_EQ(InitData.EphemPath, dir.path() + "elm/");
  EXPECT_EQ(InitData.GSCPath1, dir.path() + "cd0/");
  EXPECT_EQ(InitData.GSCPath2, dir.path() + "cd1/");
  EXPECT_EQ(InitData.StarCatalog, "*GSC*");
}

TEST_F(DirectoriesTest, CancelChangesNothing) {
  InitData.StarCatalog = "MYSTARS";
  // The serialized settings compare every stored field at once, so any change left by a cancelled
  // dialog would show.
  const std::string before = InitData.Serialize();
  Fill("elsewhere");
  Cancel();
  DoSetPath();
  EXPECT_EQ(InitData.Serialize(), before);
}

}  // namespace
}  // namespace qv
