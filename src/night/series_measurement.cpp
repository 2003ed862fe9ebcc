#include "night/series_measurement.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

#include "catalogues/angular_distance.h"
#include "core/angle_units.h"
#include "core/index_worker.h"
#include "images/camera_images.h"
#include "images/image_errors.h"
#include "images/params/time_zone_correction.h"
#include "observation/all_stars_reduction.h"
#include "observation/frame_solving.h"
#include "observation/measurement_reduction.h"
#include "observation/measuring_steps.h"
#include "observation/named_reduction.h"
#include "observation/trailed_object.h"
#include "reports/report_observation.h"
#include "night/series_frames.h"
#include "night/object_trail.h"
#include "night/two_place_motion.h"
#include "reduction/aperture_photometry.h"
#include "reduction/trail_fit.h"

namespace qv {

namespace {

// The plate of fewer stars than this is told to the observer: a wrong match or a star with
// a bad place weighs much in it.
constexpr int kFewestGoodStars = 10;
// Another star within this many star widths of the object pulls its centroid.
constexpr double kNearStarWidths = 2.5;
// The object's place and its centroid are one when this close (pixels): the detection's
// place of the object itself, not a neighbour.
constexpr double kSameStar_px = 1.5;
// An object with less signal to noise than this is not told from the noise; below the
// second it is measured with a warning.
constexpr double kLeastSnr = 3;
constexpr double kFaintSnr = 10;
// The measuring box: this many star widths each way from the predicted place, within limits.
constexpr double kBoxWidths = 1.5;
constexpr int kSmallestBox = 3, kLargestBox = 25;
// A centroid farther than this many star widths from the predicted place may be another
// object (or the prediction is off).
constexpr double kFarWidths = 2.0;
constexpr double kSecondsPerDay = 86400.0;
// The object's motion over the frames in pixels per day, from the observer's two clicks: the
// trail of the first and the last frame before their plates give the motion on the sky.
struct PixelMotion {
  double perDayX = 0, perDayY = 0;
};

class SeriesMeasurer {
 public:
  explicit SeriesMeasurer(const SeriesInput& input) : input_(input) {}

  // Measures frame `index`, the object at `place` (hours, degrees) or, when `pixel` is
  // given, at that pixel place of the frame.
  SeriesFrame Measure(std::size_t index, const TwoPlaceMotion* motion, const double* pixel,
                      std::vector<PointingHint> extraHints, const PixelMotion* pixelMotion = nullptr) const;

