/*
 * Runs the stacking commands. AskStack gathers the frames, object, combination and kappa in a
 * dialog that remembers its last answers. StackCommand, or StackAlongSeries for a series, fills a
 * StackInput, and MakeAndShowStack stacks it under a progress window, makes the result the loaded
 * image and hands over to ShowStack. ShowStack opens a StackWindow whose buttons end its modal run
 * with their command, acts on that command, and opens a new window until Close. A StackSession
 * carries the stack, object and nearest-orbit lookup through those rounds, so measures on the
 * stack reach the same result dialog and report writing as single frames.
 */
#include "measurement/stack_command.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/progress_window.h"
#include "core/report_settings.h"
#include "core/road_state.h"
#include "core/settings.h"
#include "core/shell_services.h"
#include "core/switches.h"
#include "core/text_utils.h"
#include "images/camera_images.h"
#include "images/commands/image_commands.h"
#include "images/commands/image_directory.h"
#include "night/frame_patterns.h"
#include "night/frame_stack.h"
#include "night/stack_file.h"
#include "night/stack_measurement.h"
#include "night/frame_patterns.h"
#include "measurement/calibration_choice.h"
#include "measurement/measurement_dialogs.h"
#include "measurement/missing_catalogue_files_told.h"
#include "measurement/report_writing.h"
#include "observation/observation_naming.h"
#include "observation/observation_reduction.h"
#include "observation/observation_setup.h"
#include "measurement/series_object_input.h"
#include "night/stack_report.h"
#include "platform/host/files.h"
#include "platform/host/paths.h"
#include "platform/textui/button.h"
#include "platform/textui/cluster.h"
#include "platform/textui/dialog.h"
#include "platform/textui/file_dialog.h"
#include "platform/textui/labelled_input.h"
#include "platform/textui/list_box.h"
#include "platform/textui/message_box.h"
#include "platform/textui/program.h"
#include "platform/textui/scroll_bar.h"
#include "platform/textui/static_text.h"

