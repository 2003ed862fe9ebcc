// The palette of the image: the standard grey ramp or a colour table file.
#include "images/display/color_table.h"
#include "images/image.h"
#include "images/image_errors.h"
#include "images/image_ui.h"
#include "platform/base/counted_string.h"

namespace qv {

void ImageType::SetStdPalette() {
  Palette = GreyPalette();
  TBLPath.clear();
  CurrentImageUi().ShowPalette(Palette);
}

bool ImageType::LoadPalette(const std::string& name) {
  ReadOnlyFile file(name);
  if (!file.IsOpen()) {
    ShowErrorOnDesktop("Cannot open " + name + ".");
    return false;
  }
  switch (ReadColorTable(file, Palette)) {
    case ColorTableCheck::NotColorTable:
      ShowErrorOnDesktop(name + " is no Color Table file.");
      return false;
    case ColorTableCheck::NotVGA:
      ShowErrorOnDesktop(name + " is no VGA-Color Table.");
      return false;
    case ColorTableCheck::Ok: break;
  }
  TBLPath = LimitLength(name, kPathLength);
  CurrentImageUi().ShowPalette(Palette);
  return true;
}

}  // namespace qv
