/*
 * Gathers the object for a series of frames. It covers the source buttons and designation field of
 * a dialog, the check that a remembered source can still be had, loading a frame onto the
 * measuring screen and taking a click on it, and TakeObject, which turns the observer's choice
 * into a SeriesObject. The loaded elements can be had when Elem.Valid holds, and a known object
 * when the orbit store file exists; AvailableSource and AddObjectFields test these the same way.
 */
#include "measurement/series_object_input.h"

#include "core/last_state.h"
#include "core/report_settings.h"
#include "core/road_state.h"
#include "core/settings.h"
#include "ephem/orbit_type.h"
#include "ephem/orbits/known_objects.h"
#include "ephem/orbits/orbit_store.h"
#include "images/camera_images.h"
#include "images/display/frame_loading.h"
#include "images/params/time_zone_correction.h"
#include "measurement/measurement_dialogs.h"
#include "measurement/measurement_screen.h"
#include "platform/host/files.h"
#include "platform/host/paths.h"
#include "platform/textui/labelled_input.h"
#include "platform/textui/static_text.h"

namespace qv {

namespace {

constexpr int kDesignationLength = 24;

}  // namespace

int AvailableSource(int last) {
  const bool haveElements = Elem.Valid;
  const bool haveStore = FileExists(ReportSettings.OrbitStore);
  // For example, a remembered kKnownObject with no orbit store file falls back to the loaded
  // elements when they are valid, else to two clicks; -1 is treated the same way.
  if (last < 0 || (last == kLoadedElements && !haveElements) || (last == kKnownObject && !haveStore))
    return haveElements ? kLoadedElements : kTwoClicks;
  return last;
}

ObjectFields AddObjectFields(tui::Dialog& dialog, int top, int right, int source, const std::string& designation) {
  ObjectFields fields;
  fields.source = dialog.Add<tui::RadioButtons>(
      tui::Rect(3, top, right, top + 3), std::vector<std::string>{"Loaded ~e~lements", "~K~nown object of the orbit store",
                                                                  "~T~wo clicks: on the first frame and the last"});
  // Sources that cannot be had are shown but disabled.
  fields.source->SetItemEnabled(kLoadedElements, Elem.Valid);
  fields.source->SetItemEnabled(kKnownObject, FileExists(ReportSettings.OrbitStore));
  fields.source->SetValue(source);
  fields.designation = tui::AddLabelledInput(dialog, tui::Rect(2, top + 4, 17, top + 5), "~D~esignation:",
                                             tui::Rect(17, top + 4, 45, top + 5), kDesignationLength, nullptr,
                                             designation);
  dialog.Add<tui::StaticText>(tui::Rect(2, top + 5, right, top + 6), "(a known object's, or yours for two clicks)");
  return fields;
}

bool LoadFrameOnScreen(const std::string& path) {
  if (!Image) return false;
  // The road flags are cleared before loading, so no earlier measurement or stack state applies to
  // the new frame.
  Road.imageMeasured = false;
  Road.stackOnObjectLoaded = false;
  Road.stackLoaded = false;
  Shell().Status("Loading " + FileNameOf(path) + "...");
  // The frame is scaled with the display limits from the last state.
  LoadAndScale(*Image, path, LastState.Lo, LastState.Hi);
  if (!Image->Valid) {
    MeasurementError("Cannot load " + FileNameOf(path) + ".");
    return false;
  }
  // The time zone correction is applied only after a load succeeded.
  CorrectImageTime(*Image, InitData.TimeZone);
  return true;
}

std::optional<std::pair<double, double>> ClickObject(const std::string& path) {
  if (!LoadFrameOnScreen(path)) return std::nullopt;
  return ClickOnLoadedImage("Click the object on " + FileNameOf(path) + " and press Enter.");
}

std::optional<std::pair<double, double>> ClickOnLoadedImage(const std::string& request) {
  if (!Image || !Image->Valid) return std::nullopt;
  Shell().Status(request);
  ObjectsInfoType table;
  // With No = 0 the table holds no reference stars, so the click is measured into entry 1, the
  // object's place at No+1. A zero pixel count means nothing was measured.
  table.No = 0;
  if (!MeasureOnScreen(*Image, table, ObjectClickOptions(InitData)) || table.Pixels == 0) return std::nullopt;
  return std::make_pair(table.x[1], table.y[1]);
}

bool TakeObject(int source, const std::string& designation, const std::vector<std::string>& frames,
                SeriesObject& object, NearestKnownOrbit& nearest) {
  if (source == kLoadedElements) {
    // The loaded elements carry no designation here; object.designation is left as it was.
    object.elements = Elem;
    return true;
  }
  if (source == kKnownObject) {
    // The typed text must parse as a designation before the orbit store is searched; Find fills
    // `error` when the object is not there.
    const std::optional<orbits::Designation> read = orbits::ReadDesignation(designation);
    if (!read) {
      MeasurementError("\"" + designation + "\" is no designation\r(433, 2024 AB1, C/2025 A1, 1P ...).");
      return false;
    }
    std::string error;
    const std::optional<orbits::CatalogueOrbit> orbit =
        orbits::TheKnownObjects().Find(ReportSettings.OrbitStore, *read, error);
    if (!orbit) {
      MeasurementError(error);
      return false;
    }
    object.elements = orbits::ElementsOf(*orbit);
    object.designation = *read;
    return true;
  }
  // With two clicks the designation is optional, but when given it must be a designation or a
  // temporary one.
  if (!designation.empty()) {
    ObservationSetup named;
    if (!TakeTypedDesignation(designation, named)) {
      MeasurementError("\"" + designation + "\" is neither a designation\rnor a temporary one.");
      return false;
    }
    object.designation = named.designation;
    object.temporaryDesignation = named.temporaryDesignation;
  }
  // The frame count is checked after the designation, so a badly typed designation is reported
  // first.
  if (frames.size() < 2) {
    MeasurementError("Two clicks need two frames at least.");
    return false;
  }
  // A click is asked on the first frame and then on the last; cancelling either gives false, and
  // the last frame loaded stays on screen.
  const auto first = ClickObject(frames.front());
  if (!first) return false;
  const auto last = ClickObject(frames.back());
  if (!last) return false;
  object.firstX = first->first;
  object.firstY = first->second;
  object.lastX = last->first;
  object.lastY = last->second;
  // Only two clicks look for a known orbit near the object's place.
  nearest = NearestInOrbitStore(ReportSettings.OrbitStore);
  return true;
}

}  // namespace qv
