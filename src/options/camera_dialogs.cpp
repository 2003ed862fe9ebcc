/*
 * Holds the image file type dialog and the camera settings dialog. LayoutFor chooses the size and
 * rows for each camera type, and CameraSettings builds only the fields that layout has, writing
 * them to InitData on OK. DoSetCCD runs the type dialog and the camera dialog in turn until both
 * are confirmed or the type dialog is cancelled. It then compares the type and optics with their
 * earlier values to choose the settings change to apply. BandItem and BandLetter map the stored
 * band letter to the radio item and back.
 */
#include "options/camera_dialogs.h"

#include <string>
#include <vector>

#include "core/shell_services.h"
#include "options/dialog_fields.h"
#include "options/settings_change.h"
#include "platform/textui/cluster.h"
#include "platform/textui/label.h"
#include "platform/textui/program.h"

namespace qv {

namespace {

// The item order of the band radio buttons; item 2 (R) is the fallback.
constexpr char kBands[] = {'B', 'V', 'R', 'I'};
constexpr int kRedItem = 2;

// Where the controls of the camera dialog go for one camera type.
struct CameraLayout {
  int width;
  int height;
  bool pixelSizes;   // rows 2 and 4
  int focalRow;      // 0: no focal length
  int displayRow;    // 0: no image display check box
  int bandRow;
  int bandColumn;
  int bandLabelColumn;
};

// ST-4 and SBIG have bands only, at row 3; HiSys and Cookbook add focal length at row 2 with bands
// at 5; FITS has everything (focal 6, display 9, bands 12); TIFF and any other value fall through
// to pixel sizes, focal 6 and bands 9.
CameraLayout LayoutFor(CCDTypes type) {
  switch (type) {
    case ST4CCD:
    case SBIGCCD:
      return {26, 11, false, 0, 0, 3, 4, 3};
    case HISYSCCD:
    case CBCCD:
      return {32, 13, false, 2, 0, 5, 7, 2};
    case FITSCCD:
      return {32, 20, true, 6, 9, 12, 7, 2};
    case TIFFCCD:
      break;
  }
  return {32, 17, true, 6, 0, 9, 7, 2};
}

// What the reader of a camera type takes from the settings, besides the type itself.
struct CameraOptics {
  float pixelWide;
  float pixelHigh;
  float focalLength;
  bool upsideDown;
  bool operator==(const CameraOptics&) const = default;
};

CameraOptics OpticsOf(const InitDataType& settings) {
  return {settings.PixelWide, settings.PixelHigh, settings.FocLen, settings.UpsideDown};
}

}  // namespace

// Exact match only: 'V' gives 1, while 'v' or 'U' give 2 (R).
int BandItem(char band) {
  for (int i = 0; i < 4; ++i) {
    if (kBands[i] == band) return i;
  }
  return kRedItem;
}

// An item outside 0 to 3 reads as R.
char BandLetter(int item) { return item >= 0 && item < 4 ? kBands[item] : kBands[kRedItem]; }

tui::Command CameraSettings(CCDTypes T) {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return tui::kCmCancel;
  const CameraLayout layout = LayoutFor(T);
  tui::Dialog dialog(layout.width, layout.height, "Camera Settings");

  tui::InputLine* pixelWide = nullptr;
  tui::InputLine* pixelHigh = nullptr;
  // Both pixel fields are made together, so pixelHigh is set whenever pixelWide is (read together
  // below).
  if (layout.pixelSizes) {
    pixelWide = AddRealInput(dialog, tui::Rect(2, 2, 29, 3), "Pixel ~W~ide:             \xE6m",
                             tui::Rect(20, 2, 26, 3), 4, {InitData.PixelWide, 4, 1, kPixelSizeRange});
    pixelHigh = AddRealInput(dialog, tui::Rect(2, 4, 29, 5), "Pixel ~H~igh:             \xE6m",
                             tui::Rect(20, 4, 26, 5), 4, {InitData.PixelHigh, 4, 1, kPixelSizeRange});
  }
  tui::InputLine* focalLength = nullptr;
  if (layout.focalRow != 0) {
    const int r = layout.focalRow;
    focalLength = AddRealInput(dialog, tui::Rect(2, r, 29, r + 1), "~F~ocal Length:           mm",
                               tui::Rect(17, r, 26, r + 1), 7, {InitData.FocLen, 7, 1, kFocalLengthRange});
  }
  tui::CheckBoxes* display = nullptr;
  if (layout.displayRow != 0) {
    const int u = layout.displayRow;
    // The box is made before it is added so the label can point at it; Insert hands it to the
    // dialog and the raw pointer stays for reading after execution.
    auto box = std::make_unique<tui::CheckBoxes>(tui::Rect(7, u, 24, u + 1),
                                                 std::vector<std::string>{"~U~pside Down"});
    box->SetChecked(0, InitData.UpsideDown);
    dialog.Add<tui::Label>(tui::Rect(2, u - 1, 24, u), "Image ~D~isplay:", box.get());
    display = dialog.Insert(std::move(box));
  }
  const int b = layout.bandRow;
  const int x = layout.bandColumn;
  auto bandButtons = std::make_unique<tui::RadioButtons>(
      tui::Rect(x, b, x + 17, b + 4),
      std::vector<std::string>{"~B~ Blue", "~V~ Visual", "~R~ Red", "~I~ Infrared"});
  bandButtons->SetValue(BandItem(InitData.MagBand));
  dialog.Add<tui::Label>(tui::Rect(layout.bandLabelColumn, b - 1, layout.bandLabelColumn + 16, b),
                         "~M~agnitude Band:", bandButtons.get());
  tui::RadioButtons* band = dialog.Insert(std::move(bandButtons));
  // OK and Cancel stand one row below the four band buttons, starting just left of the band
  // column.
  AddOkCancel(dialog, tui::Rect(x - 2, b + 5, x + 8, b + 7), tui::Rect(x + 9, b + 5, x + 19, b + 7));

  const tui::Command result = program->ExecView(dialog);
  // Nothing reaches InitData unless the dialog closes with OK.
  if (result != tui::kCmOK) return result;
  // RealValue gives 0 for text that does not parse.
  if (focalLength != nullptr) InitData.FocLen = RealValue(*focalLength);
  if (pixelWide != nullptr) {
    InitData.PixelWide = RealValue(*pixelWide);
    InitData.PixelHigh = RealValue(*pixelHigh);
  }
  if (display != nullptr) InitData.UpsideDown = display->Checked(0);
  // Every layout has the band buttons, so the band is always written on OK.
  InitData.MagBand = BandLetter(band->value());
  return result;
}

void DoSetCCD() {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return;
  tui::Dialog dialog(26, 12, " Image File Type");
  tui::RadioButtons* type = dialog.Add<tui::RadioButtons>(
      tui::Rect(6, 2, 20, 8),
      std::vector<std::string>{"ST-~4~", "~S~BIG", "~H~iSys", "~C~ookbook", "~F~ITS ", "~T~IFF "});
  AddOkCancel(dialog, tui::Rect(2, 9, 12, 11), tui::Rect(13, 9, 23, 11));

  const CCDTypes typeBefore = InitData.CCD;
  const CameraOptics opticsBefore = OpticsOf(InitData);
  // The type chosen becomes the settings' only when its camera settings are confirmed too:
  // Cancel in either dialog keeps the type there was.
  CCDTypes chosen = InitData.CCD;
  tui::Command typeResult = tui::kCmCancel;
  for (;;) {
    // Each pass shows the last type chosen, so returning after a cancelled camera dialog keeps
    // that choice.
    type->SetValue(chosen);
    typeResult = program->ExecView(dialog);
    if (typeResult != tui::kCmOK) break;
    // A value outside the enum's range keeps the previous choice.
    if (type->value() >= ST4CCD && type->value() <= TIFFCCD) chosen = static_cast<CCDTypes>(type->value());
    // A cancelled camera dialog loops back to the type dialog.
    if (CameraSettings(chosen) == tui::kCmOK) break;
  }
  // Cancel in the type dialog returns with InitData.CCD as it was.
  if (typeResult != tui::kCmOK) return;
  InitData.CCD = chosen;

  // Confirming what was there keeps the frame, its reference stars and the file mask.
  if (InitData.CCD != typeBefore) {
    ApplySettingsChange(SettingsChange::kCameraType);
    Shell().Status("Camera type changed.");
  } else if (OpticsOf(InitData) != opticsBefore) {
    ApplySettingsChange(SettingsChange::kCameraOptics);
    Shell().Status("Camera settings changed.");
  }
}

}  // namespace qv
