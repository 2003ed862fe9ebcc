// The "Star Catalog" dialog and the catalogue command, by keys.
#include "catalogues/chart/catalogue_dialog.h"

#include "chart_fixture.h"
#include "core/settings.h"
#include "platform/screen/keys.h"
#include "support/recording_shell.h"

namespace qv {
namespace {

// Enter confirms the focused dialog and Esc cancels it.
const KeyEvent kEnter = CharacterKey('\r');
const KeyEvent kEsc = CharacterKey('\x1b');

// The limit starts at 15.5, so a test can tell whether choosing a catalogue replaced it.
class CatalogueDialogTest : public testing::ChartTest {
 protected:
  float mag = 15.5f;
};

// The keys and Later checks are queued before SetStarCatalog runs, and they act while it shows the
// dialog. A path marks the Other item, and "*A2*" marks USNO-A2.0.
TEST_F(CatalogueDialogTest, ATextCatalogueShowsOtherPressed) {
  Later([&] {
    EXPECT_TRUE(Shows("Star Catalog"));
    EXPECT_TRUE(Shows("(•) Other (ASCII)")) << Row(12);
    EXPECT_TRUE(Shows("( ) HST-GSC"));
  });
  Key(kEsc);
  EXPECT_EQ(SetStarCatalog("/home/obs/FIELD.CAT", mag, kCatalogueHistory), "/home/obs/FIELD.CAT");
  Later([&] { EXPECT_TRUE(Shows("(•) USNO-A2.0")); });
  Key(kEsc);
  EXPECT_EQ(SetStarCatalog("*A2*", mag, kCatalogueHistory), "*A2*");
}

// Alt+T selects Tycho. Esc then returns the old mask with 15.5 intact, while Enter returns *TYC*
// and sets the limit to 12.
TEST_F(CatalogueDialogTest, ChoosingTychoSetsItsLimitAndCancelKeepsBothOldValues) {
  Key(AltLetterKey('T'));
  Key(kEsc);
  EXPECT_EQ(SetStarCatalog("*GSC*", mag, kCatalogueHistory), "*GSC*");
  EXPECT_FLOAT_EQ(mag, 15.5f);
  Key(AltLetterKey('T'));
  Key(kEnter);
  EXPECT_EQ(SetStarCatalog("*GSC*", mag, kCatalogueHistory), "*TYC*");
  EXPECT_FLOAT_EQ(mag, 12.0f);
  // The same catalogue again resets the limit too.
  mag = 10;
  // The limit is reset to 12 even though Tycho was already the current catalogue.
  Key(kEnter);
  EXPECT_EQ(SetStarCatalog("*TYC*", mag, kCatalogueHistory), "*TYC*");
  EXPECT_FLOAT_EQ(mag, 12.0f);
}

// Alt+O with Enter opens the file dialog titled "Star Catalogue". Esc there returns to the list,
// and a second Esc cancels the whole choice.
TEST_F(CatalogueDialogTest, OtherWithTheFileDialogCancelledReturnsToTheList) {
  Key(AltLetterKey('O'));
  Key(kEnter);
  Later([&] { EXPECT_TRUE(Shows("Star Catalogue")) << Row(3); });
  Key(kEsc);
  Later([&] {
    EXPECT_FALSE(Shows("Star Catalogue"));
    EXPECT_TRUE(Shows("(•) Other (ASCII)"));
  });
  Key(kEsc);
  EXPECT_EQ(SetStarCatalog("*GSC*", mag, kCatalogueHistory), "*GSC*");
  EXPECT_FLOAT_EQ(mag, 15.5f);
}

// The typed name is resolved against the fixture's directory, and choosing a text file leaves the
// limit unchanged.
TEST_F(CatalogueDialogTest, OtherTakesTheFullPathOfTheFileChosen) {
  dir.Write("FIELD.CAT", "");
  Key(AltLetterKey('O'));
  Key(kEnter);
  Type("FIELD.CAT\r");
  EXPECT_EQ(SetStarCatalog("*GSC*", mag, kCatalogueHistory), dir.path() + "FIELD.CAT");
  EXPECT_FLOAT_EQ(mag, 15.5f);
}

// A missing file yields an error naming its full path. Enter acknowledges it and brings the list
// back.
TEST_F(CatalogueDialogTest, AFileThatCannotBeOpenedIsReportedAndTheListComesBack) {
  Key(AltLetterKey('O'));
  Key(kEnter);
  Type("NOPE.CAT\r");
  Later([&] { EXPECT_TRUE(Shows("Can not access " + dir.path() + "NOPE.CAT.")) << Row(11); });
  Key(kEnter);
  Later([&] { EXPECT_TRUE(Shows("Star Catalog")); });
  Key(kEsc);
  EXPECT_EQ(SetStarCatalog("*GSC*", mag, kCatalogueHistory), "*GSC*");
}

// DoSetCatalog writes both the mask and its limit (24 for USNO-A2.0) into InitData, and posts one
// status line naming the catalogue.
TEST_F(CatalogueDialogTest, TheCommandStoresTheChoiceAndReportsIt) {
  InitData.SetDefaults();
  InitData.StarCatalog = "*GSC*";
  testing::RecordingShell shell;
  Key(AltLetterKey('A'));
  Key(kEnter);
  DoSetCatalog();
  EXPECT_EQ(InitData.StarCatalog, "*A2*");
  EXPECT_FLOAT_EQ(InitData.Mag, 24.0f);
  EXPECT_EQ(shell.statuses, std::vector<std::string>{"Using USNO-A2.0 Catalogue."});
  EXPECT_EQ(CatalogueMessage("/home/obs/FIELD.CAT"), "Using Star Catalogue /home/obs/FIELD.CAT");
}

// The UCAC4 item extends the list while the text catalogue's item and OK remain visible. Choosing
// it sets the limit to 16.
TEST_F(CatalogueDialogTest, UcacFourIsOneOfTheListWithItsLimit) {
  Later([&] {
    EXPECT_TRUE(Shows("(•) UCAC4"));
    // The text catalogue's item and the buttons stay below the longer list.
    EXPECT_TRUE(Shows("( ) Other (ASCII)"));
    EXPECT_TRUE(Shows("OK"));
  });
  Key(kEsc);
  EXPECT_EQ(SetStarCatalog("*UCAC4*", mag, kCatalogueHistory), "*UCAC4*");
  Key(AltLetterKey('U'));
  Key(kEnter);
  EXPECT_EQ(SetStarCatalog("*GSC*", mag, kCatalogueHistory), "*UCAC4*");
  EXPECT_FLOAT_EQ(mag, 16.0f);
  EXPECT_EQ(CatalogueMessage("*UCAC4*"), "Using UCAC4 Catalogue.");
}

}  // namespace
}  // namespace qv
