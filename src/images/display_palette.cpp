// The palette of the image: the standard grey ramp or a colour table file.
#include "images/color_table.h"
#include "images/image.h"
#include "images/image_errors.h"
#include "platform/base/counted_string.h"

namespace qv {

// Each entry i gets grey level 4 i on all three channels, so entry 3 is 12.
void ImageType::SetStdPalette() {
  for (std::size_t i = 0; i < Palette.size(); ++i) {
    const auto level = static_cast<std::uint8_t>(4 * i);
    Palette[i] = {level, level, level};
  }
  // An empty TBLPath means no colour table file is in use.
  TBLPath.clear();
}

// Reports each failure in an error box and returns false.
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
  // The name is recorded only after a successful read, cut to kPathLength.
  TBLPath = LimitLength(name, kPathLength);
  return true;
}

}  // namespace qv
