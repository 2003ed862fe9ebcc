/*
 * Runs Measure Series: it asks for a frame pattern and the object, sorts the matching frames by
 * mid-exposure, measures them with a progress window, then loops on a series window. Each window
 * button ends the modal window with its command. ShowSeries then acts on that command and builds a
 * new window on the same focused frame, so the list always shows the latest result and choice.
 * Accept writes the chosen frames through WriteAcceptedFiles. The SeriesResult belongs to
 * MeasureSeriesCommand and is changed in place by remeasuring and by the choice helpers.
 */
#include "measurement/series_command.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#include "core/last_state.h"
#include "core/progress_window.h"
#include "core/report_settings.h"
#include "core/road_state.h"
#include "core/settings.h"
#include "core/shell_services.h"
#include "core/switches.h"
#include "core/text_utils.h"
#include "ephem/orbit_type.h"
#include "ephem/orbits/known_objects.h"
#include "ephem/orbits/orbit_store.h"
#include "images/camera_images.h"
#include "images/params/time_zone_correction.h"
#include "reports/ades_report.h"
#include "night/frame_patterns.h"
#include "measurement/calibration_choice.h"
#include "measurement/measurement_dialogs.h"
#include "measurement/missing_catalogue_files_told.h"
#include "measurement/measurement_screen.h"
#include "observation/observation_naming.h"
#include "night/series_choice.h"
#include "night/series_measurement.h"
#include "measurement/series_object_input.h"
#include "measurement/report_writing.h"
#include "observation/report_day_today.h"
#include "measurement/series_plot.h"
#include "measurement/stack_command.h"
#include "platform/host/files.h"
#include "platform/host/paths.h"
#include "platform/textui/button.h"
#include "platform/textui/cluster.h"
#include "platform/textui/dialog.h"
#include "platform/textui/key_text.h"
#include "platform/textui/labelled_input.h"
#include "platform/textui/list_box.h"
#include "platform/textui/program.h"
#include "platform/textui/scroll_bar.h"
#include "platform/textui/static_text.h"

