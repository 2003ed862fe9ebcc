#include "night/series_frames.h"

#include "catalogues/angular_distance.h"
#include "core/angle_units.h"
#include "images/camera_images.h"
#include "images/image_errors.h"
#include "images/params/time_zone_correction.h"

namespace qv {

namespace {

// Two pointing hints closer than this share of the frame's width are one.
constexpr double kSameHintShareOfWidth = 0.1;

}  // namespace

FrameRead ReadSeriesFrame(const std::string& path, const InitDataType& settings, std::string& failure,
                          FrameContent content) {
  const CameraFormat& format = FormatOf(settings.CCD);
  ReadChoices choices;
  choices.headerOnly = content == FrameContent::kHeaderOnly;
  FrameRead frame = format.readFile(path, CameraDefaults(settings), choices);
  // A cube: its first image, as the screen takes it while blinking.
  if (frame.question && frame.question->kind == ReaderQuestion::WhichPlane) {
    choices.plane = 0;
    frame = format.readFile(path, CameraDefaults(settings), choices);
  }
  failure.clear();
  if (frame.refusal) {
    failure = frame.refusal->why == ReadRefusal::NoMemory ? kNotEnoughMemoryText
                                                           : ImageErrorText(path, frame.refusal->error);
  } else if (frame.question) {
    // A doubt about the file's kind is the observer's to overrule, not a batch's.
    failure = frame.question->text;
  } else {
    for (const FrameWarning& warning : frame.warnings) {
      const std::string text = LoadedFrameWarningText(path, warning);
      if (!text.empty()) failure = text;
    }
  }
  if (!failure.empty()) return frame;
  if (format.pixelSizeFromSettings) {
    frame.param.PixelWide = settings.PixelWide / 1000.0f;
    frame.param.PixelHigh = settings.PixelHigh / 1000.0f;
  }
  if (format.focLenFromSettings) frame.param.FocLen = settings.FocLen;
  // Only FITS headers say that their time is UT.
  if (!(settings.CCD == FITSCCD && frame.facts.timeIsUT)) CorrectTimeZone(frame.param.Date, settings.TimeZone);
  return frame;
}

void AddHint(std::vector<PointingHint>& hints, double ra, double de, const char* source, double widthRad) {
  for (const PointingHint& hint : hints)
    if (AngularDistance(hint.ra_hours, hint.de_deg, ra, de) < kSameHintShareOfWidth * widthRad) return;
  hints.push_back({ra, de, source});
}

bool HeaderPointing(const FrameRead& frame, const InitDataType& settings) {
  return settings.CCD == FITSCCD && frame.facts.pointingRa > 0 && frame.facts.pointingDe > kUnknownPosition;
}

SolvedFrame SolveSeriesFrame(const FrameRead& frame, const PixelSource& pixels, const InitDataType& settings,
                             const std::optional<SkyPlace>& objectPlace, const std::vector<PointingHint>& others,
                             std::string& failure) {
  failure.clear();
  if (ArcsecPerPixel(frame.param) <= 0) {
    failure = "The frame's scale is not known: it gives no focal length or pixel size.";
    return {};
  }
  const double widthRad = ArcsecPerPixel(frame.param) * frame.param.cols / kArcsecPerRadian;
  std::vector<PointingHint> hints;
  if (HeaderPointing(frame, settings))
    AddHint(hints, frame.facts.pointingRa, frame.facts.pointingDe, "the frame's header", widthRad);
  if (objectPlace) AddHint(hints, objectPlace->ra_hours, objectPlace->de_deg, "the object's place", widthRad);
  for (const PointingHint& hint : others) AddHint(hints, hint.ra_hours, hint.de_deg, "a frame of the series", widthRad);
  if (hints.empty()) {
    failure = "Where the frame points is not known: its header gives no pointing.";
    return {};
  }
  SolvedFrame solved = SolveFrame(pixels, frame.param, settings, hints);
  if (!solved.solved()) {
    failure = solved.failure;
    for (char& c : failure)
      if (c == '\r') c = ' ';
  }
  return solved;
}

}  // namespace qv
