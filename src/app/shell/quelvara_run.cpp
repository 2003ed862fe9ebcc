#include "app/shell/quelvara_run.h"

#include <cstdio>

#include "app/shell/desktop_catalogue_ui.h"
#include "app/shell/desktop_image_ui.h"
#include "app/shell/desktop_shell_services.h"
#include "app/shell/menue.h"
#include "app/shell/real_range_validator.h"
#include "core/temp_files.h"
#include "catalogues/chart/graphics_catalogue_ui.h"
#include "graphics/graph_app.h"
#include "images/display/graphics_image_ui.h"
#include "reports/report_journal.h"
#include "platform/base/program_end.h"
#include "platform/textui/message_box.h"
#include "platform/textui/static_text.h"

namespace qv {

namespace {

// The message of a condition that ends the program, on the text desktop (where the user
// sees it before the window closes) and in the terminal.
void ShowEndMessage(Menue& app, const std::string& message) {
  if (app.suspended()) app.Resume();
  tui::ErrorBox(message);
  std::printf("\n%s\n\n", message.c_str());
  std::fflush(stdout);
}

// As the shell reports a program that a signal ended.
constexpr int kExitCodeOfSignal = 128;

// The desktop from its start to the end of the exit sequence; throws EndSignalled when a
// signal ends the program on the way.
int RunDesktop(const std::vector<std::string>& arguments) {
  Menue app(arguments);
  const DesktopHooks previousHooks =
      SetDesktopHooks({[&app] { app.Suspend(); }, [&app] { app.Resume(); }});
  // The hooks point into `app`: they must not outlive it, however the desktop ends.
  struct HooksBack {
    DesktopHooks hooks;
    ~HooksBack() { SetDesktopHooks(hooks); }
  } hooksBack{previousHooks};
  InitVars(arguments);
  // An observation a killed run left half-written is completed before anything else.
  if (!RecoverReportFiles(HostReportFileSystem())) {
    tui::ErrorBox(RecoveryFailedText());
  }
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

}  // namespace

int RunQuelvara(const std::vector<std::string>& arguments) {
  // The processor check of the original always passes here; that graphics are usable was
  // settled when the window opened.
  DesktopImageUi desktopImageUi;
  GraphicsImageUi imageUi(desktopImageUi);
  ScopedImageUi installedImageUi(imageUi);
  DesktopCatalogueUi desktopCatalogueUi;
  GraphicsCatalogueUi catalogueUi(desktopCatalogueUi);
  ScopedCatalogueUi installedCatalogueUi(catalogueUi);
  DesktopShellServices shellServices;
  ScopedShellServices installedShellServices(shellServices);
  const tui::ScopedRealRangeValidatorMaker installedValidators(MakeRealRangeValidator);
  try {
    return RunDesktop(arguments);
  } catch (const EndSignalled& end) {
    // Ended from outside (a plain kill, the terminal closed): the work is kept as at Alt+X,
    // and what went wrong is said in the terminal, as no one is there to answer a box.
    FinishExit([](const std::string& message) {
      std::fprintf(stderr, "%s\n", message.c_str());
    });
    return kExitCodeOfSignal + end.signal;
  }
}

}  // namespace qv
