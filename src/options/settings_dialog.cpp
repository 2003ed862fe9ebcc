/*
 * Builds the "Settings" dialog, loads it from an InitDataType, and on OK writes every field back,
 * keeping the graphics mode and zoom whenever their clusters show no pressed item. ZoomItem and
 * ZoomOfItem translate between stored Zoom values and the three zoom items. DoSettings then,
 * whether OK or Cancel was chosen, switches the graphics mode from HiRes (unless NoSVGA), applies
 * a graphics-mode settings change and refreshes the status window.
 */
#include "options/settings_dialog.h"

#include <string>
#include <vector>

#include "core/shell_services.h"
#include "core/switches.h"
#include "graphics/graph_app.h"
#include "options/dialog_fields.h"
#include "options/settings_change.h"
#include "platform/textui/cluster.h"
#include "platform/textui/label.h"
#include "platform/textui/program.h"

namespace qv {

namespace {

constexpr int kLimitLength = 4;
// The 800x600 item is second in the mode cluster; noSVGA disables it.
constexpr int kSvga800Item = 1;
constexpr int kZoomItems = 3;

// A cluster with its label; returns the cluster.
template <typename ClusterType>
ClusterType* AddCluster(tui::Dialog& dialog, const tui::Rect& box, std::vector<std::string> items,
                        const tui::Rect& labelBox, const std::string& labelText) {
  // The label needs the cluster's address, so it is taken with get() before ownership moves into
  // the dialog.
  auto cluster = std::make_unique<ClusterType>(box, std::move(items));
  dialog.Add<tui::Label>(labelBox, labelText, cluster.get());
  return dialog.Insert(std::move(cluster));
}

}  // namespace

// Maps Zoom down to its item: 7 gives (7-3)/4 = 1, Medium; 9 also gives 1; 15 gives 3, not below
// kZoomItems, so -1; anything below 3 gives -1 and no item is pressed.
int ZoomItem(int zoom) {
  if (zoom < 3) return -1;
  const int item = (zoom - 3) / 4;
  return item < kZoomItems ? item : -1;
}

// The inverse on items only: 0, 1 and 2 give 3, 7 and 11, so a Zoom of 9 shown as Medium is stored
// as 7 after OK.
int ZoomOfItem(int item) { return 4 * item + 3; }

void Settings(InitDataType& init, bool noSVGA) {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return;
  tui::Dialog dialog(49, 18, "Settings");
  tui::InputLine* position =
      AddRealInput(dialog, tui::Rect(1, 4, 25, 5), "  ~A~strometry:" + std::string(7, ' ') + "\"",
                   tui::Rect(16, 4, 22, 5), kLimitLength, {init.maxPosErr, 4, 1, kResidualLimitRange});
  // The heading of the limits leads to their first field as well.
  dialog.Add<tui::Label>(tui::Rect(1, 2, 25, 3), " ~D~ata Reduction Limits:", position);
  tui::InputLine* photometry =
      AddRealInput(dialog, tui::Rect(1, 6, 25, 7), "  ~P~hotometry:       mag", tui::Rect(16, 6, 22, 7),
                   kLimitLength, {init.maxMagErr, 4, 1, kResidualLimitRange});
  tui::InputLine* deltaT = AddRealInput(dialog, tui::Rect(1, 8, 25, 9), " Delta ~T~:           sec",
                                        tui::Rect(16, 8, 22, 9), kLimitLength, {init.DeltaT, 4, 0, kDeltaTRange});
  auto* symbols = AddCluster<tui::RadioButtons>(dialog, tui::Rect(3, 11, 23, 13),
                                                {"~O~pen Circles", "~C~losed Circles"},
                                                tui::Rect(1, 10, 25, 11), " Star S~y~mbols:");
  // Item 1 is "Closed Circles", so fillCircles presses it.
  symbols->SetValue(init.fillCircles ? 1 : 0);
  auto* remeasure = AddCluster<tui::CheckBoxes>(dialog, tui::Rect(3, 15, 23, 16), {"w/o Background"},
                                                tui::Rect(3, 14, 23, 15), "~R~emeasure:");
  remeasure->SetChecked(0, init.ReWOBack);
  auto* mode = AddCluster<tui::RadioButtons>(dialog, tui::Rect(28, 3, 47, 6),
                                             {"~V~GA  640x350", "~S~VGA 800x600", "SVGA 1280x1024"},
                                             tui::Rect(26, 2, 46, 3), " ~G~raphics Mode:");
  // With noSVGA the 640x350 item is pressed whatever HiRes holds.
  if (noSVGA) {
    mode->SetItemEnabled(kSvga800Item, false);
    mode->SetValue(0);
  } else {
    // HiRes of 0 to 2 presses that item; a larger value presses none, value stays -1 and the
    // stored HiRes is kept on OK.
    mode->SetValue(init.HiRes <= 2 ? init.HiRes : -1);
  }
  auto* zoom = AddCluster<tui::RadioButtons>(dialog, tui::Rect(28, 8, 46, 11),
                                             {"~L~ow     (3x)", "~M~edium  (7x)", "~H~igh   (11x)"},
                                             tui::Rect(27, 7, 45, 8), "~Z~oom:");
  // A Zoom with no item gives -1 here, which the OK step below treats as "keep init.Zoom".
  zoom->SetValue(ZoomItem(init.Zoom));
  auto* sound = AddCluster<tui::CheckBoxes>(dialog, tui::Rect(28, 13, 46, 14), {"Sound On"},
                                            tui::Rect(27, 12, 45, 13), "S~o~und:");
  sound->SetChecked(0, init.Sound);
  AddOkCancel(dialog, tui::Rect(25, 15, 35, 17), tui::Rect(36, 15, 46, 17));
  if (program->ExecView(dialog) != tui::kCmOK) return;

  init.maxPosErr = RealValue(*position);
  init.maxMagErr = RealValue(*photometry);
  init.DeltaT = RealValue(*deltaT);
  init.fillCircles = symbols->value() == 1;
  init.ReWOBack = remeasure->Checked(0);
  // value() is -1 only while no item is pressed, so unknown modes and zooms survive OK unchanged.
  if (mode->value() >= 0) init.HiRes = static_cast<std::uint8_t>(mode->value());
  if (zoom->value() >= 0) init.Zoom = static_cast<std::uint8_t>(ZoomOfItem(zoom->value()));
  init.Sound = sound->Checked(0);
}

void DoSettings() {
  Settings(InitData, NoSVGA);
  // This runs after Cancel too, so the mode is re-set from HiRes and the settings change below is
  // always applied.
  if (!NoSVGA) ChangeGraphMode(GraphModeFor(InitData.HiRes, false));
  ApplySettingsChange(SettingsChange::kGraphicsMode);
  // An empty message refreshes the status window with a blank message line.
  Shell().Status("");
}

}  // namespace qv
