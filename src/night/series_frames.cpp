#include "night/series_frames.h"

#include "images/camera_images.h"
#include "images/image_errors.h"
#include "images/params/time_zone_correction.h"

namespace qv {

FrameRead ReadSeriesFrame(const std::string& path, const InitDataType& settings, std::string& failure,
                          FrameContent content, FrameCalibrator* calibrator) {
  ReadChoices choices;
  choices.headerOnly = content == FrameContent::kHeaderOnly;
  FrameRead frame = ReadCameraFrame(path, settings, choices);
  // A cube: its first image, as the screen takes it while blinking.
  if (frame.question && frame.question->kind == ReaderQuestion::WhichPlane) {
    choices.plane = 0;
    frame = ReadCameraFrame(path, settings, choices);
  }
  failure.clear();
  if (frame.refusal) {
    failure = frame.refusal->why == ReadRefusal::NoMemory ? kNotEnoughMemoryText
                                                           : RefusalText(*frame.refusal);
  } else if (frame.question) {
    // A doubt about the file's kind is the observer's to overrule, not a batch's.
    failure = frame.question->text;
  } else {
    for (const FrameWarning& warning : frame.warnings) {
      const std::string text = LoadedFrameWarningText(path, warning);
      if (!text.empty()) failure = text;
    }
  }
  // A frame of a night is a time as much as a picture: without one it would take today's
  // date or midnight, and a place or a stack's time would be made of it.
  if (failure.empty() && frame.facts.timeMissing)
    failure = path + ": the header gives no date and time of the exposure.";
  if (failure.empty() && calibrator != nullptr && content == FrameContent::kWhole)
    calibrator->Calibrate(frame, path, failure);
  if (failure.empty()) CorrectFrameTime(frame.param, frame.facts, settings.CCD, settings.TimeZone);
  return frame;
}

bool HeaderPointing(const FrameRead& frame, const InitDataType& settings) {
  return HeaderPointing(settings.CCD, frame.facts).has_value();
}

SolvedFrame SolveSeriesFrame(const FrameRead& frame, const PixelSource& pixels, const InitDataType& settings,
                             const std::optional<SkyPlace>& objectPlace, const std::vector<PointingHint>& others,
                             std::string& failure) {
  failure.clear();
  std::vector<PointingHint> hints;
  AddPointingHint(hints, frame.param, HeaderPointing(settings.CCD, frame.facts), "the frame's header");
  AddPointingHint(hints, frame.param, objectPlace, "the object's place");
  for (const PointingHint& hint : others)
    AddPointingHint(hints, frame.param, SkyPosition{hint.ra_hours, hint.de_deg}, "a frame of the series");
  // Without a hint (or a scale), or when the hints lead nowhere, the blind search solves it.
  SolvedFrame solved = SolveFrame(pixels, frame.param, settings, hints);
  if (!solved.solved()) {
    failure = solved.failure;
    for (char& c : failure)
      if (c == '\r') c = ' ';
  }
  return solved;
}

}  // namespace qv
