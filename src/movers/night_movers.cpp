#include "movers/night_movers.h"

#include <algorithm>
#include <cmath>

#include "core/angle_units.h"
#include "core/index_worker.h"
#include "ephem/orbits/known_objects.h"
#include "ephem/orbits/orbit_store.h"
#include "movers/known_on_frames.h"
#include "night/series_frames.h"
#include "observation/measurement_reduction.h"
#include "observation/observation_reduction.h"

namespace qv::movers {

namespace {

// A frame counts as seeing the object when it was measured where it was looked for and on
// the night's motion; a known object looked for where its orbit puts it, at this S/N (in the
// measuring aperture) at least besides: looked for on noise, it is measured on a noise bump
// now and then. A tracklet's object is there: the tracklet showed it.
constexpr double kSeenSnr = 4.0;
// Shares of the work: reading and solving the frames, then measuring the movers on them.
constexpr double kReadingShare = 0.6;

// Where a mover is looked for on a used frame: its pixel place, or false when it is not on it.
using PlaceOnFrame = std::function<bool(const NightFrame& frame, std::size_t linked, double& x, double& y)>;

struct MoverPlan {
  NightMover mover;
  PlaceOnFrame place;
};

// The frame's share of a measurement set before the object is measured on it.
SeriesFrame FrameFigures(const NightFrame& frame) {
  SeriesFrame out;
  out.path = frame.path;
  out.date = frame.param.Date;
  out.jdUt = frame.jdUt;
  out.cols = frame.cols;
  out.rows = frame.rows;
  out.plateRmsRa_arcsec = frame.solved.plate.rmsRa_arcsec;
  out.plateRmsDe_arcsec = frame.solved.plate.rmsDe_arcsec;
  out.stars = frame.solved.plate.starsUsed;
  return out;
}

// The setup of a mover's measurement on a frame: named as the mover is.
ObservationSetup SetupFor(const NightMoversInput& input, const NightFrame& frame, const NightMover& mover) {
  ObservationSetup setup = SetupForFrame(input.settings, input.report, frame.param, frame.path, input.photometry);
  setup.elements = mover.elements.Valid ? &mover.elements : nullptr;
  setup.designation = mover.designation;
  setup.temporaryDesignation = mover.temporaryDesignation;
  return setup;
}

// Measures every mover on every used frame it is on (frames on `threads` threads, the
// pixels of one read once): measured[mover][linked frame], outcome kStopped where not looked for.
std::vector<std::vector<SeriesFrame>> MeasureMovers(const NightMoversInput& input, const NightMoversResult& result,
                                                    const std::vector<MoverPlan>& plans, const WorkProgress& progress,
                                                    bool& stopped) {
  const std::vector<int>& linked = result.candidates.nightFrame;
  std::vector<std::vector<SeriesFrame>> measured(plans.size(), std::vector<SeriesFrame>(linked.size()));
  const double count = static_cast<double>(std::max<std::size_t>(1, linked.size()));
  const bool whole = ForEachIndex(
      linked.size(), input.threads,
      [&](std::size_t f) {
        const NightFrame& frame = result.frames[linked[f]];
        std::string failure;
        const FrameRead read =
            ReadSeriesFrame(frame.path, input.settings, failure, FrameContent::kWhole, input.calibration.get());
        for (std::size_t m = 0; m < plans.size(); ++m) {
          SeriesFrame& out = measured[m][f];
          out.outcome = FrameOutcome::kStopped;
          double x = 0, y = 0;
          if (!plans[m].place(frame, f, x, y)) continue;
          out = FrameFigures(frame);
          if (!failure.empty()) {
            out.outcome = FrameOutcome::kUnreadable;
            out.failure = failure;
            continue;
          }
          ObservationSetup setup = SetupFor(input, frame, plans[m].mover);
          MeasureObjectOnFrame(ReadPixels(read), frame.solved, setup, x, y, {}, input.day, out);
        }
      },
      [&](std::size_t done) { return KeepWorking(progress, kReadingShare + (1 - kReadingShare) * done / count); });
  stopped = !whole;
  return measured;
}

bool Seen(const SeriesFrame& frame, const NightMover& mover) {
  return frame.measured() && !frame.outlier && (mover.fromTracklet || frame.snr >= kSeenSnr) &&
         !(frame.warnings & kFarFromPrediction);
}

// The mover's frames looked for, its motion fit, the frames it is reported on and its figures.
void TakeMeasures(NightMover& mover, std::vector<SeriesFrame> frames, const NightPlane& plane) {
  for (SeriesFrame& frame : frames)
    if (frame.outcome != FrameOutcome::kStopped) mover.series.frames.push_back(std::move(frame));
  FitSeriesMotion(mover.series);
  mover.reported.clear();
  double magnitudes = 0;
  int magnitudeCount = 0;
  for (std::size_t i = 0; i < mover.series.frames.size(); ++i) {
    const SeriesFrame& frame = mover.series.frames[i];
    if (!Seen(frame, mover)) continue;
    mover.reported.push_back(static_cast<int>(i));
    if (frame.mag > 0) {
      magnitudes += frame.mag;
      ++magnitudeCount;
    }
  }
  mover.magnitude = magnitudeCount > 0 ? magnitudes / magnitudeCount : 0;
  if (mover.reported.size() < 2) return;
  const SeriesFrame& a = mover.series.frames[mover.reported.front()];
  const SeriesFrame& b = mover.series.frames[mover.reported.back()];
  const PlanePoint pa = plane.ToPlane(a.ra_hours, a.de_deg), pb = plane.ToPlane(b.ra_hours, b.de_deg);
  const double minutes = (b.jdUt - a.jdUt) * 1440;
  if (minutes <= 0) return;
  mover.rate_arcsecPerMin = std::hypot(pb.xi - pa.xi, pb.eta - pa.eta) / minutes;
  const double angle = std::atan2(pb.xi - pa.xi, pb.eta - pa.eta) / kDegToRad;
  mover.positionAngle_deg = angle < 0 ? angle + 360 : angle;
}

// The S/N a frame would give an object of magnitude `mag`: its light from the frame's zero
// point, against the sky's noise over a star image's area.
double PredictedSnr(const NightFrame& frame, double mag) {
  if (frame.zeroPoint == 0 || !std::isfinite(mag) || frame.sources.skyNoise <= 0) return 0;
  const double flux = std::pow(10.0, -0.4 * (mag - frame.zeroPoint));
  const double sigma = (frame.sources.typicalFwhm > 0 ? frame.sources.typicalFwhm : 3.0) / 2.3548;
  return flux / (frame.sources.skyNoise * std::sqrt(4 * M_PI) * sigma);
}

// The place of a tracklet's line on a used frame.
PlaceOnFrame TrackletPlace(const Tracklet& tracklet, const NightCandidates& candidates) {
  return [line = tracklet.line, &candidates](const NightFrame& frame, std::size_t linked, double& x, double& y) {
    double ra = 0, de = 0;
    candidates.plane.ToSky(line.At(candidates.linkFrames[linked].minutes), ra, de);
    return frame.solved.plate.SkyToPixel(ra, de, x, y) && x >= 1 && y >= 1 && x <= frame.cols && y <= frame.rows;
  };
}

// The place of a known object on a used frame, where the store lists it on the frame.
PlaceOnFrame KnownPlace(const KnownOnFrames& known) {
  return [&known](const NightFrame& frame, std::size_t linked, double& x, double& y) {
    const std::optional<orbits::KnownObject>& listed = known.onFrame[linked];
    return listed && frame.solved.plate.SkyToPixel(listed->ra / kHoursToRad, listed->dec / kDegToRad, x, y);
  };
}

// A known object as a mover: its designation, and its orbit for the residuals.
NightMover KnownMover(const KnownOnFrames& known, const std::string& storePath) {
  NightMover mover;
  mover.kind = MoverKind::kKnown;
  mover.designation = known.object.designation;
  mover.name = orbits::DesignationText(known.object.designation);
  std::string error;
  if (const std::optional<orbits::CatalogueOrbit> orbit =
          orbits::TheKnownObjects().Find(storePath, known.object.designation, error))
    mover.elements = orbits::ElementsOf(*orbit);
  return mover;
}

NotSeenMover NotSeen(const KnownOnFrames& known, const NightMoversResult& result) {
  NotSeenMover out;
  out.name = orbits::DesignationText(known.object.designation);
  out.predictedMag = known.object.magnitude;
  for (std::size_t f = 0; f < known.onFrame.size(); ++f) {
    if (!known.onFrame[f]) continue;
    ++out.framesOn;
    out.predictedSnr = std::max(
        out.predictedSnr, PredictedSnr(result.frames[result.candidates.nightFrame[f]], known.onFrame[f]->magnitude));
  }
  return out;
}

}  // namespace

NightMoversResult FindNightMovers(const NightMoversInput& input, const WorkProgress& progress) {
  NightMoversResult result;
  result.frames = ReadNightFrames(
      input.frames, input.settings, input.threads,
      [&](double share) { return KeepWorking(progress, share * kReadingShare); }, input.calibration.get());
  if (std::any_of(result.frames.begin(), result.frames.end(),
                  [](const NightFrame& f) { return f.use == NightFrameUse::kStopped; })) {
    result.stopped = true;
    return result;
  }
  result.candidates = MovingCandidates(result.frames, input.link.maxRate);
  if (input.unknown) result.link = LinkTracklets(result.candidates.linkFrames, input.link);

  std::vector<KnownOnFrames> known;
  if (!input.storePath.empty()) {
    if (std::optional<std::vector<KnownOnFrames>> listed = KnownObjectsOnFrames(
            result.frames, result.candidates, input.settings, input.report, input.storePath, result.storeError))
      known = std::move(*listed);
  }

  // The movers to measure: the tracklets (named after the known object they are), then the
  // known objects bright enough that no tracklet is.
  std::vector<MoverPlan> plans;
  std::vector<bool> knownTaken(known.size(), false);
  for (const Tracklet& tracklet : result.link.tracklets) {
    MoverPlan plan;
    const std::optional<std::size_t> k = KnownObjectOfTracklet(tracklet, result.candidates, known);
    if (k) {
      knownTaken[*k] = true;
      plan.mover = KnownMover(known[*k], input.storePath);
    } else {
      plan.mover.temporaryDesignation = input.nextTemporaryDesignation ? input.nextTemporaryDesignation() : "";
      if (plan.mover.temporaryDesignation.empty()) {
        result.designationError = "No temporary designation is left for an unknown mover.";
        continue;
      }
      plan.mover.name = plan.mover.temporaryDesignation;
    }
    plan.mover.fromTracklet = true;
    plan.mover.trackletFrames = static_cast<int>(tracklet.points.size());
    plan.mover.expectedFalse = tracklet.expectedFalse;
    plan.mover.rate_arcsecPerMin = tracklet.rate;
    plan.mover.positionAngle_deg = tracklet.positionAngle;
    plan.place = TrackletPlace(tracklet, result.candidates);
    plans.push_back(std::move(plan));
  }
  std::vector<std::size_t> lookedFor;
  for (std::size_t k = 0; k < known.size(); ++k) {
    if (knownTaken[k]) continue;
    const double mag = known[k].object.magnitude;
    if (std::isfinite(mag) && mag > input.knownMagnitudeLimit) continue;
    lookedFor.push_back(k);
    plans.push_back({KnownMover(known[k], input.storePath), KnownPlace(known[k])});
  }

  std::vector<std::vector<SeriesFrame>> measured = MeasureMovers(input, result, plans, progress, result.stopped);
  if (result.stopped) return result;
  const std::size_t fromTracklets = plans.size() - lookedFor.size();
  const int fewest = std::max(3, input.link.minFrames);
  for (std::size_t m = 0; m < plans.size(); ++m) {
    NightMover mover = std::move(plans[m].mover);
    TakeMeasures(mover, std::move(measured[m]), result.candidates.plane);
    if (static_cast<int>(mover.reported.size()) >= fewest) {
      result.movers.push_back(std::move(mover));
    } else if (m >= fromTracklets) {
      result.notSeen.push_back(NotSeen(known[lookedFor[m - fromTracklets]], result));
    }
  }
  std::stable_sort(result.movers.begin(), result.movers.end(), [](const NightMover& a, const NightMover& b) {
    return a.kind == MoverKind::kKnown && b.kind != MoverKind::kKnown;
  });
  KeepWorking(progress, 1.0);
  return result;
}

std::vector<ReportFileText> MoverReportFiles(const NightMoversResult& result, const std::vector<int>& chosen) {
  // One series of every chosen mover's reported frames, mover after mover.
  SeriesResult all;
  std::vector<int> order;
  for (int m : chosen) {
    if (m < 0 || m >= static_cast<int>(result.movers.size())) continue;
    const NightMover& mover = result.movers[m];
    for (int i : mover.reported) {
      order.push_back(static_cast<int>(all.frames.size()));
      all.frames.push_back(mover.series.frames[i]);
    }
  }
  return SeriesReportFiles(all, order);
}

}  // namespace qv::movers
