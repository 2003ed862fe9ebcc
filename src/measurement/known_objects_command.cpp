/*
 * Finds the objects of the orbit store that lie on the loaded frame, either as marks for the
 * measuring screen or as the Known Objects command's list. Both paths go through
 * KnownObjectsOnFrame. It builds the observatory request at the frame's mid-exposure time and,
 * when the frame is solved, keeps only places that fall on the plate. The command takes its field
 * from the kept solution or else from the recalled chart's centre. It then asks for a magnitude
 * limit and computes under a progress window that Esc stops. Finally it writes the list to a
 * temporary file and shows the marks before opening it.
 */
#include "measurement/known_objects_command.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "core/report_settings.h"
#include "core/road_state.h"
#include "core/settings.h"
#include "core/shell_services.h"
#include "core/progress_window.h"
#include "core/temp_files.h"
#include "ephem/constants.h"
#include "ephem/orbits/known_objects.h"
#include "images/camera_images.h"
#include "observation/frame_limit.h"
#include "observation/known_objects_list.h"
#include "measurement/kept_frame_solution.h"
#include "measurement/known_objects_view.h"
#include "measurement/measurement_dialogs.h"
#include "observation/observation_naming.h"
#include "observation/observation_setup.h"
#include "platform/host/files.h"
#include "platform/textui/button.h"
#include "platform/textui/dialog.h"
#include "platform/textui/labelled_input.h"
#include "platform/textui/program.h"
#include "reduction/objects_info.h"

namespace qv {

namespace {

// The magnitudes the limit may take.
constexpr float kFaintestLimit = 30.0f, kBrightestLimit = -30.0f;

// The limiting magnitude of the list; nothing when the observer cancels.
std::optional<double> AskMagnitudeLimit(double suggested) {
  tui::Program* program = tui::Program::Current();
  // Without a running program there is nowhere to show the dialog, so this counts as a cancel.
  if (program == nullptr) return std::nullopt;
  tui::Dialog dialog(44, 9, "Known Objects in Field");
  char text[16];
  // The suggestion is shown with one decimal, so 18.46 appears as "18.5".
  std::snprintf(text, sizeof text, "%.1f", suggested);
  tui::InputLine* line =
      tui::AddLabelledInput(dialog, tui::Rect(3, 2, 30, 3), "~B~righter than magnitude:", tui::Rect(30, 2, 38, 3), 6,
                            tui::RealRangeValidator(kBrightestLimit, kFaintestLimit), text);
  dialog.Add<tui::Button>(tui::Rect(8, 5, 20, 7), "O~K~", tui::kCmOK, tui::kButtonDefault);
  dialog.Add<tui::Button>(tui::Rect(22, 5, 34, 7), "Cancel", tui::kCmCancel);
  if (program->ExecView(dialog) != tui::kCmOK) return std::nullopt;
  return std::atof(line->data().c_str());
}

// The known objects of the store on `image` brighter than `limit`; `progress` as for
// KnownObjects::InField. Nothing, with `error` set, when the store cannot be read or the
// observer stopped.
std::optional<std::vector<orbits::KnownObject>> KnownObjectsOnFrame(const ImageType& image, const FrameField& field,
                                                                    const SolvedFrame* solved, double limit,
                                                                    const std::function<bool(double)>& progress,
                                                                    std::string& error) {
  const ObservationSetup setup = SetupForFrame(InitData, ReportSettings, image.Param);
  // The request's time is the mid-exposure date, which comes from the frame's parameters and the
  // report settings.
  orbits::FieldRequest request = ObservatoryFieldRequest(field, InitData, MidExposureJd(setup), limit);
  if (solved != nullptr) {
    // The plate and the frame size are captured by value, so onFrame does not depend on the kept
    // solution after this function returns.
    const PlateSolution plate = solved->plate;
    const int cols = image.cols(), rows = image.rows();
    request.onFrame = [plate, cols, rows](double ra, double dec) { return OnSolvedFrame(plate, cols, rows, ra, dec); };
  }
  return orbits::TheKnownObjects().InField(ReportSettings.OrbitStore, request, progress, error);
}

}  // namespace

std::vector<FrameMark> KnownObjectMarks(const ImageType& image, std::string& error) {
  // The marks need a solution, because without one there are no pixel places to draw.
  const SolvedFrame* solved = KeptSolutionOf(image);
  if (solved == nullptr) {
    error = "Match Reference Stars first.";
    return {};
  }
  const FrameField field = FieldOfSolvedFrame(solved->plate, image.cols(), image.rows());
  // The limit is derived from the solved frame's own limiting magnitude, the same way the command
  // derives its default.
  const double limit = orbits::DefaultListMagnitudeLimit(FrameLimitingMagnitude(*solved));
  // The graphics screen has no progress window: a night's places take a moment there.
  const std::optional<std::vector<orbits::KnownObject>> objects =
      KnownObjectsOnFrame(image, field, solved, limit, nullptr, error);
  if (!objects) return {};
  return MarksOnFrame(*objects, solved->plate, image.cols(), image.rows());
}

void KnownObjectsCommand() {
  if (!Image || !Image->Valid) {
    Shell().ShowError("Load the frame first.");
    return;
  }
  // A solved frame gives its field, its stars and its limiting magnitude; otherwise the
  // chart's centre and the frame's size from its parameters place it on the sky.
  const SolvedFrame* solved = KeptSolutionOf(*Image);
  std::string error;
  std::optional<FrameField> field;
  // Order of preference: the kept solution first, then the recalled chart; with neither, there is
  // no field and the command stops.
  if (solved != nullptr) {
    field = FieldOfSolvedFrame(solved->plate, Image->cols(), Image->rows());
  } else if (!Road.chartToRecall) {
    Shell().ShowError("Draw the chart of the frame or match\rits reference stars first: either\rplaces the frame on the sky.");
    return;
  } else {
    // The chart's centre is the place of table entry 0; when FieldOfFrame gives no field, its
    // error text is shown below.
    field = FieldOfFrame(Image->Param, ObjInfo.Ra[0], ObjInfo.De[0], error);
  }
  if (!field) {
    Shell().ShowError(error);
    return;
  }
  // An unsolved frame has no limiting magnitude of its own, so the default limit is derived from
  // none.
  const std::optional<double> frameLimit = solved != nullptr ? FrameLimitingMagnitude(*solved) : std::nullopt;
  const std::optional<double> limit = AskMagnitudeLimit(orbits::DefaultListMagnitudeLimit(frameLimit));
  if (!limit) return;

  std::optional<std::vector<orbits::KnownObject>> objects;
  {
    ProgressWindow progress;
    objects = KnownObjectsOnFrame(*Image, *field, solved, *limit,
                                  [&progress](double part) {
                                    progress.UpDate(static_cast<float>(part), "Places of the night...");
                                    // Returning false once Esc is pressed stops the computation;
                                    // KnownObjectsOnFrame then gives nothing, with `error` set.
                                    return !Shell().EscPressed();
                                  },
                                  error);
  }
  if (!objects) {
    Shell().ShowError(error);
    return;
  }
  // The list goes to a new temporary file, which opens in a text window only after the marked
  // picture has been shown.
  const std::string file = CreateTempFileName();
  if (!WriteFileReplacing(file, KnownObjectsText(*objects, *field, *limit))) {
    Shell().ShowError("Cannot create " + file + ".");
    return;
  }
  // `solved` is null here when the frame was placed by its chart and not by a solution.
  ShowKnownObjects(*Image, *objects, *field, solved);
  Shell().Status(std::to_string(objects->size()) + " known objects in the field.");
  Shell().OpenTextFile(file);
}

}  // namespace qv
