#include "app/shell/quelvara_run.h"

#include <cstdio>

#include "app/settings.h"
#include "app/shell/desktop_catalogue_ui.h"
#include "app/shell/desktop_image_ui.h"
#include "app/shell/menue.h"
#include "app/temp_files.h"
#include "images/graph_app.h"
#include "platform/base/program_end.h"
#include "platform/textui/message_box.h"
#include "platform/textui/static_text.h"

namespace qv {

namespace {

// The message of a condition that ends the program, on the text desktop (where the user
// sees it before the window closes) and in the terminal.
void ShowEndMessage(Menue& app, const std::string& message) {
  if (app.suspended()) app.Resume();
  tui::MessageBox(std::string(1, tui::kCentreText) + message, tui::kMessageError | tui::kButtonOK);
  std::printf("\n%s\n\n", message.c_str());
  std::fflush(stdout);
}

// The graphics screen of the image and chart commands in the driver and mode of the switches
// and settings, with the desktop suspended while it is shown.
class GraphicsScreenScope {
 public:
  explicit GraphicsScreenScope(Menue& app)
      : previous_(SetDesktopHooks({[&app] { app.Suspend(); }, [&app] { app.Resume(); }})) {
    GraphAppInit(GraphDriverFor(NoSVGA), GraphModeFor(InitData.HiRes, NoSVGA));
  }
  ~GraphicsScreenScope() {
    GraphAppDone();
    SetDesktopHooks(std::move(previous_));
  }
  GraphicsScreenScope(const GraphicsScreenScope&) = delete;
  GraphicsScreenScope& operator=(const GraphicsScreenScope&) = delete;

 private:
  DesktopHooks previous_;
};

}  // namespace

int RunQuelvara(const std::vector<std::string>& arguments) {
  // The processor check of the original always passes here; that graphics are usable was
  // settled when the window opened.
  DesktopImageUi imageUi;
  ScopedImageUi installedImageUi(imageUi);
  DesktopCatalogueUi catalogueUi;
  ScopedCatalogueUi installedCatalogueUi(catalogueUi);

  Menue app(arguments);
  GraphicsScreenScope graphics(app);
  InitVars(arguments);
  int exitCode = 0;
  try {
    app.Run();
  } catch (const ProgramEnd& end) {
    exitCode = end.exitCode();
    ShowEndMessage(app, end.what());
  }
  app.Done();
  return exitCode;
}

}  // namespace qv
