/*
 * Builds, without executing it, the read-only "Image Parameters" window. ImageParamText formats
 * the parameter lines and ImageParamWindowWidth sets the window width from them. Two static texts
 * show the lines, separated by carriage returns, and an OK button closes the window.
 */
#include "images/dialogs/image_param_display.h"

#include <string>

#include "images/params/image_param_text.h"
#include "platform/textui/button.h"
#include "platform/textui/static_text.h"

namespace qv {

std::unique_ptr<tui::Dialog> DisplayImageParam(const ImageType& Image) {
  const ImageParamLines lines = ImageParamText(Image.Param);
  const int width = ImageParamWindowWidth(lines);
  // The static texts break lines at "\r"; a doubled "\r" leaves an empty line between two entries.
  const std::string cr = "\r";
  auto dialog = std::make_unique<tui::Dialog>(tui::Rect(0, 0, width, 19), "Image Parameters");
  // The leading "\r" and the gaps put date, exposure and focal length on rows 1..6 of the window,
  // so the second text starts at row 7.
  dialog->Add<tui::StaticText>(tui::Rect(1, 1, width - 1, 14),
                               cr + lines.date + cr + cr + lines.exposure + cr + cr + lines.focalLength + cr);
  dialog->Add<tui::StaticText>(tui::Rect(1, 7, width - 1, 15), cr + lines.imageSize + cr + cr + lines.fieldSize + cr +
                                                                   cr + lines.pixelSize + cr + cr + lines.observer);
  // The OK button sits at fixed columns 18..28, whatever the window width.
  dialog->Add<tui::Button>(tui::Rect(18, 16, 28, 18), "O~K~", tui::kCmOK, tui::kButtonDefault);
  return dialog;
}

}  // namespace qv
