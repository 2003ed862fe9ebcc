#include "night/frame_stack.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "catalogues/angular_distance.h"
#include "core/angle_units.h"
#include "core/index_worker.h"
#include "core/median.h"
#include "images/image_date.h"
#include "observation/frame_solving.h"
#include "observation/measurement_reduction.h"
#include "observation/observation_reduction.h"
#include "night/series_frames.h"
#include "night/stack_measurement.h"
#include "night/two_place_motion.h"
#include "reduction/aperture_photometry.h"
#include "reduction/gaussian_width.h"
#include "reduction/standard_coordinates.h"
#include "reduction/trailed_source_fit.h"
#include "stacking/frame_combination.h"

namespace qv {

namespace {

// A catalogue star of two frames is one when their places lie closer than this.
constexpr double kSameStar_arcsec = 1.0;
// A frame's flux scale rests on at least this many stars it shares with the reference.
constexpr int kFewestScaleStars = 3;
// Pairs whose flux ratio lies farther than this share from the median ratio are left out of it.
constexpr double kScaleSpread = 0.2;
// The object's neighbourhood, in star widths from its place (and half its trail besides),
// where the clipped pixels of each frame are told when they are at least this share of it:
// noise alone leaves a few, a frame under cloud (its noise brought up with its light) more.
constexpr double kWatchWidths = 2.0;
constexpr double kToldShare = 0.15;
// A star is left out of a stack on the object out to where its light falls to this share of
// the frame's pixel noise, and never farther than this many star widths.
constexpr double kMaskedNoise = 0.25;
constexpr double kMostMaskedWidths = 8;
constexpr double kMinutesPerDay = 1440;

// What the stack keeps of a frame after solving it: not its pixels (read again to resample).
struct SolvedFacts {
  std::string failure;
  bool read = false;
  ParamType param;
  double jd = 0, exposure = 0;
  PlateSolution plate;
  double sky = 0, noise = 0, fwhm = 0;
  struct Star {
    double ra = 0, de = 0, mag = 0, flux = 0;
    double x = 0, y = 0;  // on the frame
    bool usable = false;  // unsaturated, in the plate fit, with a flux
  };
  std::vector<Star> stars;
  int starsUsed = 0;
};

// How the object moves, as the stack takes it: what stands at (ra, de) at jd1 stands at
// (ra2, de2) at jd2 when it moves with the object.
struct ObjectMotion {
  enum Kind { kNone, kRate, kPlaces } kind = kNone;
  SkyMotion rate;
  std::function<void(double jd, double& ra, double& de)> place;

