// Load Image.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/last_state.h"
#include "core/road_state.h"
#include "core/settings.h"
#include "core/shell_services.h"
#include "images/camera_images.h"
#include "images/display/frame_loading.h"
#include "images/commands/image_commands.h"
#include "images/commands/image_directory.h"
#include "images/dialogs/image_param_dialog.h"
#include "images/params/time_zone_correction.h"
#include "images/readers/header_dates.h"
#include "platform/host/files.h"
#include "platform/textui/file_dialog.h"

namespace qv {

namespace {

// SBIG and HiSys files carry their own display background and range.
bool FileCarriesItsScaling(CCDTypes type) { return type == SBIGCCD || type == HISYSCCD; }

bool Contains(const std::vector<FrameWarning>& warnings, FrameWarning::Kind kind) {
  return std::any_of(warnings.begin(), warnings.end(),
                     [kind](const FrameWarning& warning) { return warning.kind == kind; });
}

// A number of the load message in four significant digits.
std::string Short(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", x);
  return text;
}

// 32-bit integers are cut at 65535; floating-point and 64-bit values spread over 0..65535,
// with the map that turns them back into the file's values.
std::string LoadedText(const std::vector<FrameWarning>& warnings, const ParamType& param) {
  const bool truncated = Contains(warnings, FrameWarning::ValuesTruncated);
  const bool rescaled = Contains(warnings, FrameWarning::ValuesRescaled);
  const std::string shift = param.ValueOffset < 0 ? " + " + Short(-param.ValueOffset)
                                                  : " - " + Short(param.ValueOffset);
  const std::string map = " (pixel = (value" + shift + ") x " + Short(param.ValueFactor) + ")";
  return std::string("Image loaded") + (truncated ? " and truncated at 16 Bit" : "") +
         (rescaled ? " and rescaled to 16 Bit" + map : "") + ".";
}

}  // namespace

void LoadImageCommand() {
  DirectoryScope inImageDirectory(InitData.CCDPath);
  const std::string file = tui::AskFileName(InitData.CCDExt, "Load Image", tui::kFileOpenButton, hlImageFiles);
  if (file.empty() || !Image) return;
  // The plate constants of the last measurement belong to the frame that goes now.
  Road.imageMeasured = false;
  Road.stackOnObjectLoaded = false;
  Road.stackLoaded = false;
  Shell().Status("Loading Image...");
  const std::vector<FrameWarning> warnings =
      FileCarriesItsScaling(InitData.CCD) ? Load(*Image, file)
                                          : LoadAndScale(*Image, file, LastState.Lo, LastState.Hi);
  if (!Image->Valid) {
    Shell().Status("No Image loaded.");
    return;
  }
  CorrectImageTime(*Image, InitData.TimeZone);
  Shell().Status(LoadedText(warnings, Image->Param));
  if (Image->Param.Observer.empty()) Image->Param.Observer = GetObserver(InitData.Name);
  EditImageParam(InitData.TimeZone, Image->Param, Elem);
}

}  // namespace qv