namespace qv {

namespace {

// The buttons of the series window; they end the window for the command to act, and the
// window opens again on the same frame.
constexpr tui::Command cmSeriesChoose = 152;
constexpr tui::Command cmSeriesDrop = 153;
constexpr tui::Command cmSeriesEveryNth = 154;
constexpr tui::Command cmSeriesRemeasure = 155;
constexpr tui::Command cmSeriesGraph = 156;
constexpr tui::Command cmSeriesStack = 158;

// The longest frame pattern the input line takes.
constexpr int kPatternLength = 64;
constexpr int kWindowWidth = 80;
constexpr int kListRows = 13;

// Holds the frame pattern, an ObjectSource value, and the designation typed for it.
struct SeriesRequest {
  std::string pattern;
  int source = kLoadedElements;
  std::string designation;
};

// What the observer asks for; nothing when cancelled. The choices are kept for next time.
std::optional<SeriesRequest> AskSeries() {
  // Static, so a later call starts from the last accepted answers. A source of -1 lets
  // AvailableSource pick one on the first call.
  static SeriesRequest last{"", -1, ""};
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return std::nullopt;
  if (last.pattern.empty()) last.pattern = InitData.CCDExt;
  // The remembered source is checked again, because the elements or the orbit store may have gone
  // since last time.
  last.source = AvailableSource(last.source);

  tui::Dialog dialog(60, 14, "Measure Series");
  tui::InputLine* pattern = tui::AddLabelledInput(dialog, tui::Rect(2, 2, 12, 3), "~F~rames:", tui::Rect(12, 2, 57, 3),
                                                  kPatternLength, nullptr, last.pattern);
  const ObjectFields object = AddObjectFields(dialog, 4, 57, last.source, last.designation);
  dialog.Add<tui::Button>(tui::Rect(16, 11, 28, 13), "O~K~", tui::kCmOK, tui::kButtonDefault);
  dialog.Add<tui::Button>(tui::Rect(30, 11, 42, 13), "Cancel", tui::kCmCancel);
  pattern->Select();
  // A cancelled dialog leaves the remembered answers unchanged.
  if (program->ExecView(dialog) != tui::kCmOK) return std::nullopt;
  last = {Trim(pattern->data()), object.source->value(), Trim(object.designation->data())};
  return last;
}

SeriesResult MeasureWithProgress(const SeriesInput& input) {
  // The frame-thread shell is installed only inside this lambda, for the length of the
  // measurement.
  return TellingMissingCatalogueFiles([&] {
    ShellServices& desktop = Shell();
    ProgressWindow window;
    FrameThreadsShell shell(desktop);
    const ScopedShellServices duringSeries(shell);
    const std::size_t count = input.frames.size();
    // Esc is read from the desktop taken before the swap, because the frame-thread shell always
    // answers no.
    return MeasureSeries(input, [&](double share) {
      // The frames done are the share rounded and capped at the count: a share of 0.5 of 7 frames
      // shows "Frame 4 of 7".
      const std::size_t done = std::min(count, static_cast<std::size_t>(share * count + 0.5));
      window.UpDate(static_cast<float>(share),
                    "Frame " + std::to_string(done) + " of " + std::to_string(count) + " measured");
      // Returning false asks MeasureSeries to stop.
      return !desktop.EscPressed();
    });
  });
}

std::string FitText(const SeriesResult& result) {
  if (!result.fit.valid()) return "No motion fit: it needs three measured frames.";
  // snprintf cuts the text to 119 characters if it would be longer.
  char text[120];
  std::snprintf(text, sizeof text, "Motion fit %s of %d frames: rms %.2f\" RA, %.2f\" Dec; %.2f\"/min",
                result.fit.degree == 1 ? "linear" : "quadratic", result.fit.fitted, result.fit.rmsRa_arcsec,
                result.fit.rmsDe_arcsec, result.fit.RateAt(result.fit.jd0));
  return text;
}

std::string WarningText(const SeriesFrame& frame) {
  std::string text = FileNameOf(frame.path);
  // A frame that was not measured shows only its file name.
  if (!frame.measured()) return text;
  for (const std::string& warning : frame.warningTexts) text += " " + warning;
  if (frame.warningTexts.empty()) text += ": no warning";
  return text;
}

// The series window: the buttons end it with their command.
class SeriesWindow : public tui::Dialog {
 public:
  SeriesWindow(const SeriesResult& result, const SeriesChoice& choice, int focused)
      : tui::Dialog(kWindowWidth, 21, "Measure Series: " + std::to_string(result.frames.size()) + " frames") {
    Add<tui::StaticText>(tui::Rect(1, 1, kWindowWidth - 1, 2), SeriesColumnTitles());
    auto* bar = Add<tui::ScrollBar>(tui::Rect(kWindowWidth - 3, 2, kWindowWidth - 2, 2 + kListRows));
    tui::StringCollection rows;
    for (int i = 0; i < static_cast<int>(result.frames.size()); ++i) rows.Insert(SeriesRow(result, choice, i));
    list_ = Add<tui::ListBox>(tui::Rect(1, 2, kWindowWidth - 3, 2 + kListRows), bar, std::move(rows));
    auto* warnings = Add<tui::StaticText>(tui::Rect(1, 3 + kListRows, kWindowWidth - 1, 4 + kListRows), "");
    Add<tui::StaticText>(tui::Rect(1, 4 + kListRows, kWindowWidth - 1, 5 + kListRows), FitText(result));
    // The callback keeps a reference to `result`, which ShowSeries keeps alive for longer than
    // each window. `warnings` is owned by the dialog.
    list_->OnFocusChange([&result, warnings](int item) {
      if (item >= 0 && item < static_cast<int>(result.frames.size())) warnings->SetText(WarningText(result.frames[item]));
    });
    const struct {
      const char* title;
      tui::Command command;
    } buttons[] = {{"~A~ccept", tui::kCmOK},       {"~C~hoose", cmSeriesChoose},      {"~D~rop", cmSeriesDrop},
                   {"~E~very n", cmSeriesEveryNth}, {"~R~emeasure", cmSeriesRemeasure}, {"~G~raph", cmSeriesGraph},
                   {"Stac~k~", cmSeriesStack},      {"Close", tui::kCmCancel}};
    // Each button as wide as its title and a blank on either side, beside its shadow.
    int x = 4;
    for (const auto& button : buttons) {
      const int width = tui::DisplayLength(button.title) + 3;
      Add<tui::Button>(tui::Rect(x, 18, x + width, 20), button.title, button.command);
      x += width;
    }
    // With no frames, `last` is -1: focus goes to 0 and no warning text is set.
    const int last = static_cast<int>(result.frames.size()) - 1;
    list_->FocusItem(std::clamp(focused, 0, std::max(last, 0)));
    if (last >= 0) warnings->SetText(WarningText(result.frames[list_->focusedItem()]));
    list_->Select();
  }

  int focusedFrame() const { return list_->focusedItem(); }

  bool HandleEvent(const tui::UiEvent& event) override {
    // Only the series commands end the window here; OK, Cancel and everything else go to the base
    // dialog.
    if (event.kind == tui::EventKind::kCommand && modal()) {
      switch (event.command) {
        case cmSeriesChoose:
        case cmSeriesDrop:
        case cmSeriesEveryNth:
        case cmSeriesRemeasure:
        case cmSeriesGraph:
        case cmSeriesStack:
          EndModal(event.command);
          return true;
        default: break;
      }
    }
    return tui::Dialog::HandleEvent(event);
  }

