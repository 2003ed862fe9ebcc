// The palette of the image: the standard grey ramp or a colour table file.
#include "images/display/color_table.h"
#include "images/display/display_palette.h"
#include "images/image_errors.h"
#include "images/image_ui.h"
#include "platform/base/counted_string.h"

namespace qv {

// Clearing TBLPath records that no colour table is in use, and the grey palette is shown at once.
void SetStdPalette(ImageType& image) {
  image.Palette = GreyPalette();
  image.TBLPath.clear();
  CurrentImageUi().ShowPalette(image.Palette);
}

bool LoadPalette(ImageType& image, const std::string& name) {
  ReadOnlyFile file(name);
  if (!file.IsOpen()) {
    ShowErrorOnDesktop("Cannot open " + name + ".");
    return false;
  }
  // ReadColorTable writes into image.Palette directly; its header says it touches the palette only
  // after both header lines were accepted, so the two failure cases return with the palette
  // unchanged.
  switch (ReadColorTable(file, image.Palette)) {
    case ColorTableCheck::NotColorTable:
      ShowErrorOnDesktop(name + " is no Color Table file.");
      return false;
    case ColorTableCheck::NotVGA:
      ShowErrorOnDesktop(name + " is no VGA-Color Table.");
      return false;
    case ColorTableCheck::Ok: break;
  }
  // The table's path is stored limited to kPathLength, and the new palette is shown.
  image.TBLPath = LimitLength(name, kPathLength);
  CurrentImageUi().ShowPalette(image.Palette);
  return true;
}

}  // namespace qv