  // The move from jd1 to jd2, its places of the object worked out once: a stack moves every
  // node of a frame's map alike.
  struct Shift {
    Kind kind = kNone;
    double raTangent = 0, deTangent = 0;  // kRate: the standard coordinates of the move
    double ra1 = 0, de1 = 0, ra2 = 0, de2 = 0;  // kPlaces: the object's places
    void operator()(double ra, double de, double& raOut, double& deOut) const {
      if (kind == kNone) {
        raOut = ra;
        deOut = de;
      } else if (kind == kRate) {
        RaDecl(ra, de, raTangent, deTangent, raOut, deOut);
      } else {
        double x = 0, y = 0;
        StdCoordin(ra1, de1, ra, de, x, y);
        RaDecl(ra2, de2, x, y, raOut, deOut);
      }
    }
  };
  Shift From(double jd1, double jd2) const {
    Shift shift;
    shift.kind = jd1 == jd2 ? kNone : kind;
    if (shift.kind == kRate) {
      // Along the great circle of the rate's direction on the tangent plane at the place;
      // standard coordinates grow to the west.
      const double minutes = (jd2 - jd1) * kMinutesPerDay;
      shift.raTangent = -rate.raRate_arcsec_min * minutes / kArcsecPerRadian;
      shift.deTangent = rate.deRate_arcsec_min * minutes / kArcsecPerRadian;
    } else if (shift.kind == kPlaces) {
      place(jd1, shift.ra1, shift.de1);
      place(jd2, shift.ra2, shift.de2);
    }
    return shift;
  }
  void Move(double ra, double de, double jd1, double jd2, double& ra2, double& de2) const {
    From(jd1, jd2)(ra, de, ra2, de2);
  }
  // The rate at jd (arcseconds per minute, right ascension times cos declination).
  void RateAt(double jd, double& raRate, double& deRate) const {
    if (kind == kRate) {
      raRate = rate.raRate_arcsec_min;
      deRate = rate.deRate_arcsec_min;
    } else if (kind == kPlaces) {
      const double step = 1.0 / kMinutesPerDay;
      double ra0 = 0, de0 = 0, ra1 = 0, de1 = 0, x = 0, y = 0;
      place(jd - step / 2, ra0, de0);
      place(jd + step / 2, ra1, de1);
      StdCoordin(ra0, de0, ra1, de1, x, y);
      raRate = -x * kArcsecPerRadian;
      deRate = y * kArcsecPerRadian;
    } else {
      raRate = deRate = 0;
    }
  }
};

// The stars of a frame stacked on the object, as discs of the stack's grid out to where their
// light sinks well into the noise: they would trail through the stack, and the clipping takes
// only what stands out of the noise. The object is no catalogue star; where it passes one,
// that frame gives nothing there, as it should.
std::vector<MaskedDisc> StarDiscs(const SolvedFacts& frame, const ObjectMotion& motion, const FrameStack& stack) {
  std::vector<MaskedDisc> discs;
  if (motion.kind == ObjectMotion::kNone || frame.noise <= 0) return discs;
  const double sigma = (frame.fwhm > 0 ? frame.fwhm : 3.0) / kFwhmPerSigma;
  const ObjectMotion::Shift shift = motion.From(frame.jd, stack.jdMid);
  for (const auto& star : frame.stars) {
    if (star.flux <= 0) continue;
    double ra = 0, de = 0, movedRa = 0, movedDe = 0, x = 0, y = 0;
    frame.plate.PixelToSky(star.x, star.y, ra, de);
    shift(ra, de, movedRa, movedDe);
    if (!stack.plate.SkyToPixel(movedRa, movedDe, x, y)) continue;
    const double peak = star.flux / (2 * M_PI * sigma * sigma);
    const double radius = peak > kMaskedNoise * frame.noise
                              ? sigma * std::sqrt(2 * std::log(peak / (kMaskedNoise * frame.noise))) + 1
                              : 1.5 * sigma;
    discs.push_back({x, y, std::min(radius, kMostMaskedWidths * frame.fwhm)});
  }
  return discs;
}

class Stacker {
 public:
  Stacker(const StackInput& input, const WorkProgress& progress) : input_(input), progress_(progress) {}
  FrameStack Run();

 private:
  SolvedFacts Solve(std::size_t index, const std::vector<PointingHint>& extra) const;
  void SolveAll();
  std::vector<int> TakeSolvedFrames(FrameStack& stack) const;
  std::vector<int> FramesOfOneField(FrameStack& stack, const std::vector<int>& solved) const;
  void DateStack(FrameStack& stack, const std::vector<int>& used) const;
  bool ObjectPlaceAt(const ParamType& param, double jd, double& ra, double& de) const;
  bool FindMotion(FrameStack& stack, ObjectMotion& motion) const;
  void PlaceStackPlate(FrameStack& stack, const ObjectMotion& motion, const std::vector<int>& used) const;
  void ScaleFrames(FrameStack& stack, int reference);
  void FindZeroPoint(FrameStack& stack, int reference) const;
  CombinationOptions CombinationFor(const FrameStack& stack) const;
  bool AddFrames(FrameStack& stack, const std::vector<int>& used, const ObjectMotion& motion, FrameStacker& stacker,
                 std::vector<int>& added);
  void TakeCombined(FrameStack& stack, CombinedStack combined, const std::vector<int>& added,
                    const CombinationOptions& options) const;
  bool Progress(double share) {
    // The second try of frames not solved at first does not take the share back.
    lastShare_ = std::max(lastShare_, share);
    if (!KeepWorking(progress_, lastShare_)) stopped_ = true;
    return !stopped_;
  }

