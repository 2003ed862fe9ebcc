#include "calibration/raw_frame.h"

#include "images/camera_images.h"
#include "images/image_errors.h"

namespace qv {

std::optional<RawFrame> ReadRawFrame(const std::string& path, const InitDataType& settings, std::string& error) {
  error.clear();
  ReadChoices choices;
  // A cube: its first image, as the night's frames are read.
  choices.plane = 0;
  RawFrame raw;
  raw.path = path;
  raw.read = FormatOf(FITSCCD).readFile(path, CameraDefaults(settings), choices);
  if (raw.read.refusal) {
    error = raw.read.refusal->why == ReadRefusal::NoMemory ? kNotEnoughMemoryText : RefusalText(*raw.read.refusal);
    return std::nullopt;
  }
  if (raw.read.question) {
    error = raw.read.question->text;
    return std::nullopt;
  }
  for (const FrameWarning& warning : raw.read.warnings) {
    const std::string text = LoadedFrameWarningText(path, warning);
    if (!text.empty()) {
      error = text;
      return std::nullopt;
    }
  }
  raw.facts = FactsOfRead(path, raw.read);
  return raw;
}

CalibrationFacts FactsOfRead(const std::string& path, const FrameRead& frame) {
  std::string ignored;
  CalibrationFacts facts = ReadCalibrationFacts(path, ignored).value_or(CalibrationFacts{});
  facts.cols = frame.param.cols;
  facts.rows = frame.param.rows;
  // The readers know the exposure of every format; the header's own keyword wins where given.
  if (!facts.exposure_s && frame.param.ExpTime > 0) facts.exposure_s = frame.param.ExpTime;
  return facts;
}

}  // namespace qv
