/*
 * Solves a frame by first detecting its stars. Each pointing hint is then tried in turn: the
 * catalogue around it is read and the plate solved. When no hint solves, or the scale is unknown,
 * the blind search is the fallback. One WorkProgress is split into shares for these steps, and a
 * stop in any of them ends the solve with the Stopped message. A solved frame carries its plate,
 * the catalogue its indices name, the hint that led to it and the matches joined to the detected
 * stars.
 */
#include "observation/frame_solving.h"

#include "astrometry/detected_image_stars.h"
#include "astrometry/reference_choice.h"
#include "astrometry/solve_plate.h"
#include "observation/blind_frame_solving.h"
#include "ephem/equinox.h"
#include "observation/measurement_reduction.h"

namespace qv {

namespace {

// Shares of the progress: the detection, then the catalogue and the matching of each hint,
// and the blind search.
constexpr double kDetectionShare = 0.4;

std::vector<CatalogueStar> SolverCatalogue(const FieldStars& field) {
  std::vector<CatalogueStar> stars;
  stars.reserve(field.stars.size());
  for (const FieldStar& star : field.stars) stars.push_back({star.raAtEpoch, star.deAtEpoch, star.record.mag});
  return stars;
}

}  // namespace

SolvedFrame SolveFrame(const PixelSource& frame, const ParamType& param, const InitDataType& settings,
                       const std::vector<PointingHint>& hints, const WorkProgress& progress) {
  SolvedFrame solved;
  // Returns a copy of the frame as it stands, marked stopped.
  const auto stop = [&] {
    solved.stopped = true;
    solved.failure = SolveFailureMessage(SolveFailure::Stopped);
    return solved;
  };
  solved.detection = DetectStars(frame, DetectionSettings{}, [&](double share) {
    return KeepWorking(progress, share * kDetectionShare);
  });
  if (solved.detection.stopped) return stop();
  const std::vector<ImageStar> imageStars = ImageStarsOf(solved.detection);

  // A hint needs the scale; without one, only the blind search can solve the frame.
  const double arcsecPerPixel = ArcsecPerPixel(param);
  // Without a positive scale no hint is tried, and the whole share after detection goes to the
  // blind search.
  const std::size_t usable = arcsecPerPixel > 0 ? hints.size() : 0;
  // The hints share the progress with the blind search, which comes after them when they
  // lead nowhere.
  const double hintShare = (1.0 - kDetectionShare) / (usable + 1);
  // With two usable hints hintShare is 0.6 / 3 = 0.2: hint 0 runs from 0.4 to 0.6, hint 1 from 0.6
  // to 0.8, and the blind search from 0.8 to 1.0. In each hint the catalogue read takes the first
  // tenth and the plate solve the rest.
  for (std::size_t i = 0; i < usable; ++i) {
    const double start = kDetectionShare + i * hintShare;
    // Set before the attempt, so a frame that fails everywhere keeps the last hint tried.
    solved.hint = hints[i];
    SolveHint hint;
    hint.ra = hints[i].ra_hours;
    hint.de = hints[i].de_deg;
    hint.arcsecPerPixel = arcsecPerPixel;
    const SkyRegion region = CatalogueRegionFor(hint, frame.cols(), frame.rows());
    solved.catalogue = ReadFieldCatalogueStars(settings, region.ra, region.de, region.radius_deg, EquinoxYear(ImageEpochJD(param.Date)));
    // An unsupported catalogue ends the solve at once, with no further hints and no blind search.
    if (!solved.catalogue.catalogueSupported) {
      solved.failure = "The selected catalogue gives no stars to match.";
      return solved;
    }
    if (!KeepWorking(progress, start + 0.1 * hintShare)) return stop();
    solved.plate = SolvePlate(imageStars, frame.cols(), frame.rows(), SolverCatalogue(solved.catalogue), hint,
                              [&](double share) { return KeepWorking(progress, start + (0.1 + 0.9 * share) * hintShare); });
    if (solved.plate.failure == SolveFailure::Stopped) return stop();
    if (solved.plate.solved()) {
      solved.failure.clear();
      solved.matches = MatchedStars(solved.plate, solved.detection);
      return solved;
    }
    // Each failure overwrites the last, so only the final hint's message remains, followed by the
    // count when more than one was tried.
    solved.failure = SolveFailureMessage(solved.plate.failure);
  }
  if (usable > 1) solved.failure += "\r(" + std::to_string(usable) + " pointings tried)";

  const double blindStart = kDetectionShare + usable * hintShare;
  BlindFrameSolution blind = SolveFrameBlind(imageStars, frame.cols(), frame.rows(), param, settings,
                                             [&](double share) { return KeepWorking(progress, blindStart + share * hintShare); });
  if (blind.stopped) return stop();
  if (!blind.failure.empty()) {
    // Without usable hints the hints' message is replaced by the unknown-pointing line before the
    // blind search's failure.
    const std::string known = usable > 0 ? solved.failure : "Where the frame points is not known.";
    solved.failure = known + "\r" + blind.failure;
    return solved;
  }
  solved.failure.clear();
  solved.plate = blind.plate;
  solved.catalogue = std::move(blind.catalogue);
  // The blind solution's plate centre becomes the hint, named as the blind search's.
  solved.hint = {blind.plate.ra0, blind.plate.de0, kBlindSearchSource};
  solved.matches = MatchedStars(solved.plate, solved.detection);
  return solved;
}

std::vector<MatchedReferenceStar> MatchedStars(const PlateSolution& plate, const StarDetection& detection) {
  std::vector<MatchedReferenceStar> matches;
  for (const StarMatch& match : plate.matches) {
    // The detected star at the match's image index gives the place, flux and saturation; the match
    // gives its used flag and residuals in arcseconds.
    const DetectedStar& star = detection.stars[match.imageIndex];
    matches.push_back({match.catalogueIndex, star.x, star.y, star.flux, star.saturated, match.used, match.dRa_arcsec,
                       match.dDe_arcsec});
  }
  return matches;
}

std::vector<int> BestReferenceStars(const SolvedFrame& solved, int count) {
  // Chooses `count` stars from the solved plate and the frame's detected stars.
  return ChooseReferenceStars(solved.plate, ImageStarsOf(solved.detection), count);
}

}  // namespace qv
