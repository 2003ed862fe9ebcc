#include "measurement/known_objects_command.h"

#include <cstdio>
#include <cstdlib>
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
#include "measurement/known_objects_list.h"
#include "measurement/measurement_dialogs.h"
#include "measurement/observation_naming.h"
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
  if (program == nullptr) return std::nullopt;
  tui::Dialog dialog(44, 9, "Known Objects in Field");
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", suggested);
  tui::InputLine* line =
      tui::AddLabelledInput(dialog, tui::Rect(3, 2, 30, 3), "~B~righter than magnitude:", tui::Rect(30, 2, 38, 3), 6,
                            Shell().RealRangeValidator(kBrightestLimit, kFaintestLimit), text);
  dialog.Add<tui::Button>(tui::Rect(8, 5, 20, 7), "O~K~", tui::kCmOK, tui::kButtonDefault);
  dialog.Add<tui::Button>(tui::Rect(22, 5, 34, 7), "Cancel", tui::kCmCancel);
  if (program->ExecView(dialog) != tui::kCmOK) return std::nullopt;
  return std::atof(line->data().c_str());
}

}  // namespace

void KnownObjectsCommand() {
  if (!Image || !Image->Valid) {
    Shell().ShowError("Load the frame first.");
    return;
  }
  if (!Road.chartToRecall) {
    Shell().ShowError("Draw the chart of the frame first:\rits centre places the frame on the sky.");
    return;
  }
  std::string error;
  const std::optional<FrameField> field = FieldOfFrame(Image->Param, ObjInfo.Ra[0], ObjInfo.De[0], error);
  if (!field) {
    Shell().ShowError(error);
    return;
  }
  // The frame's own limiting magnitude is not known here: the list goes to magnitude 20.
  const std::optional<double> limit = AskMagnitudeLimit(orbits::DefaultListMagnitudeLimit(std::nullopt));
  if (!limit) return;

  ObservationSetup setup;
  setup.settings = InitData;
  setup.param = Image->Param;
  orbits::FieldRequest request;
  request.centreRa = field->centreRa;
  request.centreDec = field->centreDec;
  request.radius = field->radius;
  request.jd = MidExposureJd(setup);
  request.topocentric = true;
  request.longitude = InitData.Long * kDegToRad;
  request.latitude = InitData.Lat * kDegToRad;
  request.height = InitData.Height;
  request.deltaT = InitData.DeltaT;
  request.magnitudeLimit = *limit;
  std::optional<std::vector<orbits::KnownObject>> objects;
  {
    ProgressWindow progress;
    objects = orbits::TheKnownObjects().InField(
        ReportSettings.OrbitStore, request,
        [&progress](double part) {
          progress.UpDate(static_cast<float>(part), "Places of the night...");
          return !Shell().EscPressed();
        },
        error);
  }
  if (!objects) {
    Shell().ShowError(error);
    return;
  }
  const std::string file = CreateTempFileName();
  if (!WriteFileReplacing(file, KnownObjectsText(*objects, *field, *limit))) {
    Shell().ShowError("Cannot create " + file + ".");
    return;
  }
  Shell().Status(std::to_string(objects->size()) + " known objects in the field.");
  Shell().OpenTextFile(file);
}

}  // namespace qv
