// Load Color Table, Standard Color Table and Negative.
#include "images/camera_images.h"
#include "core/shell_services.h"
#include "images/commands/image_commands.h"
#include "platform/host/files.h"
#include "platform/textui/file_dialog.h"
#include "images/display/display_palette.h"

namespace qv {

namespace {

// The history list of the colour table dialog.
constexpr int hlLoadPalette = 109;

}  // namespace

void LoadPaletteCommand() {
  if (!Image) return;
  DirectoryScope inImageDirectory(InitData.CCDPath);
  const std::string file = tui::AskFileName("*.TBL", "Load Color Table", tui::kFileOpenButton, hlLoadPalette);
  if (!file.empty() && LoadPalette(*Image, file)) Shell().Status("Color Table loaded.");
}

void StandardPaletteCommand() {
  if (!Image) return;
  SetStdPalette(*Image);
  Shell().Status("Standard Color Table loaded.");
}

void NegativeCommand() {
  if (!Image) return;
  Image->Negative = !Image->Negative;
  Shell().Status(Image->Negative ? "Negative Display active." : "Positive Display active.");
}

}  // namespace qv