 private:
  // The known object at a place, asked of the orbit store one frame at a time (its cache
  // serves one at a time); nothing when the series has no store.
  NearestKnownOrbit Nearest() const;
  const SeriesInput& input_;
  mutable std::mutex naming_;
};

SeriesFrame SeriesMeasurer::Measure(std::size_t index, const TwoPlaceMotion* motion, const double* pixel,
                                    std::vector<PointingHint> extraHints, const PixelMotion* pixelMotion) const {
  SeriesFrame out;
  out.path = input_.frames[index];
  const FrameRead frame =
      ReadSeriesFrame(out.path, input_.settings, out.failure, FrameContent::kWhole, input_.calibration.get());
  if (!out.failure.empty()) {
    out.outcome = FrameOutcome::kUnreadable;
    return out;
  }
  const ReadPixels pixels(frame);
  out.date = frame.param.Date;
  out.jdUt = ImageTimeJD(out.date);
  out.cols = pixels.cols();
  out.rows = pixels.rows();

  ObservationSetup setup =
      SetupForFrame(input_.settings, input_.report, frame.param, out.path, input_.photometry, input_.extraDigit);
  setup.elements = input_.object.HasElements() ? &input_.object.elements : nullptr;
  setup.designation = input_.object.designation;
  setup.temporaryDesignation = input_.object.temporaryDesignation;

  out.outcome = FrameOutcome::kNotSolved;
  // Where the frame may point: its header, the object's place, the frames solved before.
  std::optional<SkyPlace> objectPlace;
  SkyPlace place;
  if (setup.elements != nullptr) {
    if (PredictedPosition(ReductionInputFor(setup), place.ra_hours, place.de_deg)) objectPlace = place;
  } else if (motion != nullptr) {
    motion->PlaceAt(out.jdUt, place.ra_hours, place.de_deg);
    objectPlace = place;
  }
  const bool headerPointing = HeaderPointing(frame, input_.settings);
  const SolvedFrame solved = SolveSeriesFrame(frame, pixels, input_.settings, objectPlace, extraHints, out.failure);
  if (!out.failure.empty()) return out;
  out.plateRmsRa_arcsec = solved.plate.rmsRa_arcsec;
  out.plateRmsDe_arcsec = solved.plate.rmsDe_arcsec;
  out.stars = static_cast<int>(std::count_if(solved.matches.begin(), solved.matches.end(),
                                             [](const MatchedReferenceStar& m) { return m.used; }));

  double px = 0, py = 0;
  if (pixel != nullptr) {
    px = pixel[0];
    py = pixel[1];
  } else if (!objectPlace || !solved.plate.SkyToPixel(objectPlace->ra_hours, objectPlace->de_deg, px, py)) {
    out.outcome = FrameOutcome::kNotMeasured;
    out.failure = "The object's place at the frame's time is not known.";
    return out;
  }
  std::optional<PredictedTrail> trail =
      ObjectTrailOnFrame(setup, solved.plate, out.jdUt, frame.param.ExpTime, setup.elements != nullptr ? nullptr : motion);
  if (!trail && pixelMotion != nullptr && frame.param.ExpTime > 0) {
    const double half = 0.5 * frame.param.ExpTime / kSecondsPerDay;
    trail = PredictedTrail{px - half * pixelMotion->perDayX, py - half * pixelMotion->perDayY,
                           px + half * pixelMotion->perDayX, py + half * pixelMotion->perDayY};
  }
  const double width = solved.detection.typicalFwhm;
  if (trail && MeasuredAsTrail(trail->Length(), width))
    MeasureTrailOnFrame(pixels, solved, setup, px, py, *trail, Nearest(), input_.day, out);
  else
    MeasureObjectOnFrame(pixels, solved, setup, px, py, Nearest(), input_.day, out);
  if (!headerPointing && out.measured())
    out.warningTexts.push_back("The frame's header gives no pointing: found from " + solved.hint.source + ".");
  return out;
}

NearestKnownOrbit SeriesMeasurer::Nearest() const {
  if (!input_.nearest) return {};
  return [this](double ra, double dec, double jd) {
    const std::lock_guard lock(naming_);
    return input_.nearest(ra, dec, jd);
  };
}

// The object found at table.x[1], y[1] reduced, named and judged: `trail` its fit, where it
// was measured so; `edgeReach` how far its measure reaches from its place (pixels).
void TakeObservation(const PixelSource& pixels, const SolvedFrame& solved, ObservationSetup& setup,
                     const ObjectsInfoType& table, const TrailFitResult* trail, double edgeReach,
                     const NearestKnownOrbit& nearest, const ReportDay& day, SeriesFrame& out) {
  const double width = solved.detection.typicalFwhm > 0 ? solved.detection.typicalFwhm : 3.0;
  const double px = out.predictedX, py = out.predictedY;
  // Without elements, the known object at the measured place names the measurement.
  OrbitType knownElements;
  const AllStarsObservation observation =
      ReduceWithAllStarsAndName(pixels, solved, table, setup, nearest, knownElements, trail);
  if (!observation.reduced.error.empty()) {
    out.failure = observation.reduced.error;
    return;
  }
  const ObjectsInfoType& t = observation.table;
  out.outcome = FrameOutcome::kMeasured;
  out.failure.clear();
  out.x = t.x[1];
  out.y = t.y[1];
  out.ra_hours = t.RaObs[1];
  out.de_deg = t.DeObs[1];
  out.mag = setup.photometry ? t.magObs[1] : 0;
  out.objectName = ObjectName(setup);
  out.hasElementResiduals = observation.reduced.summary.objectResiduals;
  out.dRaElements = observation.reduced.summary.dRa[1];
  out.dDeElements = observation.reduced.summary.dDe[1];
  out.warningTexts = observation.reduced.warnings;

  const auto warn = [&](SeriesWarning bit, const std::string& text) {
    out.warnings |= bit;
    out.warningTexts.push_back(text);
  };
  if (out.stars < kFewestGoodStars) warn(kFewStars, "The plate rests on " + std::to_string(out.stars) + " stars.");
  const double nearLimit = kNearStarWidths * width;
  bool nearStar = false;
  for (const DetectedStar& star : solved.detection.stars) {
    const double d = std::hypot(star.x - out.x, star.y - out.y);
    if (d > kSameStar_px && d < nearLimit) nearStar = true;
  }
  // A star of the catalogue that the object has run into is one detection with it.
  for (const FieldStar& star : solved.catalogue.stars) {
    double sx = 0, sy = 0;
    if (solved.plate.SkyToPixel(star.raAtEpoch, star.deAtEpoch, sx, sy) && std::hypot(sx - out.x, sy - out.y) < nearLimit)
      nearStar = true;
  }
  if (nearStar) warn(kNearStar, "Another star lies close to the object.");
  const double edge = std::min({out.x - 1, out.y - 1, out.cols - out.x, out.rows - out.y});
  if (edge < edgeReach || (trail != nullptr && trail->shareOnFrame < 1))
    warn(kNearEdge, "The object is close to the frame's edge.");
  if (out.snr < kFaintSnr) warn(kFaint, "The object is barely above the noise.");
  if (std::hypot(out.x - px, out.y - py) > kFarWidths * width)
    warn(kFarFromPrediction, "The object was found away from its predicted place.");

  out.needsDesignation = NeedsDesignation(setup);
  out.files = ObservationFiles(observation.table, observation.reduced, setup, day);
}

}  // namespace

void MeasureObjectOnFrame(const PixelSource& pixels, const SolvedFrame& solved, ObservationSetup& setup, double px,
                          double py, const NearestKnownOrbit& nearest, const ReportDay& day, SeriesFrame& out) {
  out.predictedX = px;
  out.predictedY = py;
  out.outcome = FrameOutcome::kNotMeasured;
  const double width = solved.detection.typicalFwhm > 0 ? solved.detection.typicalFwhm : 3.0;
  const int half = std::clamp(static_cast<int>(std::lround(kBoxWidths * width)), kSmallestBox, kLargestBox);
  if (px < 1 || py < 1 || px > out.cols || py > out.rows) {
    out.failure = "The object lies off the frame.";
    return;
  }
  // The road's steps: the sky around the box, then the re-centred centroid in it; once more
  // about where the object was found, so that it stands in the middle of the box.
  ObjectsInfoType table;
  table.No = 0;
  MeasuringBox box{static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)), half, half};
  for (int pass = 0; pass < 2; ++pass) {
    ClampBox(box, out.cols, out.rows, 0);
    MeasureLocalSkyAt(pixels, box, table);
    MeasurePositionAt(pixels, box, 0, false, 0, table);
    if (table.Pixels == 0) break;
    box.cx = static_cast<int>(std::lround(table.x[1]));
    box.cy = static_cast<int>(std::lround(table.y[1]));
  }
  const double ringInner = 2 * width + 2, ringOuter = ringInner + std::max(4.0, 2 * width);
  const ApertureMeasure light = MeasureAperture(pixels, table.x[1], table.y[1], 1.5 * width, ringInner, ringOuter);
  out.snr = light.valid && light.skyNoise > 0 && light.flux > 0
                ? light.flux / (light.skyNoise * std::sqrt(static_cast<double>(light.pixels)))
                : 0;
  if (table.Pixels == 0 || out.snr < kLeastSnr) {
    out.failure = "The object was not found above the noise.";
    return;
  }

  TakeObservation(pixels, solved, setup, table, nullptr, half + ringOuter - 1.5 * width, nearest, day, out);
}

