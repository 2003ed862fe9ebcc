/*
 * Builds the menu bar and the status line as plain item lists, and each call returns a new vector.
 * The menu entries carry the commands that Menue::HandleEvent dispatches and the keys the
 * framework matches. Menue searches the same list to find the command behind the key of a greyed
 * item. The status line changes its third item according to whether an image is loaded.
 */
#include "app/shell/menus.h"

#include "app/shell/commands.h"
#include "platform/screen/keys.h"

namespace qv {

using tui::MenuItem;

// Menue calls this once for the bar and again for each key it checks against a greyed command, so
// both see the same shortcuts as long as the list stays free of state.
std::vector<MenuItem> MenuBarItems() {
  // The defaults give a plain command no key text and no key, so most entries need only a label
  // and a command.
  const auto item = [](const char* text, Command command, const char* keyText = "",
                       std::optional<KeyEvent> key = {}) {
    return MenuItem::Command(text, command, keyText, key);
  };
  // One separator value is copied wherever a submenu shows a dividing line.
  const MenuItem line = MenuItem::Separator();
  // Each key text is only the label shown; the KeyEvent beside it is what a key press is matched
  // against, so the two have to change together. Save and Print Text-File carry the file window's
  // commands, which a focused file window takes before the application sees them. Change
  // Directory, Exit and the Windows entries carry framework commands rather than the program's
  // numbers.
  return {
      MenuItem::Submenu("~F~ile", {item("~L~oad Image...", cmLoadImage, "Alt+L", AltLetterKey('L')),
                                   line,
                                   item("~V~iew Text-File...", cmFileView, "Shift+F3",
                                        FunctionKey(3, kShiftLeft)),
                                   item("~S~ave Text-File...", cmSaveFile, "Shift+F2",
                                        FunctionKey(2, kShiftLeft)),
                                   item("~P~rint Text-File", cmPrintFile),
                                   item("P~r~inter Setup...", cmPrinterSetup),
                                   line,
                                   item("~C~hange Directory...", tui::kCmChangeDir),
                                   item("~D~elete File...", cmDeleteFile),
                                   item("D~O~S Shell", cmDOSShell),
                                   line,
                                   item("E~x~it", tui::kCmQuit, "Alt+X", AltLetterKey('X'))}),
      MenuItem::Submenu("~D~isplay", {item("Draw ~C~hart...", cmDrawChart),
                                      line,
                                      item("~I~mage...", cmDisplayImage, "Alt+I", AltLetterKey('I')),
                                      item("~P~arameters...", cmDisplayParam),
                                      line,
                                      item("~N~egative", cmNegative),
                                      item("~S~et Standard Color Table", cmSetStdPalette),
                                      item("~L~oad User Color Table...", cmLoadPalette)}),
      MenuItem::Submenu("~M~easure",
                        {item("~S~elect Reference Stars...", cmSelectStars, "Alt+S", AltLetterKey('S')),
                         item("Re~c~all Reference Stars", cmRecallStars, "Alt+C", AltLetterKey('C')),
                         item("~M~atch Reference Stars", cmMatchStars, "F7", FunctionKey(7)),
                         line,
                         item("Measure Posi~t~ion...", cmMeasurePos, "Alt+T", AltLetterKey('T')),
                         item("Measure ~P~osition & Mag...", cmMeasurePosMag, "Alt+P", AltLetterKey('P')),
                         item("Measure with ~A~ll Stars...", cmMeasureAllStars, "Alt+G", AltLetterKey('G')),
                         item("Measure Seri~e~s...", cmMeasureSeries),
                         item("Stack on ~O~bject...", cmStackOnObject),
                         item("Stac~k~ on Stars...", cmStackOnStars),
                         line,
                         item("~R~emeasure Object...", cmRemeasure, "Alt+R", AltLetterKey('R')),
                         line,
                         item("~I~nformation...", cmDisplayInfo)}),
      MenuItem::Submenu("~U~tility", {item("Background & ~R~ange...", cmSetBkAndRange),
                                      item("Sca~l~e...", cmScale),
                                      item("~S~mooth", cmSmooth),
                                      item("~M~edian Filter", cmMedian),
                                      line,
                                      item("~B~link Images...", cmBlinkImages, "Alt+B", AltLetterKey('B')),
                                      line,
                                      item("~E~dit Parameters...", cmEditParam)}),
      MenuItem::Submenu(
          "~E~phem",
          {item("~L~oad Elements...", cmLoadElem, "F3", FunctionKey(3)),
           item("Elements from ~O~rbit Store...", cmStoreElem),
           item("~S~ave Elements...", cmSaveElem, "F2", FunctionKey(2)),
           item("D~i~scard Elements...", cmDiscardElem),
           line,
           MenuItem::Submenu("~C~alculate Ephemeris...",
                             {item("~E~vening Twilight...", cmCalcEvening),
                              item("~S~elected Time...", cmCalcTime),
                              item("~M~orning Twilight...", cmCalcMorning)}),
           item("~S~can Elements", cmScanElems, "F4", FunctionKey(4)),
           item("~S~can Oppositions", cmScanOpp, "F5", FunctionKey(5)),
           item("~K~nown Objects in Field...", cmKnownObjects),
           line,
           item("~D~isplay Elements...", cmDisplayElem),
           MenuItem::Submenu("~E~dit Elements...",
                             {item("Edit ~C~omet Elements...", cmEditCometElem),
                              item("Edit ~P~lanet Elements...", cmEditPlanetElem)})}),
      MenuItem::Submenu("~O~ptions", {item("~D~irectories...", cmSetPath),
                                      item("~O~bservatory...", cmSetObs),
                                      item("~C~CD...", cmSetCCD),
                                      item("Star Ca~t~alogue...", cmSetCatalog),
                                      item("~S~ettings...", cmSettings),
                                      item("~U~ser...", cmSetUser),
                                      item("C~a~libration...", cmCalibration)}),
      // Zoom shares F5 with Scan Oppositions, which comes first and so takes the key.
      MenuItem::Submenu("~W~indows", {item("~R~esize/move", tui::kCmResize, "Ctrl+F5", FunctionKey(5, kCtrl)),
                                      item("~Z~oom", tui::kCmZoom, "F5", FunctionKey(5)),
                                      item("~N~ext", tui::kCmNext, "F6", FunctionKey(6)),
                                      item("~C~lose", tui::kCmClose, "Alt+F3", FunctionKey(3, kAlt)),
                                      item("~T~ile", tui::kCmTile),
                                      item("C~a~scade", tui::kCmCascade)}),
      MenuItem::Submenu("~H~elp", {item("View ~H~elp File...", cmHelp, "F1", FunctionKey(1)),
                                   item("~A~bout Quelvara...", cmAbout)}),
  };
}

// The first item has no label and only binds F10 to the menu command.
std::vector<tui::StatusItem> StatusLineItems(bool imageLoaded) {
  // Menue passes state.imageLoaded after every command, so loading an image replaces "F3 Load
  // Elem" with "F7 Match Stars" in the third place.
  const tui::StatusItem third = imageLoaded ? tui::StatusItem{"~F7~ Match Stars", FunctionKey(7), cmMatchStars}
                                            : tui::StatusItem{"~F3~ Load Elem", FunctionKey(3), cmLoadElem};
  // Each key here is the same one the menu bar gives the same command: Alt+L, F7, F3, Alt+S, Alt+P
  // and Alt+X.
  return {{"", FunctionKey(10), tui::kCmMenu},
          {"~Alt+L~ Load Image", AltLetterKey('L'), cmLoadImage},
          third,
          {"~Alt+S~ Select Stars", AltLetterKey('S'), cmSelectStars},
          {"~Alt+P~ Pos+Mag", AltLetterKey('P'), cmMeasurePosMag},
          {"~Alt+X~ Exit", AltLetterKey('X'), tui::kCmQuit}};
}

}  // namespace qv