  const StackInput& input_;
  const WorkProgress& progress_;
  std::vector<SolvedFacts> facts_;
  std::vector<LevelScale> levels_;
  bool stopped_ = false;
  double lastShare_ = 0;
};

bool Stacker::ObjectPlaceAt(const ParamType& param, double jd, double& ra, double& de) const {
  if (!input_.object.HasElements()) return false;
  ObservationSetup setup = SetupForFrame(input_.settings, {}, param);
  setup.elements = &input_.object.elements;
  setup.param.Date = ImageDateOfJulianDate(jd);
  return PredictedPosition(ReductionInputFor(setup), ra, de);
}

SolvedFacts Stacker::Solve(std::size_t index, const std::vector<PointingHint>& extra) const {
  SolvedFacts out;
  const FrameRead frame = ReadSeriesFrame(input_.frames[index], input_.settings, out.failure,
                                          FrameContent::kWhole, input_.calibration.get());
  if (!out.failure.empty()) return out;
  out.read = true;
  out.param = frame.param;
  out.jd = ImageTimeJD(frame.param.Date);
  out.exposure = frame.param.ExpTime;
  std::optional<SkyPlace> objectPlace;
  SkyPlace place;
  if (ObjectPlaceAt(frame.param, out.jd, place.ra_hours, place.de_deg)) objectPlace = place;
  const ReadPixels pixels(frame);
  const SolvedFrame solved = SolveSeriesFrame(frame, pixels, input_.settings, objectPlace, extra, out.failure);
  if (!out.failure.empty()) return out;
  out.plate = solved.plate;
  const double width = solved.detection.typicalFwhm > 0 ? solved.detection.typicalFwhm : 3.0;
  out.sky = solved.detection.skyLevel;
  out.noise = solved.detection.skyNoise;
  out.fwhm = solved.detection.typicalFwhm;
  for (const MatchedReferenceStar& match : solved.matches) {
    const FieldStar& star = solved.catalogue.stars[match.catalogueIndex];
    SolvedFacts::Star s;
    s.ra = star.raAtEpoch;
    s.de = star.deAtEpoch;
    s.mag = star.record.mag;
    s.x = match.x;
    s.y = match.y;
    // The stars' light measured as the object's is on the stack: the zero point and the
    // frames' scales rest on it.
    const ApertureMeasure sky = SkyAroundSource(pixels, match.x, match.y, width, 0);
    if (sky.valid && !match.saturated) {
      const TrailedSourceFit light =
          FitTrailedSource(pixels, match.x, match.y, width / kFwhmPerSigma, 0, 0, sky.sky, sky.skyNoise, false);
      if (light.valid) s.flux = light.flux;
    }
    s.usable = match.used && !match.saturated && s.flux > 0;
    out.stars.push_back(s);
    if (match.used) ++out.starsUsed;
  }
  return out;
}

void Stacker::SolveAll() {
  const std::size_t count = input_.frames.size();
  facts_.assign(count, {});
  std::size_t finished = 0;  // by the passes before
  const auto share = [&](std::size_t solved) {
    return 0.5 * std::min(finished + solved, count) / std::max<std::size_t>(count, 1);
  };
  const auto pass = [&](const std::vector<std::size_t>& queue, const std::vector<PointingHint>& hints) {
    if (!ForEachIndex(
            queue.size(), input_.threads, [&](std::size_t k) { facts_[queue[k]] = Solve(queue[k], hints); },
            [&](std::size_t solved) { return Progress(share(solved)); }))
      return;
    finished += queue.size();
    // A stop asked for as the last frame was solved ends the stack before the next step.
    Progress(share(0));
  };
  std::vector<std::size_t> all(count);
  for (std::size_t i = 0; i < count; ++i) all[i] = i;
  pass(all, {});
  if (stopped_) return;
  // Frames that were read but not solved: once more where the solved frames point.
  std::vector<PointingHint> hints;
  std::vector<std::size_t> again;
  for (std::size_t i = 0; i < count; ++i) {
    const SolvedFacts& f = facts_[i];
    if (f.plate.solved()) {
      double ra = 0, de = 0;
      f.plate.PixelToSky((f.plate.cols + 1) / 2.0, (f.plate.rows + 1) / 2.0, ra, de);
      hints.push_back({ra, de, "a frame of the series"});
    } else if (f.read && ArcsecPerPixel(f.param) > 0) {
      again.push_back(i);
    }
  }
  if (!again.empty() && !hints.empty()) {
    pass(again, hints);
  }
}

bool Stacker::FindMotion(FrameStack& stack, ObjectMotion& motion) const {
  if (input_.alignment == StackAlignment::kOnStars) return true;
  if (input_.motion) {
    motion.kind = ObjectMotion::kRate;
    motion.rate = *input_.motion;
    return true;
  }
  const SolvedFacts& reference = facts_[stack.referenceIndex];
  if (input_.object.HasElements()) {
    motion.kind = ObjectMotion::kPlaces;
    const ParamType param = reference.param;
    double ra = 0, de = 0;
    if (!ObjectPlaceAt(param, reference.jd, ra, de)) {
      stack.failure = "The elements give no place of the object at the frames' times.";
      return false;
    }
    motion.place = [this, param](double jd, double& r, double& d) {
      if (!ObjectPlaceAt(param, jd, r, d)) r = d = 0;
    };
    return true;
  }
  // The observer's places on the first and the last frame that could be read.
  int first = -1, last = -1;
  for (std::size_t i = 0; i < facts_.size(); ++i)
    if (facts_[i].read) {
      if (first < 0) first = static_cast<int>(i);
      last = static_cast<int>(i);
    }
  if (first < 0 || first == last) {
    stack.failure = "The object's motion is not known: the series has no two frames to point it out on.";
    return false;
  }
  const SolvedFacts& a = facts_[first];
  const SolvedFacts& b = facts_[last];
  if (!a.plate.solved() || !b.plate.solved()) {
    stack.failure = std::string("The object's motion is not known: the ") + (!a.plate.solved() ? "first" : "last") +
                    " frame was not solved.";
    return false;
  }
  double ra0 = 0, de0 = 0, ra1 = 0, de1 = 0;
  a.plate.PixelToSky(input_.object.firstX, input_.object.firstY, ra0, de0);
  b.plate.PixelToSky(input_.object.lastX, input_.object.lastY, ra1, de1);
  const TwoPlaceMotion between(ra0, de0, a.jd, ra1, de1, b.jd);
  motion.kind = ObjectMotion::kPlaces;
  motion.place = [between](double jd, double& r, double& d) { between.PlaceAt(jd, r, d); };
  return true;
}

void Stacker::ScaleFrames(FrameStack& stack, int reference) {
  const SolvedFacts& ref = facts_[reference];
  levels_.assign(facts_.size(), {});
  for (std::size_t i = 0; i < facts_.size(); ++i) {
    StackedFrame& frame = stack.frames[i];
    if (!frame.used) continue;
    const SolvedFacts& f = facts_[i];
    // Pairs of the same star: the ratio of their summed fluxes, which the bright stars carry,
    // over the pairs near the median ratio (a ratio of two faint fluxes scatters and leans
    // high; a variable star or a blend stands off).
    std::vector<std::pair<double, double>> pairs;
    std::vector<double> ratios;
    for (const auto& star : f.stars) {
      if (!star.usable) continue;
      for (const auto& other : ref.stars)
        if (other.usable && AngularDistance(star.ra, star.de, other.ra, other.de) * kArcsecPerRadian < kSameStar_arcsec) {
          pairs.push_back({other.flux, star.flux});
          ratios.push_back(other.flux / star.flux);
          break;
        }
    }
    double scale = 1;
    if (static_cast<int>(pairs.size()) >= kFewestScaleStars) {
      const double median = MedianOf(ratios);
      double refSum = 0, frameSum = 0;
      for (const auto& [refFlux, frameFlux] : pairs)
        if (std::fabs(refFlux / frameFlux / median - 1) < kScaleSpread) {
          refSum += refFlux;
          frameSum += frameFlux;
        }
      scale = frameSum > 0 ? refSum / frameSum : median;
    } else if (static_cast<int>(i) != reference) {
      frame.note = "Too few stars in common with the reference frame to scale its brightness.";
    }
    frame.fluxScale = scale;
    const double noise = f.noise > 0 ? f.noise * scale : 1.0;
    levels_[i] = {f.sky, scale, ref.sky, 1.0 / (noise * noise)};
  }
}

void Stacker::FindZeroPoint(FrameStack& stack, int reference) const {
  // The stack has the reference frame's counts.
  std::vector<double> zeroPoints;
  for (const auto& star : facts_[reference].stars)
    if (star.usable && star.mag > -100) zeroPoints.push_back(star.mag + 2.5 * std::log10(star.flux));
  if (zeroPoints.empty()) return;
  const double median = MedianOf(zeroPoints);
  const double limit = input_.settings.maxMagErr > 0 ? input_.settings.maxMagErr : 0.5;
  double sum = 0;
  int kept = 0;
  for (double zp : zeroPoints)
    if (std::fabs(zp - median) < limit) {
      sum += zp;
      ++kept;
    }
  stack.zeroPoint = kept > 0 ? sum / kept : median;
}

// The 16-bit copy of the stack for the screen and the measuring steps: the values rounded,
// the pixels no frame covers at the sky's level, so that no edge of black pulls the sky.
void FillImage(FrameStack& stack, const SolvedFacts& reference) {
  ImageType& image = stack.image;
  image.Param = reference.param;
  image.Param.cols = static_cast<Word>(reference.plate.cols);
  image.Param.rows = static_cast<Word>(reference.plate.rows);
  image.Param.Date = stack.date;
  image.Param.ValueFactor = 1;
  image.Param.ValueOffset = 0;
  image.Param.Bits = 32;
  image.Param.Note = "Stack of " + std::to_string(stack.framesUsed) + " frames " +
                     (stack.alignment == StackAlignment::kOnObject ? "on the object" : "on the stars");
  image.Path.clear();
  image.Facts.timeIsUT = true;
  stack.plate.PixelToSky((stack.plate.cols + 1) / 2.0, (stack.plate.rows + 1) / 2.0, image.Facts.pointingRa,
                         image.Facts.pointingDe);
  std::vector<double> sample;
  const std::size_t step = std::max<std::size_t>(1, stack.pixels.size() / 20000);
  for (std::size_t i = 0; i < stack.pixels.size(); i += step)
    if (std::isfinite(stack.pixels[i])) sample.push_back(stack.pixels[i]);
  const double sky = MedianOf(sample);
  for (double& v : sample) v = std::fabs(v - sky);
  const double noise = 1.4826 * MedianOf(sample);
  if (!AllocatePixelRows(image.PImage, image.Param.cols, image.Param.rows)) {
    stack.failure = "Not enough memory for the stack's picture.";
    return;
  }
  for (int y = 1; y <= image.Param.rows; ++y) {
    Word* row = image.Row(y);
    const float* values = stack.pixels.data() + static_cast<std::size_t>(y - 1) * image.Param.cols;
    for (int x = 0; x < image.Param.cols; ++x) {
      const double v = std::isfinite(values[x]) ? values[x] : sky;
      row[x] = static_cast<Word>(std::clamp(std::lround(v), 0L, 65535L));
    }
  }
  image.Param.Bkground = static_cast<Word>(std::clamp(std::lround(sky - 3 * noise), 0L, 65535L));
  image.Param.Range = static_cast<Word>(std::clamp(std::lround(25 * std::max(noise, 1.0)), 1L, 65535L));
  image.Valid = true;
}

// What the stack, and every frame it had not come to, say when the observer stopped it.
constexpr const char* kStoppedText = "The stack was stopped.";

// `stack` as the observer stopped it.
FrameStack Stopped(FrameStack stack) {
  stack.stopped = true;
  stack.failure = kStoppedText;
  return stack;
}

// The frames' times and solutions into the stack's list; the frames that were solved.
std::vector<int> Stacker::TakeSolvedFrames(FrameStack& stack) const {
  std::vector<int> solved;
  for (std::size_t i = 0; i < facts_.size(); ++i) {
    StackedFrame& frame = stack.frames[i];
    const SolvedFacts& f = facts_[i];
    frame.jdMid = f.read ? f.jd : 0;
    frame.exposure_s = f.exposure;
    frame.stars = f.starsUsed;
    frame.reason = f.failure;
    if (f.plate.solved() && f.failure.empty()) solved.push_back(static_cast<int>(i));
  }
  return solved;
}

// The solved frames that show the field of the middle one, marked used. A frame solved far
// from the others shows another field: it does not cover the middle of the reference frame.
std::vector<int> Stacker::FramesOfOneField(FrameStack& stack, const std::vector<int>& solved) const {
  const int firstReference = solved[solved.size() / 2];
  double centreRa = 0, centreDe = 0;
  const PlateSolution& firstPlate = facts_[firstReference].plate;
  firstPlate.PixelToSky((firstPlate.cols + 1) / 2.0, (firstPlate.rows + 1) / 2.0, centreRa, centreDe);
  std::vector<int> used;
  for (int i : solved) {
    double x = 0, y = 0;
    const PlateSolution& plate = facts_[i].plate;
    if (!plate.SkyToPixel(centreRa, centreDe, x, y) || x < 1 || y < 1 || x > plate.cols || y > plate.rows) {
      stack.frames[i].reason = "The frame shows another field than the reference frame.";
      continue;
    }
    stack.frames[i].used = true;
    used.push_back(i);
  }
  return used;
}

// The reference frame (the middle one of those used) and the stack's time: the used frames'
// mean mid-exposure weighted by their exposures.
void Stacker::DateStack(FrameStack& stack, const std::vector<int>& used) const {
  const int reference = used[used.size() / 2];
  stack.referenceIndex = reference;
  const SolvedFacts& ref = facts_[reference];
  double weights = 0, sum = 0;
  for (int i : used) {
    const double w = facts_[i].exposure > 0 ? facts_[i].exposure : 1.0;
    weights += w;
    sum += w * (facts_[i].jd - ref.jd);
  }
  stack.jdMid = ref.jd + sum / weights;
  stack.date = ImageDateOfJulianDate(stack.jdMid);
  stack.framesUsed = static_cast<int>(used.size());
  stack.typicalFwhm_px = ref.fwhm;
}

// The stack's plate: the reference plate moved with the object from the reference's time
// to the stack's. Moving the tangent point moves every place alike to first order; the
// anchor (the object, else the middle) is then put exactly where the motion takes it. Then
// the object's place on the stack and its trail.
void Stacker::PlaceStackPlate(FrameStack& stack, const ObjectMotion& motion, const std::vector<int>& used) const {
  const SolvedFacts& ref = facts_[stack.referenceIndex];
  stack.plate = ref.plate;
  if (motion.kind == ObjectMotion::kNone) return;
  double ax = (ref.plate.cols + 1) / 2.0, ay = (ref.plate.rows + 1) / 2.0;
  if (motion.kind == ObjectMotion::kPlaces) {
    double ra = 0, de = 0, x = 0, y = 0;
    motion.place(ref.jd, ra, de);
    if (ref.plate.SkyToPixel(ra, de, x, y)) {
      ax = x;
      ay = y;
    }
  }
  double ra = 0, de = 0, targetRa = 0, targetDe = 0;
  ref.plate.PixelToSky(ax, ay, ra, de);
  motion.Move(ra, de, ref.jd, stack.jdMid, targetRa, targetDe);
  motion.Move(ref.plate.ra0, ref.plate.de0, ref.jd, stack.jdMid, stack.plate.ra0, stack.plate.de0);
  for (int pass = 0; pass < 3; ++pass) {
    double qRa = 0, qDe = 0, ex = 0, ey = 0;
    stack.plate.PixelToSky(ax, ay, qRa, qDe);
    StdCoordin(qRa, qDe, targetRa, targetDe, ex, ey);
    RaDecl(stack.plate.ra0, stack.plate.de0, ex, ey, stack.plate.ra0, stack.plate.de0);
  }
  if (motion.kind == ObjectMotion::kPlaces) {
    double oRa = 0, oDe = 0;
    motion.place(stack.jdMid, oRa, oDe);
    stack.objectPlaceKnown = stack.plate.SkyToPixel(oRa, oDe, stack.objectX, stack.objectY);
  }
  // The trail of the mean exposure, where the stack's middle moves in it.
  double exposures = 0;
  for (int i : used) exposures += facts_[i].exposure;
  const double halfExposure = exposures / used.size() / 2 / 86400;
  double cRa = 0, cDe = 0, ra0 = 0, de0 = 0, ra1 = 0, de1 = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  const double cx = (stack.plate.cols + 1) / 2.0, cy = (stack.plate.rows + 1) / 2.0;
  stack.plate.PixelToSky(cx, cy, cRa, cDe);
  motion.Move(cRa, cDe, stack.jdMid, stack.jdMid - halfExposure, ra0, de0);
  motion.Move(cRa, cDe, stack.jdMid, stack.jdMid + halfExposure, ra1, de1);
  if (stack.plate.SkyToPixel(ra0, de0, x0, y0) && stack.plate.SkyToPixel(ra1, de1, x1, y1)) {
    stack.objectTrailX_px = x1 - x0;
    stack.objectTrailY_px = y1 - y0;
  }
}

// How the frames are combined, with the object's neighbourhood watched where it is known.
CombinationOptions Stacker::CombinationFor(const FrameStack& stack) const {
  const SolvedFacts& ref = facts_[stack.referenceIndex];
  CombinationOptions options;
  options.how = input_.combination == StackCombination::kMedian ? Combination::kMedian : Combination::kClippedMean;
  options.kappa = input_.clipSigma;
  options.threads = std::max(1, input_.threads);
  if (stack.objectPlaceKnown) {
    const double reach = kWatchWidths * (ref.fwhm > 0 ? ref.fwhm : 3.0) +
                         0.5 * std::hypot(stack.objectTrailX_px, stack.objectTrailY_px);
    options.watchX0 = static_cast<int>(std::floor(stack.objectX - reach));
    options.watchX1 = static_cast<int>(std::ceil(stack.objectX + reach));
    options.watchY0 = static_cast<int>(std::floor(stack.objectY - reach));
    options.watchY1 = static_cast<int>(std::ceil(stack.objectY + reach));
  }
  return options;
}

// Each used frame read again, resampled into the stack's grid and set aside; `added` the
// frames that were. False when the observer stopped the stack or a frame could not be kept
// (the stack's failure says which).
bool Stacker::AddFrames(FrameStack& stack, const std::vector<int>& used, const ObjectMotion& motion,
                        FrameStacker& stacker, std::vector<int>& added) {
  const PlateSolution& reference = facts_[stack.referenceIndex].plate;
  const PlateSolution& stackPlate = stack.plate;
  for (std::size_t n = 0; n < used.size(); ++n) {
    if (!Progress(0.5 + 0.4 * n / used.size())) return false;
    const int i = used[n];
    StackedFrame& frame = stack.frames[i];
    std::string failure;
    const FrameRead read =
        ReadSeriesFrame(input_.frames[i], input_.settings, failure, FrameContent::kWhole, input_.calibration.get());
    if (!failure.empty()) {
      frame.used = false;
      frame.reason = failure;
      continue;
    }
    FrameView view;
    view.cols = read.param.cols;
    view.rows = read.param.rows;
    for (int y = 1; y <= view.rows; ++y) view.rowData.push_back(read.Row(y));
    if (!read.unusable.empty()) view.unusable = read.unusable.data();
    const PlateSolution& plate = facts_[i].plate;
    const ObjectMotion::Shift shift = motion.From(stack.jdMid, facts_[i].jd);
    const PixelMap map(reference.cols, reference.rows, [&](double x, double y, double& fx, double& fy) {
      double ra = 0, de = 0, movedRa = 0, movedDe = 0;
      stackPlate.PixelToSky(x, y, ra, de);
      shift(ra, de, movedRa, movedDe);
      return plate.SkyToPixel(movedRa, movedDe, fx, fy);
    });
    if (!stacker.Add(view, map, levels_[i], failure, StarDiscs(facts_[i], motion, stack))) {
      stack.failure = failure;
      return false;
    }
    added.push_back(i);
  }
  return true;
}

// The combined pixels into the stack, and what the clipping left out of each added frame.
void Stacker::TakeCombined(FrameStack& stack, CombinedStack combined, const std::vector<int>& added,
                           const CombinationOptions& options) const {
  for (std::size_t k = 0; k < added.size(); ++k) {
    StackedFrame& frame = stack.frames[added[k]];
    frame.rejectedPixels = combined.rejectedPixels[k];
    frame.rejectedAtObject = combined.rejectedWatched[k];
    const double watched = static_cast<double>(options.watchX1 - options.watchX0 + 1) *
                           (options.watchY1 - options.watchY0 + 1);
    if (stack.objectPlaceKnown && frame.rejectedAtObject >= kToldShare * watched)
      frame.note += (frame.note.empty() ? "" : " ") + std::to_string(frame.rejectedAtObject) +
                   " of its pixels at the object stood off the other frames and were left out (a trail or a star"
                   " crossing it).";
  }
  stack.framesUsed = static_cast<int>(added.size());
  stack.pixels = std::move(combined.pixels);
}

FrameStack Stacker::Run() {
  FrameStack stack;
  stack.alignment = input_.alignment;
  stack.combination = input_.combination;
  stack.clipSigma = input_.clipSigma;
  for (const std::string& path : input_.frames) {
    StackedFrame frame;
    frame.path = path;
    frame.reason = kStoppedText;
    stack.frames.push_back(frame);
  }
  if (input_.frames.empty()) {
    stack.failure = "No frames to stack.";
    return stack;
  }
  SolveAll();
  if (stopped_) return Stopped(std::move(stack));
  const std::vector<int> solved = TakeSolvedFrames(stack);
  if (solved.empty()) {
    stack.failure = "No frame of the series was solved.";
    return stack;
  }
  const std::vector<int> used = FramesOfOneField(stack, solved);
  DateStack(stack, used);

  ObjectMotion motion;
  if (!FindMotion(stack, motion)) return stack;
  motion.RateAt(stack.jdMid, stack.motionRa_arcsec_min, stack.motionDe_arcsec_min);
  PlaceStackPlate(stack, motion, used);
  ScaleFrames(stack, stack.referenceIndex);
  FindZeroPoint(stack, stack.referenceIndex);

  const CombinationOptions options = CombinationFor(stack);
  const SolvedFacts& ref = facts_[stack.referenceIndex];
  FrameStacker stacker(ref.plate.cols, ref.plate.rows, options);
  std::vector<int> added;
  if (!AddFrames(stack, used, motion, stacker, added)) {
    if (stopped_) return Stopped(std::move(stack));
    return stack;
  }
  CombinedStack combined = stacker.Combine([&](double share) { return Progress(0.9 + 0.1 * share); });
  if (combined.stopped) return Stopped(std::move(stack));
  if (!combined.failure.empty()) {
    stack.failure = combined.failure;
    return stack;
  }
  TakeCombined(stack, std::move(combined), added, options);
  FillImage(stack, ref);
  return stack;
}

}  // namespace

FrameStack StackFrames(const StackInput& input, const WorkProgress& progress) {
  return Stacker(input, progress).Run();
}

}  // namespace qv