void MeasureTrailOnFrame(const PixelSource& pixels, const SolvedFrame& solved, ObservationSetup& setup, double px,
                         double py, const PredictedTrail& trail, const NearestKnownOrbit& nearest, const ReportDay& day,
                         SeriesFrame& out) {
  out.predictedX = px;
  out.predictedY = py;
  out.outcome = FrameOutcome::kNotMeasured;
  const TrailFitResult fit = MeasureTrailedObject(pixels, solved, px, py, trail.dx(), trail.dy());
  if (!fit.valid) {
    out.failure = fit.failure;
    return;
  }
  out.snr = fit.fluxError > 0 ? fit.flux / fit.fluxError : 0;
  if (out.snr < kLeastSnr) {
    out.failure = "The object was not found above the noise.";
    return;
  }
  ObjectsInfoType table;
  table.No = 0;
  table.x[1] = fit.x;
  table.y[1] = fit.y;
  table.Pixels = static_cast<std::uint16_t>(std::min(fit.pixels, 65535));
  table.ObjPosErr = static_cast<float>(std::sqrt(0.5 * (fit.varX + fit.varY)));
  TakeObservation(pixels, solved, setup, table, &fit, TrailReach(fit.shape), nearest, day, out);
  if (!out.measured()) return;
  if (fit.Masked())
    out.warningTexts.push_back("Pixels of the trail were left out: " + std::to_string(fit.maskedByStars) +
                               " for stars, " + std::to_string(fit.saturated) + " saturated, " +
                               std::to_string(fit.rejected) + " outlying (a cosmic ray, a hot pixel).");
  if (fit.shapeRefined)
    out.warningTexts.push_back("The trail is measured " + std::to_string(std::lround(fit.shape.length_px)) +
                               " pixels long against " + std::to_string(std::lround(trail.Length())) + " predicted.");
}


