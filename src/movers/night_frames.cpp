#include "movers/night_frames.h"

#include <algorithm>
#include <cmath>

#include "catalogues/angular_distance.h"
#include "core/angle_units.h"
#include "core/index_worker.h"
#include "core/median.h"
#include "night/series_frames.h"
#include "observation/measurement_reduction.h"

namespace qv::movers {

namespace {

// A solved frame whose centre lies farther than this many frame widths from the night's field
// shows another field: the mount went elsewhere, or the frame belongs to another night.
constexpr double kOtherFieldWidths = 1.0;

// Reads and solves frame `path`; `hints` are where other frames point, tried after its
// header's pointing.
NightFrame ReadOne(const std::string& path, const InitDataType& settings, const std::vector<PointingHint>& hints,
                   FrameCalibrator* calibration) {
  NightFrame out;
  out.path = path;
  const FrameRead frame = ReadSeriesFrame(path, settings, out.failure, FrameContent::kWhole, calibration);
  if (!out.failure.empty()) {
    out.use = NightFrameUse::kUnreadable;
    return out;
  }
  const ReadPixels pixels(frame);
  out.param = frame.param;
  out.jdUt = ImageTimeJD(frame.param.Date);
  out.cols = pixels.cols();
  out.rows = pixels.rows();
  out.use = NightFrameUse::kNotSolved;
  out.solved = SolveSeriesFrame(frame, pixels, settings, std::nullopt, hints, out.failure);
  if (!out.failure.empty()) return out;
  out.use = NightFrameUse::kUsed;
  out.arcsecPerPixel = out.solved.plate.arcsecPerPixel;

  DetectionSettings detection;
  detection.keepTrails = true;
  if (out.solved.detection.typicalFwhm > 0) detection.expectedFwhm = out.solved.detection.typicalFwhm;
  out.sources = DetectStars(pixels, detection);

  std::vector<double> zeroPoints;
  for (const MatchedReferenceStar& m : out.solved.matches) {
    const float mag = out.solved.catalogue.stars[m.catalogueIndex].record.mag;
    if (m.used && !m.saturated && m.flux > 0 && mag > 0) zeroPoints.push_back(mag + 2.5 * std::log10(m.flux));
  }
  if (!zeroPoints.empty()) out.zeroPoint = MedianOf(zeroPoints);
  return out;
}

bool NeedsHint(const NightFrame& frame) { return frame.use == NightFrameUse::kNotSolved; }

// Where the solved frames point, for the frames their headers did not lead to a plate.
std::vector<PointingHint> SolvedCentres(const std::vector<NightFrame>& frames) {
  std::vector<PointingHint> hints;
  for (const NightFrame& frame : frames)
    if (frame.used()) hints.push_back({frame.solved.plate.ra0, frame.solved.plate.de0, "a frame of the night"});
  return hints;
}

// Marks the solved frames far from the middle of the night's solved frames as another field.
void MarkOtherFields(std::vector<NightFrame>& frames) {
  std::vector<double> ras, des;
  for (const NightFrame& frame : frames) {
    if (!frame.used()) continue;
    ras.push_back(frame.solved.plate.ra0);
    des.push_back(frame.solved.plate.de0);
  }
  if (ras.empty()) return;
  // The middle right ascension taken about the first, so that 0 h / 24 h does not split it.
  const double ra0 = ras[0];
  for (double& ra : ras) ra = ra0 + std::remainder(ra - ra0, 24.0);
  const double middleRa = MedianOf(ras), middleDe = MedianOf(des);
  for (NightFrame& frame : frames) {
    if (!frame.used()) continue;
    const double width_deg = std::max(frame.cols, frame.rows) * frame.arcsecPerPixel / 3600.0;
    const double distance_deg =
        AngularDistance(frame.solved.plate.ra0, frame.solved.plate.de0, middleRa, middleDe) / kDegToRad;
    if (distance_deg > kOtherFieldWidths * width_deg) {
      frame.use = NightFrameUse::kOtherField;
      frame.failure = "The frame shows another field.";
    }
  }
}

}  // namespace

std::vector<NightFrame> ReadNightFrames(const std::vector<std::string>& paths, const InitDataType& settings,
                                        int threads, const WorkProgress& progress, FrameCalibrator* calibration) {
  std::vector<NightFrame> frames(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    frames[i].path = paths[i];
    frames[i].use = NightFrameUse::kStopped;
    frames[i].failure = "Stopped before this frame.";
  }
  const double count = static_cast<double>(paths.size());
  const bool whole = ForEachIndex(
      paths.size(), threads, [&](std::size_t i) { frames[i] = ReadOne(paths[i], settings, {}, calibration); },
      [&](std::size_t done) { return KeepWorking(progress, 0.9 * done / count); });
  if (!whole) return frames;
  const std::vector<PointingHint> hints = SolvedCentres(frames);
  if (!hints.empty()) {
    std::vector<std::size_t> again;
    for (std::size_t i = 0; i < frames.size(); ++i)
      if (NeedsHint(frames[i])) again.push_back(i);
    ForEachIndex(again.size(), threads, [&](std::size_t k) { frames[again[k]] = ReadOne(paths[again[k]], settings, hints, calibration); },
                 [&](std::size_t done) { return KeepWorking(progress, 0.9 + 0.1 * done / std::max<double>(1, again.size())); });
  }
  MarkOtherFields(frames);
  return frames;
}

const char* NightFrameUseText(NightFrameUse use) {
  switch (use) {
    case NightFrameUse::kUsed: return "used";
    case NightFrameUse::kUnreadable: return "unreadable";
    case NightFrameUse::kNotSolved: return "not solved";
    case NightFrameUse::kOtherField: return "another field";
    case NightFrameUse::kStopped: return "stopped";
  }
  return "";
}

}  // namespace qv::movers