namespace qv {

namespace {

// The buttons of the Stack window; they end the window for the command to act, and the
// window opens again.
constexpr tui::Command cmStackMeasure = 159;
constexpr tui::Command cmStackPredicted = 160;
constexpr tui::Command cmStackSave = 161;
constexpr tui::Command cmStackDisplay = 162;

constexpr int kPatternLength = 64;
constexpr int kKappaLength = 5;
// The kappa range is kept twice: by the input line's validator and by the clamp in
// TakeCombination.
constexpr float kLeastKappa = 1.0F, kMostKappa = 10.0F;
constexpr int kDialogWidth = 60;
constexpr int kWindowWidth = 80;
constexpr int kListRows = 12;

// The dialog's answers as text and indices. `combination` is the radio button's index (0 clipped
// mean, 1 median), and `source` starts at -1 and is passed through AvailableSource before each
// showing.
struct StackRequest {
  std::string pattern;
  int source = -1;
  std::string designation;
  int combination = 0;  // StackCombination
  std::string kappa = "3.0";
};

// What the observer asks for (the frames and the object only where they are not given);
// nothing when cancelled. The choices are kept for next time.
std::optional<StackRequest> AskStack(const std::string& title, bool askFrames, bool askObject) {
  // Static, so the answers survive between commands. It is written only after OK, so a cancel
  // keeps the previous answers.
  static StackRequest last;
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return std::nullopt;
  // An empty pattern defaults to the camera-file extension of the settings.
  if (last.pattern.empty()) last.pattern = InitData.CCDExt;
  last.source = AvailableSource(last.source);

  // The frames line takes 2 rows and the object fields 7. With both asked, the combination sits on
  // row 11, the buttons on 14, and the dialog is 17 rows high; with neither, the rows are 2, 5 and
  // 8.
  const int combinationRow = 2 + (askFrames ? 2 : 0) + (askObject ? 7 : 0);
  const int buttonRow = combinationRow + 3;
  tui::Dialog dialog(kDialogWidth, buttonRow + 3, title);
  tui::InputLine* pattern = nullptr;
  if (askFrames) {
    pattern = tui::AddLabelledInput(dialog, tui::Rect(2, 2, 12, 3), "~F~rames:", tui::Rect(12, 2, 57, 3),
                                    kPatternLength, nullptr, last.pattern);
  }
  ObjectFields object;
  // The object fields start below the frames line when it is shown.
  if (askObject) object = AddObjectFields(dialog, askFrames ? 4 : 2, 57, last.source, last.designation);
  auto* combination = dialog.Add<tui::RadioButtons>(tui::Rect(3, combinationRow, 36, combinationRow + 2),
                                                    std::vector<std::string>{"Clipped ~m~ean", "Media~n~"});
  combination->SetValue(last.combination);
  tui::InputLine* kappa = tui::AddLabelledInput(
      dialog, tui::Rect(38, combinationRow, 46, combinationRow + 1), "Kapp~a~:",
      tui::Rect(46, combinationRow, 53, combinationRow + 1), kKappaLength,
      tui::RealRangeValidator(kLeastKappa, kMostKappa), last.kappa);
  dialog.Add<tui::Button>(tui::Rect(16, buttonRow, 28, buttonRow + 2), "O~K~", tui::kCmOK, tui::kButtonDefault);
  dialog.Add<tui::Button>(tui::Rect(30, buttonRow, 42, buttonRow + 2), "Cancel", tui::kCmCancel);
  if (pattern != nullptr) pattern->Select();
  if (program->ExecView(dialog) != tui::kCmOK) return std::nullopt;
  if (pattern != nullptr) last.pattern = Trim(pattern->data());
  if (askObject) {
    last.source = object.source->value();
    last.designation = Trim(object.designation->data());
  }
  last.combination = combination->value();
  last.kappa = Trim(kappa->data());
  return last;
}

void TakeCombination(const StackRequest& request, StackInput& input) {
  input.combination = request.combination == 1 ? StackCombination::kMedian : StackCombination::kClippedMean;
  // atof gives 0 for unreadable text, which the clamp raises to 1; "15" becomes 10.
  input.clipSigma = std::clamp(std::atof(request.kappa.c_str()), double{kLeastKappa}, double{kMostKappa});
}

FrameStack StackWithProgress(const StackInput& input) {
  return TellingMissingCatalogueFiles([&] {
    // The desktop shell is taken before FrameThreadsShell replaces it for the stack's duration, so
    // the progress callback still asks the desktop about Esc.
    ShellServices& desktop = Shell();
    ProgressWindow window;
    FrameThreadsShell shell(desktop);
    const ScopedShellServices duringStack(shell);
    const std::size_t count = input.frames.size();
    return StackFrames(input, [&](double share) {
      // The frame count shown is rounded and never above the total: a share of 0.49 of 10 frames
      // shows 5.
      const std::size_t done = std::min(count, static_cast<std::size_t>(share * count + 0.5));
      window.UpDate(static_cast<float>(share),
                    "Frame " + std::to_string(done) + " of " + std::to_string(count) + " stacked");
      // Returning false once Esc is pressed asks StackFrames to stop; the result's `stopped` is
      // then tested in MakeAndShowStack.
      return !desktop.EscPressed();
    });
  });
}

// The stack's display copy as the loaded image, so that Display, Blink and the measuring
// screen show it; the colour table stays. False after the out-of-memory box.
bool LoadStackAsImage(const FrameStack& stack) {
  // Without a loaded-image object there is nothing to replace, and no message is shown.
  if (!Image) return false;
  const ImageType& from = stack.image;
  PixelRows rows;
  if (!AllocatePixelRows(rows, from.cols(), from.rows())) {
    Shell().OutOfMemory();
    return false;
  }
  // Rows count from 1, and a null source row leaves the allocated row as it is.
  for (int y = 1; y <= from.rows(); ++y) {
    const Word* row = from.Row(y);
    if (row != nullptr) std::copy(row, row + from.cols(), RowOf(rows, y));
  }
  // The measuring road now sees an unmeasured stack, and whether it was aligned on the object.
  Road.imageMeasured = false;
  Road.stackOnObjectLoaded = stack.alignment == StackAlignment::kOnObject;
  Road.stackLoaded = true;
  // The old image is replaced only after the allocation succeeded, so an out-of-memory failure
  // leaves it loaded.
  Image->PImage = std::move(rows);
  Image->Param = from.Param;
  Image->Facts = from.Facts;
  Image->Binning = from.Binning;
  Image->Negative = false;
  Image->Path = from.Path;
  Image->Valid = true;
  return true;
}

// The stack and what its measure is named and reported with.
struct StackSession {
  // `object` names the measure only for a stack aligned on the object.
  FrameStack stack;
  SeriesObject object;
  NearestKnownOrbit nearest;
};

// The Stack window: the frames, the lines about the stack and the buttons, which end it
// with their command.
class StackWindow : public tui::Dialog {
 public:
  // The title counts the frames used against all frames given.
  explicit StackWindow(const FrameStack& stack)
      : tui::Dialog(kWindowWidth, kListRows + 9, "Stack: " + std::to_string(stack.framesUsed) + " of " +
                                                     std::to_string(stack.frames.size()) + " frames") {
    auto* bar = Add<tui::ScrollBar>(tui::Rect(kWindowWidth - 3, 1, kWindowWidth - 2, 1 + kListRows));
    tui::StringCollection rows;
    for (int i = 0; i < static_cast<int>(stack.frames.size()); ++i)
      rows.Insert(StackFrameRow(stack.frames[i], i == stack.referenceIndex));
    auto* list = Add<tui::ListBox>(tui::Rect(1, 1, kWindowWidth - 3, 1 + kListRows), bar, std::move(rows));
    // The focused frame's reason or note in full, which its row may cut.
    auto* detail = Add<tui::StaticText>(tui::Rect(1, 1 + kListRows, kWindowWidth - 1, 2 + kListRows), "");
    // The handler holds a reference to `stack`, so the stack must outlive the window, as the
    // session's stack does in ShowStack.
    list->OnFocusChange([&stack, detail](int item) {
      if (item >= 0 && item < static_cast<int>(stack.frames.size())) detail->SetText(StackFrameDetail(stack.frames[item]));
    });
    if (!stack.frames.empty()) detail->SetText(StackFrameDetail(stack.frames.front()));
    const std::vector<std::string> lines = StackSummaryLines(stack);
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
      Add<tui::StaticText>(tui::Rect(1, 2 + kListRows + i, kWindowWidth - 1, 3 + kListRows + i), lines[i]);
    // Predicted is offered only when the stack knows the object's place. A button left out still
    // advances `x`, so the others keep their places.
    const struct {
      const char* title;
      tui::Command command;
      bool enabled;
    } buttons[] = {{"~M~easure", cmStackMeasure, true},
                   {"Pr~e~dicted", cmStackPredicted, stack.objectPlaceKnown},
                   {"~D~isplay", cmStackDisplay, true},
                   {"Sa~v~e FITS", cmStackSave, true},
                   {"Close", tui::kCmCancel, true}};
    int x = 2;
    for (const auto& button : buttons) {
      if (button.enabled) Add<tui::Button>(tui::Rect(x, kListRows + 5, x + 14, kListRows + 7), button.title, button.command);
      x += 15;
    }
    list->Select();
  }