namespace {

// Where a series stands: its frames (each stopped until measured), which are done, and what
// the first and the last frame gave the others.
struct SeriesRun {
  explicit SeriesRun(const SeriesInput& input) : done(input.frames.size(), false) {
    result.frames.resize(input.frames.size());
    for (std::size_t i = 0; i < input.frames.size(); ++i) {
      result.frames[i].path = input.frames[i];
      result.frames[i].outcome = FrameOutcome::kStopped;
      result.frames[i].failure = "The series was stopped before this frame.";
    }
  }
  void Take(std::size_t i, SeriesFrame frame) {
    result.frames[i] = std::move(frame);
    done[i] = true;
    ++doneCount;
  }
  double ShareDone() const { return static_cast<double>(doneCount) / result.frames.size(); }

  SeriesResult result;
  std::vector<bool> done;
  std::size_t doneCount = 0;
  std::optional<TwoPlaceMotion> motion;
  std::vector<PointingHint> hints;
};

// The object's motion from its places on the first and the last frame, and their centres as
// hints for the others; where either was not measured, the others are not measured either.
void TakeMotionOfEnds(std::size_t firstIndex, std::size_t lastIndex, SeriesRun& run) {
  const SeriesFrame& a = run.result.frames[firstIndex];
  const SeriesFrame& b = run.result.frames[lastIndex];
  if (a.measured() && b.measured()) {
    run.motion.emplace(a.ra_hours, a.de_deg, a.jdUt, b.ra_hours, b.de_deg, b.jdUt);
    run.hints.push_back({a.ra_hours, a.de_deg, "the first frame"});
    run.hints.push_back({b.ra_hours, b.de_deg, "the last frame"});
    return;
  }
  const std::string why = !a.measured() ? "The object was not measured on the first frame."
                                        : "The object was not measured on the last frame.";
  for (std::size_t i = 0; i < run.result.frames.size(); ++i) {
    if (run.done[i]) continue;
    SeriesFrame frame = run.result.frames[i];
    frame.outcome = FrameOutcome::kNotMeasured;
    frame.failure = why;
    run.Take(i, std::move(frame));
  }
}

// The motion of the observer's two clicks in pixels per day, between the mid-exposures of the
// first and the last frame; nothing when either header cannot be read.
std::optional<PixelMotion> ClickedMotion(const SeriesInput& input) {
  const std::optional<ImageDateTime> start = MidExposureOf(input.frames.front(), input.settings);
  const std::optional<ImageDateTime> end = MidExposureOf(input.frames.back(), input.settings);
  if (!start || !end) return std::nullopt;
  const double days = ImageTimeJD(*end) - ImageTimeJD(*start);
  if (!(days > 0)) return std::nullopt;
  return PixelMotion{(input.object.lastX - input.object.firstX) / days, (input.object.lastY - input.object.firstY) / days};
}

// Measures the object at the observer's places on the first and the last frame that could
// be shown: unreadable frames before or after them (SortByMidExposure puts them last) do not
// count. False when `progress` stopped the series.
bool MeasureEnds(const SeriesMeasurer& measurer, const SeriesInput& input, const WorkProgress& progress,
                 SeriesRun& run) {
  const std::size_t count = input.frames.size();
  const double first[2] = {input.object.firstX, input.object.firstY};
  const double last[2] = {input.object.lastX, input.object.lastY};
  const std::optional<PixelMotion> pixelMotion = ClickedMotion(input);
  const auto measureEnd = [&](std::size_t i, const double* place) {
    run.Take(i, measurer.Measure(i, nullptr, place, {}, pixelMotion ? &*pixelMotion : nullptr));
    return run.result.frames[i].outcome != FrameOutcome::kUnreadable;
  };
  std::size_t firstIndex = 0;
  while (!measureEnd(firstIndex, first) && firstIndex + 1 < count) ++firstIndex;
  std::size_t lastIndex = count - 1;
  while (lastIndex > firstIndex) {
    if (!KeepWorking(progress, run.ShareDone())) return false;
    if (measureEnd(lastIndex, last)) break;
    --lastIndex;
  }
  TakeMotionOfEnds(firstIndex, lastIndex, run);
  return true;
}

// The frames not done yet, on as many threads as asked; progress and stopping from this
// one. False when `progress` stopped the series.
bool MeasureOthers(const SeriesMeasurer& measurer, const SeriesInput& input, const WorkProgress& progress,
                   SeriesRun& run) {
  std::vector<std::size_t> queue;
  for (std::size_t i = 0; i < run.done.size(); ++i)
    if (!run.done[i]) queue.push_back(i);
  const TwoPlaceMotion* motion = run.motion ? &*run.motion : nullptr;
  const double count = static_cast<double>(run.result.frames.size());
  return ForEachIndex(
      queue.size(), input.threads,
      [&](std::size_t k) { run.result.frames[queue[k]] = measurer.Measure(queue[k], motion, nullptr, run.hints); },
      [&](std::size_t measured) { return KeepWorking(progress, (run.doneCount + measured) / count); });
}

}  // namespace

