#include "movers/night_candidates.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/angle_units.h"
#include "reduction/standard_coordinates.h"

namespace qv::movers {

namespace {

// A centroid's error along either axis is about this share of the image's width over its S/N
// (a Gaussian image's sigma times sqrt 2, over S/N).
constexpr double kCentroidShare = 0.6;
// ... and a drawn-out image's middle is good to about this share of the width by which it is
// longer than round.
constexpr double kDrawnOutShare = 0.12;
// What neither the centroid nor the plate tells (arcseconds): the scatter of the reduction.
constexpr double kSigmaFloor_arcsec = 0.05;
// Two sources of two frames are at one place of the sky within this many combined sigmas.
constexpr double kSameSkySigmas = 3.0;
// ... and at one pixel within this many pixels: a defect of the detector sits on its pixel.
constexpr double kSamePixel_px = 0.5;
// Found at the same place on at least this share of the other frames: static, unless the
// places move by more than this many sigmas of their rate.
constexpr double kStaticShare = 0.5;
constexpr double kStaticMotionSigmas = 4.0;
// A catalogue star takes the sources within this many star widths of its place, at least
// this many arcseconds.
constexpr double kCatalogueWidths = 1.5;
constexpr double kCatalogueLeast_arcsec = 2.0;
// Around a saturated star (or one whose peak comes this near the top of the range) halos and
// spikes give sources that move from frame to frame: none within this many widths.
constexpr double kNearSaturation = 0.8;
constexpr double kBrightReachWidths = 6.0;
// The edges of a frame: sources within this many star widths (at least this many pixels).
constexpr double kEdgeWidths = 2.0;
constexpr double kEdgeLeast_px = 5.0;
// A trail may be this many star widths longer than the fastest mover draws it; a frame
// whose exposure is not known is taken to have been exposed this long (seconds).
constexpr double kTrailSlackWidths = 2.0;
constexpr double kUnknownExposure_s = 600.0;
// The top of a frame's range (counts).
constexpr double kTopOfRange = 65535.0;

struct FrameSources {
  std::vector<PlanePoint> sky, pixel;
  std::vector<double> sigma;
  std::vector<int> source;  // index into NightFrame::sources.stars
  std::unique_ptr<DetectionGrid> skyGrid, pixelGrid;
  double maxSigma = 0;
};

double Width(const NightFrame& frame) {
  return frame.sources.typicalFwhm > 0 ? frame.sources.typicalFwhm : 3.0;
}

// The places (pixels) of a frame's saturated and nearly saturated sources.
std::vector<PlanePoint> BrightPlaces(const NightFrame& frame) {
  std::vector<PlanePoint> places;
  for (const DetectedStar& s : frame.sources.stars)
    if (s.saturated || s.peak + frame.sources.skyLevel >= kNearSaturation * kTopOfRange) places.push_back({s.x, s.y});
  return places;
}

bool AnyWithin(const DetectionGrid& grid, const DetectedStar& s, double reach) {
  bool found = false;
  grid.ForEachWithin({s.x, s.y}, reach, [&](int) { found = true; });
  return found;
}

// The catalogue stars' pixel places on a frame.
std::vector<PlanePoint> CataloguePixels(const NightFrame& frame) {
  std::vector<PlanePoint> pixels;
  for (const FieldStar& star : frame.solved.catalogue.stars) {
    double x = 0, y = 0;
    if (frame.solved.plate.SkyToPixel(star.raAtEpoch, star.deAtEpoch, x, y) && x > -10 && y > -10 &&
        x < frame.cols + 10 && y < frame.rows + 10)
      pixels.push_back({x, y});
  }
  return pixels;
}

// How many of the other frames hold a source at the same place as source k of frame f, on
// the sky and on the detector. A slow mover stays at one place within its uncertainty for
// several frames: the places found on the sky are fitted in time, and where they move
// significantly none counts.
void CountSamePlaces(const std::vector<FrameSources>& all, const std::vector<double>& minutes, std::size_t f,
                     std::size_t k, int& sky, int& pixel) {
  sky = pixel = 0;
  const FrameSources& me = all[f];
  std::vector<TimedPoint> places = {{minutes[f], me.sky[k], me.sigma[k]}};
  for (std::size_t g = 0; g < all.size(); ++g) {
    if (g == f) continue;
    const FrameSources& other = all[g];
    int nearest = -1;
    double nearestSigmas = 0;
    other.skyGrid->ForEachWithin(me.sky[k], kSameSkySigmas * std::hypot(me.sigma[k], other.maxSigma), [&](int j) {
      const double d = std::hypot(other.sky[j].xi - me.sky[k].xi, other.sky[j].eta - me.sky[k].eta);
      const double sigmas = d / std::hypot(me.sigma[k], other.sigma[j]);
      if (sigmas <= kSameSkySigmas && (nearest < 0 || sigmas < nearestSigmas)) {
        nearest = j;
        nearestSigmas = sigmas;
      }
    });
    if (nearest >= 0) places.push_back({minutes[g], other.sky[nearest], other.sigma[nearest]});
    bool onPixel = false;
    other.pixelGrid->ForEachWithin(me.pixel[k], kSamePixel_px, [&](int) { onPixel = true; });
    pixel += onPixel;
  }
  const MotionLine line(places, false);
  const bool moves = line.valid() && line.RateAt(minutes[f]) > kStaticMotionSigmas * line.RateSigma();
  sky = moves ? 0 : static_cast<int>(places.size()) - 1;
}

}  // namespace

PlanePoint NightPlane::ToPlane(double ra_hours, double de_deg) const {
  double x = 0, y = 0;
  StdCoordin(ra0_hours, de0_deg, ra_hours, de_deg, x, y);
  return {x * kArcsecPerRadian, y * kArcsecPerRadian};
}

void NightPlane::ToSky(PlanePoint place, double& ra_hours, double& de_deg) const {
  RaDecl(ra0_hours, de0_deg, place.xi / kArcsecPerRadian, place.eta / kArcsecPerRadian, ra_hours, de_deg);
}

double SourceSigma(const DetectedStar& source, const NightFrame& frame) {
  const double width_arcsec = (source.fwhm > 0 ? source.fwhm : Width(frame)) * frame.arcsecPerPixel;
  // A drawn-out image is centred on the light along it, which the noise shifts along the
  // trail far more than across it.
  const double centroid = kCentroidShare * width_arcsec * source.elongation / std::max(source.snr, 1.0) +
                          kDrawnOutShare * width_arcsec * std::max(0.0, source.elongation - 1);
  const PlateSolution& plate = frame.solved.plate;
  const double plateAxis = std::hypot(plate.rmsRa_arcsec, plate.rmsDe_arcsec) / std::sqrt(2.0);
  return std::sqrt(centroid * centroid + plateAxis * plateAxis / std::max(1, plate.starsUsed) +
                   kSigmaFloor_arcsec * kSigmaFloor_arcsec);
}

NightCandidates MovingCandidates(const std::vector<NightFrame>& frames, double maxRate) {
  NightCandidates out;
  std::vector<FrameSources> all;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    const NightFrame& frame = frames[f];
    if (!frame.used()) continue;
    if (out.nightFrame.empty()) {
      frame.solved.plate.PixelToSky((frame.cols + 1) / 2.0, (frame.rows + 1) / 2.0, out.plane.ra0_hours,
                                    out.plane.de0_deg);
      out.firstJdUt = frame.jdUt;
    }
    out.nightFrame.push_back(static_cast<int>(f));
    const DetectionGrid catalogue(CataloguePixels(frame), 8.0), bright(BrightPlaces(frame), 16.0);
    const double catalogueReach = std::max(kCatalogueWidths * Width(frame), kCatalogueLeast_arcsec / frame.arcsecPerPixel);
    const double brightReach = kBrightReachWidths * Width(frame);
    const double edge = std::max(kEdgeWidths * Width(frame), kEdgeLeast_px);
    const double exposure_min = (frame.param.ExpTime > 0 ? frame.param.ExpTime : kUnknownExposure_s) / 60.0;
    const double longestTrail_px = maxRate * exposure_min / frame.arcsecPerPixel + kTrailSlackWidths * Width(frame);
    FrameSources sources;
    for (std::size_t k = 0; k < frame.sources.stars.size(); ++k) {
      const DetectedStar& s = frame.sources.stars[k];
      ++out.sources;
      if (s.x < edge || s.y < edge || s.x > frame.cols + 1 - edge || s.y > frame.rows + 1 - edge) {
        ++out.nearEdge;
        continue;
      }
      if (s.trail && s.fwhm * s.elongation > longestTrail_px) {
        ++out.longTrails;
        continue;
      }
      if (s.saturated || AnyWithin(bright, s, brightReach)) {
        ++out.nearBright;
        continue;
      }
      if (AnyWithin(catalogue, s, catalogueReach)) {
        ++out.catalogueStars;
        continue;
      }
      double ra = 0, de = 0;
      frame.solved.plate.PixelToSky(s.x, s.y, ra, de);
      sources.sky.push_back(out.plane.ToPlane(ra, de));
      sources.pixel.push_back({s.x, s.y});
      sources.sigma.push_back(SourceSigma(s, frame));
      sources.maxSigma = std::max(sources.maxSigma, sources.sigma.back());
      sources.source.push_back(static_cast<int>(k));
    }
    all.push_back(std::move(sources));
  }
  for (FrameSources& sources : all) {
    sources.skyGrid = std::make_unique<DetectionGrid>(sources.sky, 4.0);
    sources.pixelGrid = std::make_unique<DetectionGrid>(sources.pixel, 4.0);
  }

  std::vector<double> minutes;
  for (int f : out.nightFrame) minutes.push_back((frames[f].jdUt - out.firstJdUt) * 1440.0);
  const int others = static_cast<int>(all.size()) - 1;
  const int needed = std::max(1, static_cast<int>(std::ceil(kStaticShare * others)));
  for (std::size_t f = 0; f < all.size(); ++f) {
    LinkFrame link;
    link.minutes = minutes[f];
    std::vector<int> kept;
    for (std::size_t k = 0; k < all[f].sky.size(); ++k) {
      int sky = 0, pixel = 0;
      CountSamePlaces(all, minutes, f, k, sky, pixel);
      if (sky >= needed) {
        ++out.staticSky;
      } else if (pixel >= needed) {
        ++out.detectorDefects;
      } else {
        link.detections.push_back({all[f].sky[k], all[f].sigma[k]});
        kept.push_back(all[f].source[k]);
      }
    }
    out.linkFrames.push_back(std::move(link));
    out.source.push_back(std::move(kept));
  }
  return out;
}

}  // namespace qv::movers