 private:
  tui::ListBox* list_ = nullptr;
};

std::optional<int> AskEveryNth() {
  static std::string last = "2";
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return std::nullopt;
  tui::Dialog dialog(40, 8, "Choose Every n-th Frame");
  tui::InputLine* line = tui::AddLabelledInput(dialog, tui::Rect(3, 2, 16, 3), "~E~very n-th:", tui::Rect(16, 2, 22, 3),
                                               4, tui::RealRangeValidator(1, 999), last);
  dialog.Add<tui::Button>(tui::Rect(7, 4, 19, 6), "O~K~", tui::kCmOK, tui::kButtonDefault);
  dialog.Add<tui::Button>(tui::Rect(21, 4, 33, 6), "Cancel", tui::kCmCancel);
  if (program->ExecView(dialog) != tui::kCmOK) return std::nullopt;
  last = line->data();
  // atoi returns 0 for text with no number, and max turns that into 1.
  return std::max(1, std::atoi(last.c_str()));
}

// The chosen frames' lines into the report files in one step, with the desktop's questions.
// True when they were written.
bool WriteChosen(const SeriesResult& result, const SeriesChoice& choice, const SeriesInput& input) {
  // An empty list means that none of the chosen frames was measured.
  const std::vector<ReportFileText> files = SeriesReportFiles(result, choice.Chosen());
  if (files.empty()) {
    MeasurementError("No measured frame is chosen.");
    return false;
  }
  return WriteAcceptedFiles(files, AdesMissingSettings(input.settings, input.report, input.settings.Name));
}

// Measures frame `frame` again from the observer's click on it.
void RemeasureByHand(SeriesResult& result, SeriesChoice& choice, const SeriesInput& input, int frame) {
  // ClickObject loads the frame onto the screen and asks for the click; the status line is cleared
  // whether or not a click came.
  const auto place = ClickObject(input.frames[frame]);
  Shell().Status("");
  if (!place) return;
  // The new measurement replaces the frame's old one, and FrameMeasuredAnew brings the choice up
  // to date before any failure is reported.
  result.frames[frame] = MeasureFrameAt(input, frame, place->first, place->second, &result);
  FrameMeasuredAnew(result, choice, frame);
  if (!result.frames[frame].measured()) MeasurementError(FileNameOf(input.frames[frame]) + ":\r" + result.frames[frame].failure);
}

// The series window until Accept wrote the chosen frames or the observer closed it.
void ShowSeries(SeriesResult& result, const SeriesInput& input) {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return;
  SeriesChoice choice = FirstChoice(result);
  int focused = 0;
  for (;;) {
    SeriesWindow window(result, choice, focused);
    const tui::Command command = program->ExecView(window);
    // The focused frame is read after the window closes: the command acts on it, and the next
    // window opens on it.
    focused = window.focusedFrame();
    switch (command) {
      case tui::kCmOK:
        if (WriteChosen(result, choice, input)) {
          Shell().Status(std::to_string(choice.Chosen().size()) + " observations of the series written.");
          return;
        }
        // When writing fails or is refused, the loop returns to the window with the result and
        // choice untouched.
        break;
      case cmSeriesChoose: ToggleChosen(result, choice, focused); break;
      case cmSeriesDrop: ToggleDropped(result, choice, focused); break;
      case cmSeriesEveryNth:
        if (const std::optional<int> n = AskEveryNth()) ChooseEveryNth(result, choice, *n);
        break;
      case cmSeriesRemeasure: RemeasureByHand(result, choice, input, focused); break;
      case cmSeriesGraph: ShowSeriesPlot(result, choice); break;
      case cmSeriesStack: StackAlongSeries(input, result, choice.dropped); break;
      // Close, and any other command, leaves without writing.
      default: return;
    }
  }
}

}  // namespace

void MeasureSeriesCommand() {
  const std::optional<SeriesRequest> request = AskSeries();
  if (!request) return;
  // An empty image path in the settings means the current directory.
  const std::string directory = InitData.CCDPath.empty() ? CurrentDirectory() : InitData.CCDPath;
  SeriesInput input;
  Shell().Status("Reading the frames' times...");
  input.frames = SortByMidExposure(FramesMatching(directory, request->pattern), InitData);
  Shell().Status("");
  if (input.frames.empty()) {
    MeasurementError("No frame in " + directory + "\rmatches " + request->pattern + ".");
    return;
  }
  // The input takes a copy of the settings as they are now. Photometry is always on for a series.
  input.settings = InitData;
  input.calibration = NightCalibrator();
  input.report = ReportSettings;
  input.photometry = true;
  input.extraDigit = extraDigit;
  input.day = ReportDayToday();
  // hardware_concurrency may return 0, so at least one thread is used.
  input.threads = std::max(1u, std::thread::hardware_concurrency());
  // Two clicks may load frames and ask on the status line, so the status is cleared afterwards.
  const bool objectGiven = TakeObject(request->source, request->designation, input.frames, input.object, input.nearest);
  Shell().Status("");
  if (!objectGiven) return;
  SeriesResult result = MeasureWithProgress(input);
  // A stopped series still goes on to the window with the frames measured so far.
  if (result.stopped) Shell().Status("Series stopped: the frames measured so far are shown.");
  ShowSeries(result, input);
}

}  // namespace qv
