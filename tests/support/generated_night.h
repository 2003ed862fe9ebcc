// A generated night of one field, written as the files an observer has: FITS frames with the
// header a capture program writes (start time, exposure, pixel size, focal length, pointing),
// a text catalogue of the field's stars and the settings that read them. The telescope tracks
// the stars with a slow drift of its pointing and a small rotation between frames; an object
// moves across the field at a steady rate on the tangent plane about its first place, and
// bright stars can stand on its track. The truth of every frame is kept.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/angle_units.h"
#include "core/settings.h"
#include "reduction/standard_coordinates.h"
#include "support/generated_sky_frame.h"
#include "support/synthetic_star_frame.h"
#include "support/temp_dir.h"

namespace qv::test {

struct NightPlan {
  int frames = 30;
  double minutesApart = 2;
  double exposure_s = 60;
  int cols = 512, rows = 512;
  double arcsecPerPixel = 1.0;
  double fwhm_px = 3.0;
  double centreRa = 3.0, centreDe = 20.0;  // hours, degrees, of the first frame
  double driftPerFrame_arcsec = 1.5;       // of the pointing, to the north-east
  double rotationPerFrame_deg = 0.02;
  double objectRate_arcsecPerMin = 1.0;
  double objectAngle_deg = 30;             // direction of motion from west towards north
  double objectSnr = 50;
  int catalogueStars = 120;                // on the first frame
  unsigned seed = 1;
  // Frames on which a star as bright as the brightest catalogue stars stands this many
  // widths from the object (a star the object crosses).
  std::vector<int> crossedFrames;
  double crossingWidths = 0.8;
  // Frames that are no frames: a text file named like them.
  std::vector<int> damagedFrames;
  // Frames whose header gives no pointing, and frames of another field.
  std::vector<int> noPointingFrames, otherFieldFrames;
  // Frames whose pointing is turned by this rotation and moved by this many pixels along the
  // rows besides the night's drift (a mount that lost and found the field again).
  std::vector<int> turnedFrames;
  double turnedRotation_deg = 0, turnedShift_px = 0;
  // Frames taken through thin cloud: every source's light times the transparency.
  std::vector<int> cloudyFrames;
  double cloudTransparency = 0.5;
  // Frames that a satellite crosses: a trail of this flux per pixel of its length, through
  // the object's place.
  std::vector<int> satelliteFrames;
  double satelliteFluxPerPixel = 3000;
  // Frames whose header gives no time: the DATE-OBS card turned into a comment.
  std::vector<int> undatedFrames;
  // Whether the plan's object is drawn at all (a night of other movers, or of none).
  bool drawObject = true;
  // More moving objects, each on a straight line of the tangent plane about the first frame's
  // centre from its place at the first frame's mid-exposure (arcseconds east and north), at
  // its rate (arcseconds a minute) and direction (degrees from east towards north), with its
  // S/N on a frame.
  struct Mover {
    double xi_arcsec = 0, eta_arcsec = 0;
    double rate_arcsecPerMin = 1, angle_deg = 0;
    double snr = 20;
  };
  std::vector<Mover> movers;
  // Hot pixels on the detector (the same pixels on every frame) and cosmic-ray hits (new
  // places on every frame), this many of each.
  int hotPixels = 0, cosmicRays = 0;
  // A star no catalogue lists, at this place (arcseconds from the first frame's centre), shown
  // at this S/N on the frames of `variableBrightFrames` and far too faint on the others.
  bool variableStar = false;
  double variableXi_arcsec = 0, variableEta_arcsec = 0, variableSnr = 30;
  std::vector<int> variableBrightFrames;
};

struct NightFrameTruth {
  std::string path;
  double midJdUt = 0;
  SkyFrameTruth field;
  double objectRa = 0, objectDe = 0;  // hours, degrees
  double objectX = 0, objectY = 0;    // pixels
  std::vector<std::pair<double, double>> moverPixels;  // of NightPlan::movers (pixels)
};

struct GeneratedNight {
  InitDataType settings;
  // The object's magnitude on the catalogue's scale, and its flux (counts on a clear frame).
  double objectMag = 0, objectFlux = 0;
  std::vector<NightFrameTruth> frames;
  std::vector<std::pair<double, double>> crossingStars;  // hours, degrees
};

// The mid-exposure of frame 0: 2026 November 11, 22:00:30 UT.
inline constexpr double kNightStartJd = 2461355.5 + 22.0 / 24 + 30.0 / 86400;
// 9 micrometre pixels; the focal length gives the plan's scale.
inline constexpr double kNightPixel_um = 9.0;

inline std::string NightCard(const std::string& key, const std::string& value, bool quoted = false) {
  std::string card = key;
  card.resize(8, ' ');
  card += "= ";
  card += quoted ? "'" + value + "'" : value;
  card.resize(80, ' ');
  return card;
}

inline std::string NightSexagesimal(double value, bool sign) {
  char text[40];
  const double a = std::fabs(value);
  const int d = static_cast<int>(a), m = static_cast<int>((a - d) * 60);
  const double s = (a - d - m / 60.0) * 3600;
  std::snprintf(text, sizeof text, "%s%02d %02d %06.3f", sign ? (value < 0 ? "-" : "+") : "", d, m, s);
  return text;
}

// The FITS bytes of `pixels` (row 1 first) with the start time `startJdUt`; an undated frame
// keeps its DATE-OBS card only as a comment, as a hand-edited header may.
inline std::string NightFitsBytes(const PixelSource& pixels, double startJdUt, double exposure_s, double focal_mm,
                                  bool pointing, double ra, double de, bool dated = true) {
  // Calendar date of the start (Fliegel and van Flandern), to the millisecond.
  const double jd = startJdUt + 0.5;
  const long z = static_cast<long>(std::floor(jd));
  double dayFraction = jd - z;
  long l = z + 68569;
  const long n = 4 * l / 146097;
  l -= (146097 * n + 3) / 4;
  const long i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  const long j = 80 * l / 2447;
  const long day = l - 2447 * j / 80;
  l = j / 11;
  const long month = j + 2 - 12 * l, year = 100 * (n - 49) + i + l;
  const long ms = std::lround(dayFraction * 86400000.0);
  char date[40];
  std::snprintf(date, sizeof date, "%04ld-%02ld-%02ldT%02ld:%02ld:%02ld.%03ld", year, month, day, ms / 3600000,
                ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
  std::vector<std::string> cards = {
      NightCard("SIMPLE", "T"), NightCard("BITPIX", "16"), NightCard("NAXIS", "2"),
      NightCard("NAXIS1", std::to_string(pixels.cols())), NightCard("NAXIS2", std::to_string(pixels.rows())),
      NightCard("BZERO", "32768"), NightCard("BSCALE", "1"), NightCard("EXPTIME", std::to_string(exposure_s)),
      dated ? NightCard("DATE-OBS", date, true) : (std::string("COMMENT DATE-OBS= '") + date + "'").append(80, ' ').substr(0, 80),
      NightCard("XPIXSZ", std::to_string(kNightPixel_um)),
      NightCard("YPIXSZ", std::to_string(kNightPixel_um)), NightCard("FOCALLEN", std::to_string(focal_mm)),
      NightCard("OBSERVER", "Night Observer", true)};
  if (pointing) {
    cards.push_back(NightCard("OBJCTRA", NightSexagesimal(ra, false), true));
    cards.push_back(NightCard("OBJCTDEC", NightSexagesimal(de, true), true));
  }
  std::string bytes;
  for (const std::string& card : cards) bytes += card;
  bytes += NightCard("END", "").substr(0, 3) + std::string(77, ' ');
  bytes.resize((bytes.size() + 2879) / 2880 * 2880, ' ');
  for (int y = 1; y <= pixels.rows(); ++y) {
    for (int x = 1; x <= pixels.cols(); ++x) {
      const auto stored = static_cast<std::uint16_t>(pixels.GetPixel(x, y) - 32768);
      bytes += static_cast<char>(stored >> 8);
      bytes += static_cast<char>(stored & 0xFF);
    }
  }
  bytes.resize((bytes.size() + 2879) / 2880 * 2880, '\0');
  return bytes;
}

// Writes the night of `plan` into `directory`: CCD/N001.FIT ..., FIELD.CAT.
inline GeneratedNight WriteNight(const NightPlan& plan, const testing::TempDir& directory) {
  std::mt19937 random(plan.seed);
  const auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
  GeneratedNight night;
  const double focal_mm = kArcsecPerRadian * kNightPixel_um / 1000.0 / plan.arcsecPerPixel;

  // The stars: around the field's centre, wide enough for the drift, the object and the hints.
  struct Star {
    double ra, de, mag;
  };
  std::vector<Star> stars;
  const double half_deg = std::max(plan.cols, plan.rows) * plan.arcsecPerPixel / 3600.0;
  const double density = plan.catalogueStars / std::pow(plan.cols * plan.arcsecPerPixel / 3600.0, 2);
  const int count = static_cast<int>(density * 4 * half_deg * half_deg);
  std::string catalogue;
  const auto addStar = [&](double ra, double de, double mag) {
    stars.push_back({ra, de, mag});
    char line[100];
    std::snprintf(line, sizeof line, "N%05zu       %s %s %5.2f\r\n", stars.size(), NightSexagesimal(ra, false).c_str(),
                  NightSexagesimal(de, true).c_str(), mag);
    catalogue += line;
  };
  for (int i = 0; i < count; ++i) {
    double ra = 0, de = 0;
    RaDecl(plan.centreRa, plan.centreDe, uniform(-half_deg, half_deg) * kDegToRad, uniform(-half_deg, half_deg) * kDegToRad,
           ra, de);
    // Brighter stars are fewer.
    addStar(ra, de, 15.5 + std::log10(uniform(1e-3, 1)) / 0.5);
  }

  // The object: on a straight line of the tangent plane about its first place.
  const double objectStartRa = plan.centreRa, objectStartDe = plan.centreDe;
  const double objectX0 = -0.25 * plan.cols * plan.arcsecPerPixel, objectY0 = -0.2 * plan.rows * plan.arcsecPerPixel;
  const auto objectAt = [&](double minutes, double& ra, double& de) {
    const double a = plan.objectAngle_deg * kDegToRad, d = plan.objectRate_arcsecPerMin * minutes;
    RaDecl(objectStartRa, objectStartDe, (objectX0 + d * std::cos(a)) / kArcsecPerRadian,
           (objectY0 + d * std::sin(a)) / kArcsecPerRadian, ra, de);
  };
  // The crossed frames' stars, before any frame is drawn: every frame shows them.
  const double brightest = 10.0;
  for (int k : plan.crossedFrames) {
    double ra = 0, de = 0;
    objectAt(k * plan.minutesApart, ra, de);
    double x = 0, y = 0;
    StdCoordin(plan.centreRa, plan.centreDe, ra, de, x, y);
    // Beside the track, so that the object passes it.
    const double a = (plan.objectAngle_deg + 90) * kDegToRad, d = plan.crossingWidths * plan.fwhm_px * plan.arcsecPerPixel;
    RaDecl(plan.centreRa, plan.centreDe, x + d * std::cos(a) / kArcsecPerRadian, y + d * std::sin(a) / kArcsecPerRadian,
           ra, de);
    addStar(ra, de, brightest);
    night.crossingStars.push_back({ra, de});
  }
  directory.Write("FIELD.CAT", catalogue);

  InitDataType& settings = night.settings;
  settings.SetDefaults();
  settings.CCD = FITSCCD;
  settings.StarCatalog = directory.path() + "FIELD.CAT";
  settings.TimeZone = 0;
  settings.DeltaT = 69;
  settings.Long = -16.25f;
  settings.Lat = 47.75f;
  settings.Height = 420;
  settings.ObsCode = "XXX";

  SyntheticFrameRecipe base;
  base.cols = plan.cols;
  base.rows = plan.rows;
  base.skyLevel = 1000;
  base.readNoise = 8;
  base.gain = 1.5;
  base.fwhm = plan.fwhm_px;
  const double noise = SkyPixelNoise(base);
  const double objectFlux = FluxForSnr(plan.objectSnr, plan.fwhm_px, noise);
  // Catalogue magnitude 15.5 at S/N 20.
  const double flux155 = FluxForSnr(20, plan.fwhm_px, noise);
  night.objectFlux = objectFlux;
  night.objectMag = 15.5 - 2.5 * std::log10(objectFlux / flux155);
  const auto listed = [](const std::vector<int>& frames, int k) {
    return std::find(frames.begin(), frames.end(), k) != frames.end();
  };
  const auto moverAt = [&](const NightPlan::Mover& mover, double minutes, double& ra, double& de) {
    const double a = mover.angle_deg * kDegToRad, d = mover.rate_arcsecPerMin * minutes;
    RaDecl(plan.centreRa, plan.centreDe, (mover.xi_arcsec + d * std::cos(a)) / kArcsecPerRadian,
           (mover.eta_arcsec + d * std::sin(a)) / kArcsecPerRadian, ra, de);
  };
  std::vector<SyntheticHotPixel> hotPixels;
  for (int i = 0; i < plan.hotPixels; ++i)
    hotPixels.push_back({static_cast<int>(uniform(3, plan.cols - 3)), static_cast<int>(uniform(3, plan.rows - 3)),
                         uniform(3000, 30000)});

  for (int k = 0; k < plan.frames; ++k) {
    NightFrameTruth truth;
    char name[40];
    std::snprintf(name, sizeof name, "CCD/N%03d.FIT", k + 1);
    truth.path = directory.path() + name;
    const double minutes = k * plan.minutesApart;
    truth.midJdUt = kNightStartJd + minutes / 1440;
    SkyFrameTruth& field = truth.field;
    field.cols = plan.cols;
    field.rows = plan.rows;
    field.arcsecPerPixel = plan.arcsecPerPixel;
    field.rotation_deg = plan.rotationPerFrame_deg * k;
    const double drift = plan.driftPerFrame_arcsec * k / kArcsecPerRadian;
    RaDecl(plan.centreRa, plan.centreDe, -drift, drift, field.ra, field.de);
    const bool otherField = std::find(plan.otherFieldFrames.begin(), plan.otherFieldFrames.end(), k) != plan.otherFieldFrames.end();
    if (otherField) field.de += 5;
    if (listed(plan.turnedFrames, k)) {
      field.rotation_deg += plan.turnedRotation_deg;
      const double shift = plan.turnedShift_px * plan.arcsecPerPixel / kArcsecPerRadian;
      RaDecl(field.ra, field.de, shift, 0, field.ra, field.de);
    }
    objectAt(minutes, truth.objectRa, truth.objectDe);
    field.SkyToPixel(truth.objectRa, truth.objectDe, truth.objectX, truth.objectY);

    SyntheticFrameRecipe recipe = base;
    recipe.seed = plan.seed * 1000 + k;
    for (const Star& star : stars) {
      double x = 0, y = 0;
      if (!field.SkyToPixel(star.ra, star.de, x, y) || x < -10 || y < -10 || x > plan.cols + 10 || y > plan.rows + 10)
        continue;
      recipe.stars.push_back({x, y, flux155 * std::pow(10.0, -0.4 * (star.mag - 15.5))});
    }
    // Another field: its own stars, none of the catalogue's.
    if (otherField)
      for (int i = 0; i < plan.catalogueStars; ++i)
        recipe.stars.push_back({uniform(1, plan.cols), uniform(1, plan.rows), flux155 * uniform(1, 100)});
    // The object's trail during the exposure.
    double ra0 = 0, de0 = 0, ra1 = 0, de1 = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    objectAt(minutes - plan.exposure_s / 120, ra0, de0);
    objectAt(minutes + plan.exposure_s / 120, ra1, de1);
    field.SkyToPixel(ra0, de0, x0, y0);
    field.SkyToPixel(ra1, de1, x1, y1);
    if (plan.drawObject) recipe.trails.push_back({x0, y0, x1, y1, objectFlux});
    for (const NightPlan::Mover& mover : plan.movers) {
      double mx[2] = {}, my[2] = {};
      for (int end = 0; end < 2; ++end) {
        double ra = 0, de = 0;
        moverAt(mover, minutes + (end == 0 ? -1 : 1) * plan.exposure_s / 120, ra, de);
        field.SkyToPixel(ra, de, mx[end], my[end]);
      }
      double ra = 0, de = 0, x = 0, y = 0;
      moverAt(mover, minutes, ra, de);
      field.SkyToPixel(ra, de, x, y);
      truth.moverPixels.push_back({x, y});
      recipe.trails.push_back({mx[0], my[0], mx[1], my[1], FluxForSnr(mover.snr, plan.fwhm_px, noise)});
    }
    for (const SyntheticHotPixel& hot : hotPixels) recipe.hotPixels.push_back(hot);
    for (int i = 0; i < plan.cosmicRays; ++i) {
      const double x = uniform(5, plan.cols - 5), y = uniform(5, plan.rows - 5), a = uniform(0, 2 * kPi);
      const double length = uniform(0, 4);
      recipe.cosmicRays.push_back({x, y, x + length * std::cos(a), y + length * std::sin(a), uniform(2000, 20000)});
    }
    if (plan.variableStar) {
      double ra = 0, de = 0, x = 0, y = 0;
      RaDecl(plan.centreRa, plan.centreDe, plan.variableXi_arcsec / kArcsecPerRadian,
             plan.variableEta_arcsec / kArcsecPerRadian, ra, de);
      field.SkyToPixel(ra, de, x, y);
      const double snr = listed(plan.variableBrightFrames, k) ? plan.variableSnr : 1.0;
      recipe.stars.push_back({x, y, FluxForSnr(snr, plan.fwhm_px, noise)});
    }
    if (listed(plan.cloudyFrames, k)) {
      for (SyntheticStar& star : recipe.stars) star.flux *= plan.cloudTransparency;
      for (SyntheticTrail& trail : recipe.trails) trail.flux *= plan.cloudTransparency;
    }
    if (listed(plan.satelliteFrames, k)) {
      // Across the whole frame through the object, at right angles to its motion.
      const double a = (plan.objectAngle_deg + 90) * kDegToRad, reach = 2.0 * std::max(plan.cols, plan.rows);
      const double dx = reach * std::cos(a), dy = -reach * std::sin(a);
      recipe.trails.push_back({truth.objectX - dx, truth.objectY - dy, truth.objectX + dx, truth.objectY + dy,
                               plan.satelliteFluxPerPixel * 2 * reach});
    }

    const bool damaged = std::find(plan.damagedFrames.begin(), plan.damagedFrames.end(), k) != plan.damagedFrames.end();
    const bool pointing = std::find(plan.noPointingFrames.begin(), plan.noPointingFrames.end(), k) == plan.noPointingFrames.end();
    if (damaged) {
      directory.Write(name, "SIMPLE  = this is no FITS file\n");
    } else {
      // The header's pointing is off by a minute of arc, as a mount's is.
      directory.Write(name, NightFitsBytes(SyntheticStarFrame(recipe), truth.midJdUt - plan.exposure_s / 172800,
                                           plan.exposure_s, focal_mm, pointing, field.ra + 1.0 / 900, field.de - 1.0 / 60,
                                           !listed(plan.undatedFrames, k)));
    }
    night.frames.push_back(truth);
  }
  return night;
}

}  // namespace qv::test