std::optional<ImageDateTime> MidExposureOf(const std::string& path, const InitDataType& settings) {
  std::string failure;
  const FrameRead frame = ReadSeriesFrame(path, settings, failure, FrameContent::kHeaderOnly);
  if (!failure.empty()) return std::nullopt;
  return frame.param.Date;
}

std::vector<std::string> SortByMidExposure(const std::vector<std::string>& paths, const InitDataType& settings) {
  std::vector<std::pair<double, std::size_t>> keyed;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::optional<ImageDateTime> date = MidExposureOf(paths[i], settings);
    keyed.push_back({date ? ImageTimeJD(*date) : INFINITY, i});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> sorted;
  for (const auto& entry : keyed) sorted.push_back(paths[entry.second]);
  return sorted;
}

SeriesResult MeasureSeries(const SeriesInput& input, const WorkProgress& progress) {
  SeriesRun run(input);
  if (input.frames.empty()) return run.result;
  const SeriesMeasurer measurer(input);
  // Without elements the first and the last frame come first: their plates turn the two
  // places into the object's motion, and their centres point the way for the others.
  if (!input.object.HasElements() && !MeasureEnds(measurer, input, progress, run)) {
    run.result.stopped = true;
    return run.result;
  }
  run.result.stopped = !MeasureOthers(measurer, input, progress, run);
  if (!run.result.stopped) KeepWorking(progress, 1.0);
  FitSeriesMotion(run.result);
  return run.result;
}

