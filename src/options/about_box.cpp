#include "options/about_box.h"

#include "core/memory_budget.h"
#include "platform/base/numeric.h"
#include "platform/host/files.h"
#include "platform/textui/button.h"
#include "platform/textui/commands.h"
#include "platform/textui/program.h"
#include "platform/textui/static_text.h"

namespace qv {

namespace {

constexpr const char* kVersion = "Version 1.0";
constexpr const char* kPurpose = "Astrometry of minor planets";
constexpr std::uint64_t kKilobyte = 1024;

std::string Centred(const std::string& line) { return std::string(1, tui::kCentreText) + line; }

}  // namespace

SystemFigures HostFigures() {
  return {[] { return AvailableMemory(); }, [] { return FreeDiskSpace(CurrentDirectory()); }};
}

std::string AboutText(std::uint64_t freeMemory, std::uint64_t freeDisk) {
  // The blank after the colon is written apart from the padding: a figure as wide as its
  // field would otherwise run into the colon.
  const std::string memory = FormatInt(static_cast<std::int64_t>(freeMemory / kKilobyte), 5);
  const std::string disk = FormatInt(static_cast<std::int64_t>(freeDisk / kKilobyte), 8);
  // Only the marked rows are centred; the figures stand left-aligned below them.
  return "\r" + Centred("Quelvara") + "\r" + Centred(kVersion) + "\r" + Centred(kPurpose) + "\r" +
         "        Memory: " + memory + " kB free\r" + "        Disk:" + disk + " kB free";
}

std::unique_ptr<tui::Dialog> DisplayAboutBox(const SystemFigures& figures) {
  auto dialog = std::make_unique<tui::Dialog>(38, 12, "About");
  dialog->Add<tui::StaticText>(tui::Rect(1, 1, 37, 8), AboutText(figures.freeMemory(), figures.freeDisk()));
  dialog->Add<tui::Button>(tui::Rect(15, 9, 25, 11), "O~K~", tui::kCmOK, tui::kButtonDefault);
  return dialog;
}

void DoAbout(const SystemFigures& figures) {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return;
  std::unique_ptr<tui::Dialog> dialog = tui::Program::ValidView(DisplayAboutBox(figures));
  if (dialog) program->ExecView(*dialog);
}

}  // namespace qv
