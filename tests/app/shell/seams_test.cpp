// The desktop halves of what the image model and the catalogue readers ask of the user, and
// the shell's boxes and Esc poll they use.
#include "app/shell/desktop_catalogue_ui.h"
#include "app/shell/desktop_image_ui.h"
#include "app/shell/desktop_shell_services.h"
#include "shell_fixture.h"

namespace qv {
namespace {

class SeamTest : public ShellTest {
 protected:
  tui::RecordingApp app;
};

TEST_F(SeamTest, ImageErrorsAppearCentredInAnErrorBox) {
  DesktopShellServices shell;
  Later([&] {
    const int row = RowOf("Cannot open M42.FIT.");
    ASSERT_GE(row, 0) << Screen();
    EXPECT_TRUE(Shows("Error"));
  });
  Key(CharacterKey('\r'));
  shell.ShowError("Cannot open M42.FIT.");
}

TEST_F(SeamTest, ThePlaneDialogReturnsTheIndexOrZero) {
  DesktopImageUi ui;
  Later([&] {
    EXPECT_TRUE(Shows("Load FITS File"));
    EXPECT_TRUE(Shows("3 Images in File"));
    EXPECT_TRUE(Shows("Index of Image:"));
  });
  Type("2\r");
  EXPECT_EQ(ui.AskPlane(3), 2);

  Type("5\r");
  ExpectBox("Value not in the range 1 to 3.");
  Key(CharacterKey(27));
  EXPECT_EQ(ui.AskPlane(3), 0);
}

TEST_F(SeamTest, AMissingCatalogueFileOnTheDesktopIsReportedAndSkipped) {
  DesktopCatalogueUi ui;
  ExpectBox("Cannot open file N0000/0001.GSC.");
  EXPECT_TRUE(ui.AskSkipMissingFile("N0000/0001.GSC", 320, 240));
  ExpectBox("Error reading data for HD 12345.");
  ui.ReportColumnError("HD 12345", 17, 320, 240);
  ExpectBox("File u4b/z123 is damaged:");
  ui.ReportDamagedFile("u4b/z123", "it does not match the index.", 320, 240);
}

TEST_F(SeamTest, EscapeIsReadWithoutWaiting) {
  DesktopShellServices shell;
  EXPECT_FALSE(shell.EscPressed());
  Key(CharacterKey('a'));
  Key(CharacterKey(27));
  EXPECT_FALSE(shell.EscPressed());  // 'a' is taken and has no effect
  EXPECT_TRUE(shell.EscPressed());
  EXPECT_FALSE(shell.EscPressed());
}

}  // namespace
}  // namespace qv