SeriesFrame MeasureFrameAt(const SeriesInput& input, std::size_t index, double x, double y,
                           const SeriesResult* measured) {
  std::vector<PointingHint> hints;
  if (measured != nullptr)
    for (const SeriesFrame& frame : measured->frames)
      if (frame.measured()) hints.push_back({frame.ra_hours, frame.de_deg, "a frame of the series"});
  const double place[2] = {x, y};
  return SeriesMeasurer(input).Measure(index, nullptr, place, hints);
}

void FitSeriesMotion(SeriesResult& result, const std::vector<int>& dropped) {
  std::vector<TimedPlace> places;
  std::vector<std::size_t> index;
  int clear = 0;
  for (std::size_t i = 0; i < result.frames.size(); ++i) {
    SeriesFrame& frame = result.frames[i];
    frame.hasFitResiduals = false;
    frame.outlier = false;
    frame.dRaFit = frame.dDeFit = 0;
    if (!frame.measured()) continue;
    const bool use = std::find(dropped.begin(), dropped.end(), static_cast<int>(i)) == dropped.end();
    places.push_back({frame.jdUt, frame.ra_hours, frame.de_deg, use});
    index.push_back(i);
    if (use && !(frame.warnings & kNearStar)) ++clear;
  }
  // A star beside the object pulls it off the curve for several frames in a row, too many for
  // the fit to tell them as outliers: they stay out of it while enough others are left.
  if (clear >= kFewestFittedPlaces)
    for (std::size_t k = 0; k < index.size(); ++k)
      if (result.frames[index[k]].warnings & kNearStar) places[k].use = false;
  std::vector<MotionResidual> residuals;
  result.fit = FitMotion(places, residuals);
  if (!result.fit.valid()) return;
  for (std::size_t k = 0; k < index.size(); ++k) {
    SeriesFrame& frame = result.frames[index[k]];
    frame.hasFitResiduals = true;
    frame.dRaFit = residuals[k].dRa_arcsec;
    frame.dDeFit = residuals[k].dDe_arcsec;
    frame.outlier = residuals[k].outlier;
  }
}

std::vector<ReportFileText> SeriesReportFiles(const SeriesResult& result, const std::vector<int>& chosen) {
  std::vector<ReportFileText> files;
  for (int i : chosen) {
    if (i < 0 || i >= static_cast<int>(result.frames.size()) || !result.frames[i].measured()) continue;
    for (const ReportFileText& part : result.frames[i].files) {
      auto file = std::find_if(files.begin(), files.end(), [&](const ReportFileText& f) { return f.name == part.name; });
      if (file == files.end()) {
        files.push_back({part.name, part.header, {}});
        file = files.end() - 1;
      }
      file->lines.insert(file->lines.end(), part.lines.begin(), part.lines.end());
      // A file whose lines must fit what it holds (ADES.PSV's columns) fits each frame's in
      // turn to what the frames before left; every frame's share of a file is made alike.
      if (part.fitToHeld && file->fitToHeld) {
        file->fitToHeld = [before = file->fitToHeld, fit = part.fitToHeld](const std::string& held) {
          return fit(before(held));
        };
      } else if (part.fitToHeld) {
        file->fitToHeld = part.fitToHeld;
      }
    }
  }
  return files;
}

std::vector<int> EveryNthFrame(const SeriesResult& result, int n) {
  std::vector<int> chosen;
  int seen = 0;
  for (std::size_t i = 0; i < result.frames.size(); ++i) {
    const SeriesFrame& frame = result.frames[i];
    if (!frame.measured() || frame.outlier) continue;
    if (seen++ % std::max(1, n) == 0) chosen.push_back(static_cast<int>(i));
  }
  return chosen;
}

}  // namespace qv