  bool HandleEvent(const tui::UiEvent& event) override {
    // The four stack buttons end the modal run with their own command; everything else, Close
    // included, goes to the dialog's usual handling.
    if (event.kind == tui::EventKind::kCommand && modal()) {
      switch (event.command) {
        case cmStackMeasure:
        case cmStackPredicted:
        case cmStackSave:
        case cmStackDisplay:
          EndModal(event.command);
          return true;
        default: break;
      }
    }
    return tui::Dialog::HandleEvent(event);
  }
};

// The object measured on the stack at (x, y): the result table and, on Accept, the report
// files, named as the measuring road names its object.
void MeasureStackAt(StackSession& session, double x, double y) {
  const FrameStack& stack = session.stack;
  const StackMeasurement measured = MeasureOnStack(stack, x, y, InitData);
  if (!measured.failure.empty()) {
    MeasurementError(measured.failure);
    return;
  }
  // The magnitude is set up only when the stack measure gave one (non-zero).
  ObservationSetup setup = SetupForImage(*Image, measured.mag != 0.0F);
  // A stack on the object is of the object the observer gave; one on the stars of whatever
  // is measured on it, as on a single frame.
  if (stack.alignment == StackAlignment::kOnObject) {
    setup.elements = session.object.HasElements() ? &session.object.elements : nullptr;
    setup.designation = session.object.designation;
    setup.temporaryDesignation = session.object.temporaryDesignation;
  }
  // The observation takes the stack's date rather than the loaded image's, and is flagged as
  // stacked.
  setup.param.Date = stack.date;
  setup.stacked = true;
  // Without an image file, the reference frame's path names the observation.
  if (setup.imageFile.empty() && stack.referenceIndex >= 0) setup.imageFile = stack.frames[stack.referenceIndex].path;
  OrbitType knownElements;
  TakeKnownObjectAt(measured.ra_hours, measured.de_deg, setup, session.nearest, knownElements);
  // Declining the result dialog writes nothing.
  if (!ResultDialog(ResultTitle(stack.date), StackResultTable(stack, measured, setup))) return;
  WriteObservation(setup, [&](const ObservationSetup& named, const ReportDay& day) {
    // The table is built again from the named setup that WriteObservation passes in, so the files
    // carry the final designation.
    return StackObservationFiles(stack, measured, named, StackResultTable(stack, measured, named), day);
  });
}

// Save FITS: a file name in the image directory, asked as the other commands ask; the
// loaded image then names the file.
void SaveStack(FrameStack& stack) {
  DirectoryScope inImageDirectory(InitData.CCDPath);
  const std::string file = tui::AskFileName("*.FIT", "Save Stack as FITS", tui::kFileOKButton, hlImageFiles);
  if (file.empty()) return;
  if (FileExists(file) && tui::MessageBox("File already exists. Overwrite?",
                                          tui::kMessageConfirmation | tui::kButtonsYesNo) != tui::kCmYes) {
    return;
  }
  std::string error;
  if (!SaveStackFits(stack, file, error)) {
    MeasurementError("Cannot write " + FileNameOf(file) + ":\r" + error);
    return;
  }
  // Both paths change only after the file was written, so a failed save leaves the old name.
  stack.image.Path = file;
  if (Image) Image->Path = file;
  Shell().Status("Stack saved as " + FileNameOf(file) + ".");
}

void ShowStack(StackSession& session) {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return;
  for (;;) {
    // A new window each round, built from the session's current stack.
    StackWindow window(session.stack);
    switch (program->ExecView(window)) {
      case cmStackMeasure: {
        // The click is optional; the status line is cleared whether or not a place was given.
        const auto place = ClickOnLoadedImage("Click the object on the stack and press Enter.");
        Shell().Status("");
        if (place) MeasureStackAt(session, place->first, place->second);
        break;
      }
      case cmStackPredicted: MeasureStackAt(session, session.stack.objectX, session.stack.objectY); break;
      case cmStackSave: SaveStack(session.stack); break;
      case cmStackDisplay: DisplayImageCommand(); break;
      // Close, cancel or any other end leaves the loop.
      default: return;
    }
  }
}

void MakeAndShowStack(const StackInput& input, NearestKnownOrbit nearest) {
  StackSession session{StackWithProgress(input), input.object, std::move(nearest)};
  // A stop by Esc is reported on the status line only, ahead of any failure.
  if (session.stack.stopped) {
    Shell().Status("Stack stopped.");
    return;
  }
  if (!session.stack.failure.empty()) {
    MeasurementError(session.stack.failure);
    return;
  }
  if (!LoadStackAsImage(session.stack)) return;
  Shell().Status("The stack is the loaded image.");
  ShowStack(session);
}

void StackCommand(StackAlignment alignment) {
  const bool onObject = alignment == StackAlignment::kOnObject;
  const std::optional<StackRequest> request = AskStack(onObject ? "Stack on Object" : "Stack on Stars", true, onObject);
  if (!request) return;
  // With no image directory set, the current directory is searched.
  const std::string directory = InitData.CCDPath.empty() ? CurrentDirectory() : InitData.CCDPath;
  StackInput input;
  Shell().Status("Reading the frames' times...");
  // The matching frames are ordered by mid-exposure time.
  input.frames = SortByMidExposure(FramesMatching(directory, request->pattern), InitData);
  Shell().Status("");
  if (input.frames.empty()) {
    MeasurementError("No frame in " + directory + "\rmatches " + request->pattern + ".");
    return;
  }
  input.alignment = alignment;
  TakeCombination(*request, input);
  input.settings = InitData;
  input.calibration = NightCalibrator();
  // hardware_concurrency may report 0, so at least one thread is used.
  input.threads = std::max(1u, std::thread::hardware_concurrency());
  NearestKnownOrbit nearest = NearestInOrbitStore(ReportSettings.OrbitStore);
  if (onObject) {
    // TakeObject fills the object from the frames and may refine `nearest`; no given object ends
    // the command.
    const bool objectGiven = TakeObject(request->source, request->designation, input.frames, input.object, nearest);
    Shell().Status("");
    if (!objectGiven) return;
  }
  MakeAndShowStack(input, std::move(nearest));
}

}  // namespace

void StackOnObjectCommand() { StackCommand(StackAlignment::kOnObject); }

void StackOnStarsCommand() { StackCommand(StackAlignment::kOnStars); }

void StackAlongSeries(const SeriesInput& series, const SeriesResult& result, const std::vector<bool>& dropped) {
  // The motion comes from the series' fit at its reference time; without a fit there is nothing to
  // stack along.
  const std::optional<SkyMotion> motion = MotionOf(result.fit, result.fit.jd0);
  if (!motion) {
    MeasurementError("The series has no motion fit to stack along:\rit needs three measured frames.");
    return;
  }
  // Only the combination and kappa are asked; the frames and object come from the series.
  const std::optional<StackRequest> request = AskStack("Stack Series", false, false);
  if (!request) return;
  StackInput input;
  for (std::size_t i = 0; i < series.frames.size(); ++i)
    if (i >= dropped.size() || !dropped[i]) input.frames.push_back(series.frames[i]);
  input.alignment = StackAlignment::kOnObject;
  input.object = series.object;
  input.motion = motion;
  TakeCombination(*request, input);
  input.settings = series.settings;
  input.calibration = NightCalibrator();
  input.threads = series.threads;
  MakeAndShowStack(input, NearestInOrbitStore(series.report.OrbitStore));
}

}  // namespace qv
