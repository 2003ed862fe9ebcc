// The sample night: one field near opposition observed three times, 20 minutes apart, from a
// made-up site, with a main-belt minor planet crossing it. Everything here follows from fixed
// numbers and one seeded random sequence, so the sample comes out the same every time.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ephem/orbit_type.h"

namespace qv::sample {

// The site (the settings' conventions: longitude in degrees, west positive).
inline constexpr double kLongitudeDeg = -16.25;
inline constexpr double kLatitudeDeg = 47.75;
inline constexpr double kHeightM = 420.0;
inline constexpr double kDeltaT = 69.0;  // TT - UT in seconds, late 2026

// The camera and telescope.
inline constexpr int kCols = 1000;
inline constexpr int kRows = 800;
inline constexpr double kPixelUm = 9.0;
inline constexpr double kFocalMm = 1240.0;
inline constexpr double kExposureS = 60.0;
inline constexpr double kArcsecPerPixel = 206264.806 * kPixelUm / 1000.0 / kFocalMm;

// Three exposures of 60 s starting at 22:00, 22:20 and 22:40 UT on 2026 November 10.
inline constexpr int kYear = 2026, kMonth = 11, kDay = 10;
inline constexpr int kFrames = 3;
inline constexpr std::array<int, kFrames> kStartMinuteAfter22h = {0, 20, 40};

// The stars of the catalogues: brighter than this, within this half size of the centre.
inline constexpr double kCatalogueMagLimit = 15.5;
inline constexpr double kFaintestStar = 17.5;
inline constexpr double kStarFieldHalfDeg = 0.6;

struct Star {
  double raDeg = 0, deDeg = 0;       // J2000.0 at epoch 2000.0
  double pmRaMasCos = 0, pmDeMas = 0;  // proper motion, mas/yr (RA on the sky)
  double mag = 0;
};

struct Frame {
  std::string fileName;     // "QVS001_1.FIT" ...
  int startMinuteAfter22h = 0;
  double startJdUt = 0;     // start of the exposure
  double midJdUt = 0;       // the middle of it, what the reports carry
  double centreRaDeg = 0, centreDeDeg = 0;  // where the telescope pointed
  double objectRaDeg = 0, objectDeDeg = 0;  // the minor planet at mid-exposure (topocentric)
  double objectX = 0, objectY = 0;          // and where it lies on the frame (1-based pixels)
};

// Julian Date (UT) of a start minute after 22:00 on the night.
double StartJd(int minuteAfter22h);

// The minor planet measured on the frames, with its elements placed near opposition.
OrbitType SampleObject();
// Some twenty other objects for the ephemerides and the scans: main-belt minor planets, two
// near-Earth objects, a Jupiter Trojan, comets on elliptic, parabolic and hyperbolic orbits,
// two of them faint in the same field.
std::vector<OrbitType> OtherObjects();

// The object's topocentric place (degrees) at a UT Julian Date, through the program's own
// orbit routines.
void ObjectPlace(OrbitType& object, double jdUt, double& raDeg, double& deDeg);

// The three frames: times, pointing and the object's place on each.
std::vector<Frame> PlanFrames(OrbitType object);

// A minor planet drawn on the frames, with its brightness there.
struct Mover {
  OrbitType orbit;
  double mag = 0;
};
// The brightness the sample gives the faint movers of the field (QVS401, QVS402).
inline constexpr double kFieldMoverMags[] = {17.0, 16.6};

// The stars around the field, brightest first, none within reach of a mover's track.
std::vector<Star> MakeStars(const std::vector<Frame>& frames, std::vector<Mover> movers);

// Pixel position of (ra, de) on a frame pointed at (ra0, de0): north up, east left, image
// coordinates counted from 1 at the top left.
void SkyToPixel(double raDeg, double deDeg, double ra0Deg, double de0Deg, double& x, double& y);

// A star's place at a UT Julian Date (straight-line proper motion from 2000.0).
void StarPlaceAt(const Star& star, double jdUt, double& raDeg, double& deDeg);

// The frame's 16-bit pixels, row 1 (north) first: sky, noise, seeing, stars and movers.
std::vector<std::uint16_t> RenderFrame(const Frame& frame, int frameIndex,
                                       const std::vector<Star>& stars, std::vector<Mover> movers);

// The magnitude the sample gives the object on the frames.
inline constexpr double kObjectMag = 13.6;

}  // namespace qv::sample
