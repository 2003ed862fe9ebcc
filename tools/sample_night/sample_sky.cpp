#include "sample_sky.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "ephem/calendar.h"
#include "ephem/constants.h"

namespace qv::sample {

namespace {

constexpr double kSecondsPerDay = 86400.0;

// The sky and the camera: sky level and gain in counts, read noise in electrons, the
// magnitude that gives one count in all, and the seeing (FWHM in pixels) of each frame.
constexpr double kSky = 1200.0;
constexpr double kGain = 1.5;  // electrons per count
constexpr double kReadNoise = 9.0;
constexpr double kZeroPoint = 26.0;
constexpr std::array<double, kFrames> kSeeingFwhm = {3.0, 3.25, 2.9};
// Small pointing differences between the frames, arcseconds east and north.
constexpr std::array<double, kFrames> kPointingEast = {0.0, 4.5, -2.5};
constexpr std::array<double, kFrames> kPointingNorth = {0.0, -3.0, 5.0};
// The field is centred a little off the object's place on the middle frame.
constexpr double kCentreOffsetEast = 20.0, kCentreOffsetNorth = 15.0;
// Stars per square degree down to kFaintestStar.
constexpr double kStarDensity = 1200.0;

// One random sequence for the whole sample; mt19937_64 is the same on every platform, and the
// conversions below are ours, so the bytes do not depend on the standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  double Uniform() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
  double Normal() {  // Box-Muller
    const double u = 1.0 - Uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * Uniform());
  }

 private:
  std::mt19937_64 engine_;
};

double ToTT(double jdUt) { return jdUt + kDeltaT / kSecondsPerDay; }

// Moves (ra, de) by east/north arcseconds on the sky.
void Offset(double& raDeg, double& deDeg, double eastArcsec, double northArcsec) {
  deDeg += northArcsec / 3600.0;
  raDeg += eastArcsec / 3600.0 / std::cos(deDeg * kDegToRad);
}

// Angular distance in degrees (small angles).
double Separation(double ra1, double de1, double ra2, double de2) {
  const double dRa = (ra1 - ra2) * std::cos(0.5 * (de1 + de2) * kDegToRad);
  return std::hypot(dRa, de1 - de2);
}

OrbitType MinorPlanet(const char* name, double a, double e, double iDeg, double nodeDeg,
                      double periDeg, double meanAnomalyDeg, double epochJd, double h) {
  OrbitType orbit;
  orbit.Valid = true;
  orbit.Comet = false;
  orbit.q = a * (1.0 - e);
  orbit.e = e;
  orbit.i = iDeg * kDegToRad;
  orbit.o = nodeDeg * kDegToRad;
  orbit.w = periDeg * kDegToRad;
  orbit.JDEpoch = epochJd;
  orbit.Tp = epochJd - meanAnomalyDeg * kDegToRad / (kGauss / std::pow(a, 1.5));
  orbit.T0 = 2000.0f;
  orbit.m0 = static_cast<float>(h);
  orbit.kmag = 0.15f;
  orbit.Name = name;
  orbit.ShortName = name;
  orbit.Source = "Quelvara sample night: invented elements";
  orbit.InitVectors();
  return orbit;
}

OrbitType Comet(const char* name, const char* shortName, double q, double e, double iDeg,
                double nodeDeg, double periDeg, double tpJd, double m0, double k) {
  OrbitType orbit = MinorPlanet(name, 1.0, 0.0, iDeg, nodeDeg, periDeg, 0.0, 0.0, m0);
  orbit.Comet = true;
  orbit.q = q;
  orbit.e = e;
  orbit.Tp = tpJd;
  orbit.JDEpoch = 0.0;
  orbit.kmag = static_cast<float>(k);
  orbit.ShortName = shortName;
  return orbit;
}

// Epoch of the elements: the night's date, 0h TT.
double EpochJd() { return JulianDate(kYear, kMonth, kDay, 0, 0); }

double MiddleFrameJd() {
  return StartJd(kStartMinuteAfter22h[kFrames / 2]) + kExposureS / 2.0 / kSecondsPerDay;
}

// Chooses the mean anomaly and the inclination of `orbit` so that the object stands nearest
// to (raDeg, deDeg) at the middle frame, searching coarse to fine. (Near opposition the
// node moves an object along the ecliptic much as the mean anomaly does; the inclination
// moves it across.)
void PlaceNear(OrbitType& orbit, double a, double raDeg, double deDeg) {
  const double n = kGauss / std::pow(a, 1.5);
  const double epoch = orbit.JDEpoch;
  const double i0 = orbit.i;
  double bestM = 0, bestTilt = 0, best = 1e9;
  auto distance = [&](double mDeg, double dTiltDeg) {
    orbit.Tp = epoch - mDeg * kDegToRad / n;
    orbit.i = i0 + dTiltDeg * kDegToRad;
    orbit.InitVectors();
    double ra = 0, de = 0;
    ObjectPlace(orbit, MiddleFrameJd(), ra, de);
    return Separation(ra, de, raDeg, deDeg);
  };
  double mCentre = 180.0, tiltCentre = 0.0, mSpan = 180.0, tiltSpan = 6.0;
  for (int pass = 0; pass < 7; ++pass) {
    for (int im = -20; im <= 20; ++im) {
      for (int it = -20; it <= 20; ++it) {
        const double m = mCentre + mSpan * im / 20.0;
        const double dt = tiltCentre + tiltSpan * it / 20.0;
        const double d = distance(m, dt);
        if (d < best) best = d, bestM = m, bestTilt = dt;
      }
    }
    mCentre = bestM, tiltCentre = bestTilt;
    mSpan /= 8.0, tiltSpan /= 8.0;
  }
  distance(bestM, bestTilt);
}

// The magnitude `orbit` predicts at the middle frame.
double PredictedMagnitude(OrbitType& orbit) {
  double ra = 0, de = 0, r = 0, delta = 0;
  float elongation = 0, magnitude = 0;
  orbit.GeocentricPos(ToTT(MiddleFrameJd()), ra, de, r, delta, elongation, magnitude);
  return magnitude;
}

// A star image (or one step of a moving one): the flux spread over the pixels by a Gaussian
// of the seeing, integrated over each pixel.
void AddGaussian(std::vector<double>& sky, double x0, double y0, double flux, double sigma) {
  const int reach = static_cast<int>(std::ceil(5.0 * sigma));
  const int xFirst = std::max(1, static_cast<int>(std::floor(x0)) - reach);
  const int xLast = std::min(kCols, static_cast<int>(std::ceil(x0)) + reach);
  const int yFirst = std::max(1, static_cast<int>(std::floor(y0)) - reach);
  const int yLast = std::min(kRows, static_cast<int>(std::ceil(y0)) + reach);
  if (xFirst > xLast || yFirst > yLast) return;
  auto share = [sigma](double from, double to) {
    const double s = sigma * std::numbers::sqrt2;
    return 0.5 * (std::erf(to / s) - std::erf(from / s));
  };
  std::vector<double> xShare;
  for (int x = xFirst; x <= xLast; ++x) xShare.push_back(share(x - 0.5 - x0, x + 0.5 - x0));
  for (int y = yFirst; y <= yLast; ++y) {
    const double yPart = flux * share(y - 0.5 - y0, y + 0.5 - y0);
    double* row = &sky[static_cast<std::size_t>(y - 1) * kCols];
    for (int x = xFirst; x <= xLast; ++x) row[x - 1] += yPart * xShare[x - xFirst];
  }
}

double Flux(double mag) { return std::pow(10.0, -0.4 * (mag - kZeroPoint)); }

// Adds a mover, its light spread along its path during the exposure.
void AddMover(std::vector<double>& sky, const Frame& frame, OrbitType& orbit, double mag,
              double sigma) {
  constexpr int kSteps = 6;
  const double start = frame.startJdUt;
  for (int step = 0; step < kSteps; ++step) {
    const double jd = start + (step + 0.5) / kSteps * kExposureS / kSecondsPerDay;
    double ra = 0, de = 0, x = 0, y = 0;
    ObjectPlace(orbit, jd, ra, de);
    SkyToPixel(ra, de, frame.centreRaDeg, frame.centreDeDeg, x, y);
    AddGaussian(sky, x, y, Flux(mag) / kSteps, sigma);
  }
}

// The two faint movers of the field, on orbits placed near given points of the middle frame,
// their absolute magnitudes those of the brightness the frames show them with.
std::vector<OrbitType> FieldMovers() {
  OrbitType object = SampleObject();
  double ra = 0, de = 0;
  ObjectPlace(object, MiddleFrameJd(), ra, de);
  struct Mover {
    const char* name;
    double a, e, eastArcmin, northArcmin;
  };
  const Mover movers[] = {{"QVS401", 2.45, 0.11, -7.5, 4.0}, {"QVS402", 3.05, 0.07, 8.0, -5.5}};
  static_assert(std::size(movers) == std::size(kFieldMoverMags));
  std::vector<OrbitType> orbits;
  for (std::size_t k = 0; k < std::size(movers); ++k) {
    const Mover& m = movers[k];
    OrbitType orbit = MinorPlanet(m.name, m.a, m.e, 7.3, 62.4, 118.6, 0.0, EpochJd(), 15.0);
    double targetRa = ra, targetDe = de;
    Offset(targetRa, targetDe, m.eastArcmin * 60.0, m.northArcmin * 60.0);
    PlaceNear(orbit, m.a, targetRa, targetDe);
    // Rounded, so that the element file holds the very elements the frames were made from.
    orbit.i = std::round(orbit.i / kDegToRad * 1e4) / 1e4 * kDegToRad;
    orbit.InitVectors();
    orbit.m0 = static_cast<float>(std::round((orbit.m0 + kFieldMoverMags[k] - PredictedMagnitude(orbit)) * 10.0) / 10.0);
    orbits.push_back(orbit);
  }
  return orbits;
}

}  // namespace

double StartJd(int minuteAfter22h) { return JulianDate(kYear, kMonth, kDay, 22, minuteAfter22h); }

void ObjectPlace(OrbitType& object, double jdUt, double& raDeg, double& deDeg) {
  double ra = 0, de = 0, r = 0, delta = 0;
  float elongation = 0, magnitude = 0;
  object.TopocentricPos(ToTT(jdUt), kLongitudeDeg * kDegToRad, kLatitudeDeg * kDegToRad, kHeightM, kDeltaT, ra, de,
                        r, delta, elongation, magnitude);
  raDeg = ra / kDegToRad;
  deDeg = de / kDegToRad;
}

OrbitType SampleObject() {
  constexpr double a = 2.62;
  OrbitType object = MinorPlanet("QVS001", a, 0.148, 7.3, 62.4, 118.6, 0.0, EpochJd(), 11.0);
  // Near opposition: the mean anomaly that puts the object farthest from the Sun in the sky.
  const double n = kGauss / std::pow(a, 1.5);
  double best = -1, bestM = 0;
  auto elongationAt = [&](double mDeg) {
    object.Tp = object.JDEpoch - mDeg * kDegToRad / n;
    double ra = 0, de = 0, r = 0, delta = 0;
    float elongation = 0, magnitude = 0;
    object.GeocentricPos(ToTT(MiddleFrameJd()), ra, de, r, delta, elongation, magnitude);
    return static_cast<double>(elongation);
  };
  for (double m = 0; m < 360.0; m += 0.5) {
    if (const double el = elongationAt(m); el > best) best = el, bestM = m;
  }
  for (double m = bestM - 0.5; m <= bestM + 0.5; m += 0.005) {
    if (const double el = elongationAt(m); el > best) best = el, bestM = m;
  }
  // Rounded, so that the element file holds the very elements the frames were made from.
  bestM = std::round(bestM * 1000.0) / 1000.0;
  elongationAt(bestM);
  // The absolute magnitude that makes the predicted brightness the one on the frames.
  double ra = 0, de = 0, r = 0, delta = 0;
  float elongation = 0, magnitude = 0;
  object.GeocentricPos(ToTT(MiddleFrameJd()), ra, de, r, delta, elongation, magnitude);
  object.m0 = static_cast<float>(std::round((object.m0 + kObjectMag - magnitude) * 10.0) / 10.0);
  return object;
}

std::vector<OrbitType> OtherObjects() {
  const double epoch = EpochJd();
  std::vector<OrbitType> objects = {
      MinorPlanet("QVS101", 2.36, 0.09, 5.1, 103.0, 150.0, 10.0, epoch, 10.2),
      MinorPlanet("QVS102", 2.77, 0.08, 10.6, 80.0, 73.0, 95.0, epoch, 7.1),
      MinorPlanet("QVS103", 2.67, 0.23, 13.0, 170.0, 248.0, 200.0, epoch, 9.3),
      MinorPlanet("QVS104", 3.15, 0.12, 2.1, 290.0, 310.0, 300.0, epoch, 11.0),
      MinorPlanet("QVS105", 2.21, 0.18, 3.5, 20.0, 40.0, 140.0, epoch, 13.5),
      MinorPlanet("QVS106", 2.95, 0.05, 17.0, 230.0, 10.0, 50.0, epoch, 10.8),
      MinorPlanet("QVS107", 3.42, 0.15, 9.0, 330.0, 200.0, 260.0, epoch, 9.9),
      MinorPlanet("QVS108", 1.93, 0.08, 22.0, 240.0, 130.0, 330.0, epoch, 14.2),
      MinorPlanet("QVS109", 2.55, 0.30, 30.0, 120.0, 90.0, 20.0, epoch, 12.5),
      MinorPlanet("QVS110", 3.97, 0.20, 8.0, 60.0, 300.0, 170.0, epoch, 11.7),
      MinorPlanet("QVS201", 1.46, 0.22, 10.8, 304.0, 179.0, 110.0, epoch, 11.2),
      MinorPlanet("QVS202", 0.92, 0.19, 3.3, 204.0, 126.0, 250.0, epoch, 19.7),
      MinorPlanet("QVS301", 5.20, 0.07, 21.0, 338.0, 30.0, 60.0, epoch, 9.0),
      Comet("C/2026 Q1", "C2026Q1", 1.10, 0.9994, 72.0, 60.0, 150.0,
            JulianDate(2026, 11, 30, 0, 0), 7.0, 10.0),
      Comet("P/2026 S2", "P2026S2", 1.35, 0.55, 12.0, 90.0, 200.0,
            JulianDate(2026, 10, 1, 0, 0), 11.0, 12.0),
      Comet("C/2025 X3", "C2025X3", 2.80, 1.0, 130.0, 10.0, 280.0,
            JulianDate(2027, 3, 15, 0, 0), 6.0, 8.0),
      Comet("C/2026 A9", "C2026A9", 4.10, 1.003, 45.0, 200.0, 70.0,
            JulianDate(2027, 1, 20, 0, 0), 5.5, 10.0),
      Comet("P/2019 B7", "P2019B7", 1.80, 0.62, 8.0, 150.0, 20.0,
            JulianDate(2025, 6, 1, 0, 0), 12.0, 15.0),
  };
  for (const OrbitType& mover : FieldMovers()) objects.push_back(mover);
  return objects;
}

std::vector<Frame> PlanFrames(OrbitType object) {
  double centreRa = 0, centreDe = 0;
  ObjectPlace(object, MiddleFrameJd(), centreRa, centreDe);
  Offset(centreRa, centreDe, kCentreOffsetEast, kCentreOffsetNorth);
  std::vector<Frame> frames;
  for (int k = 0; k < kFrames; ++k) {
    Frame frame;
    frame.fileName = "QVS001_" + std::to_string(k + 1) + ".FIT";
    frame.startMinuteAfter22h = kStartMinuteAfter22h[k];
    frame.startJdUt = StartJd(frame.startMinuteAfter22h);
    frame.midJdUt = frame.startJdUt + kExposureS / 2.0 / kSecondsPerDay;
    frame.centreRaDeg = centreRa;
    frame.centreDeDeg = centreDe;
    Offset(frame.centreRaDeg, frame.centreDeDeg, kPointingEast[k], kPointingNorth[k]);
    ObjectPlace(object, frame.midJdUt, frame.objectRaDeg, frame.objectDeDeg);
    SkyToPixel(frame.objectRaDeg, frame.objectDeDeg, frame.centreRaDeg, frame.centreDeDeg,
               frame.objectX, frame.objectY);
    frames.push_back(frame);
  }
  return frames;
}

void SkyToPixel(double raDeg, double deDeg, double ra0Deg, double de0Deg, double& x, double& y) {
  // Standard coordinates (gnomonic projection), xi towards the east, eta towards the north.
  const double dRa = (raDeg - ra0Deg) * kDegToRad;
  const double de = deDeg * kDegToRad, de0 = de0Deg * kDegToRad;
  const double d = std::sin(de) * std::sin(de0) + std::cos(de) * std::cos(de0) * std::cos(dRa);
  const double xi = std::cos(de) * std::sin(dRa) / d;
  const double eta = (std::sin(de) * std::cos(de0) - std::cos(de) * std::sin(de0) * std::cos(dRa)) / d;
  const double pixelsPerRadian = 206264.806 / kArcsecPerPixel;
  x = (kCols + 1) / 2.0 - xi * pixelsPerRadian;  // east to the left
  y = (kRows + 1) / 2.0 - eta * pixelsPerRadian;  // north up
}

void StarPlaceAt(const Star& star, double jdUt, double& raDeg, double& deDeg) {
  const double years = (jdUt - JD2000) / 365.25;
  deDeg = star.deDeg + star.pmDeMas * years / 3.6e6;
  raDeg = star.raDeg + star.pmRaMasCos * years / 3.6e6 / std::cos(star.deDeg * kDegToRad);
}

std::vector<Star> MakeStars(const std::vector<Frame>& frames, std::vector<Mover> movers) {
  Random random(20261110);
  const Frame& middle = frames[frames.size() / 2];
  const double side = 2.0 * kStarFieldHalfDeg;
  const int count = static_cast<int>(kStarDensity * side * side);
  const double low = std::pow(10.0, 0.3 * 9.0), high = std::pow(10.0, 0.3 * kFaintestStar);
  // The movers' tracks, kept free of stars so that every mover can be measured cleanly.
  std::vector<std::pair<double, double>> track;
  for (Mover& mover : movers) {
    for (const Frame& frame : frames) {
      double ra = 0, de = 0;
      ObjectPlace(mover.orbit, frame.midJdUt, ra, de);
      track.emplace_back(ra, de);
    }
  }
  std::vector<Star> stars;
  for (int n = 0; n < count; ++n) {
    Star star;
    const double east = (random.Uniform() - 0.5) * side;
    const double north = (random.Uniform() - 0.5) * side;
    star.raDeg = middle.centreRaDeg;
    star.deDeg = middle.centreDeDeg;
    Offset(star.raDeg, star.deDeg, east * 3600.0, north * 3600.0);
    star.mag = std::log10(low + random.Uniform() * (high - low)) / 0.3;
    star.mag = std::round(star.mag * 100.0) / 100.0;
    star.pmRaMasCos = std::round(2.0 * random.Normal() * 10.0) / 10.0;
    star.pmDeMas = std::round(2.0 * random.Normal() * 10.0) / 10.0;
    const bool nearTrack = std::any_of(track.begin(), track.end(), [&](const auto& p) {
      return Separation(star.raDeg, star.deDeg, p.first, p.second) < 20.0 / 3600.0;
    });
    if (!nearTrack) stars.push_back(star);
  }
  std::stable_sort(stars.begin(), stars.end(),
                   [](const Star& a, const Star& b) { return a.mag < b.mag; });
  return stars;
}

std::vector<std::uint16_t> RenderFrame(const Frame& frame, int frameIndex,
                                       const std::vector<Star>& stars, std::vector<Mover> movers) {
  const double sigma = kSeeingFwhm[frameIndex] / (2.0 * std::sqrt(2.0 * std::numbers::ln2));
  std::vector<double> sky(static_cast<std::size_t>(kCols) * kRows);
  for (int y = 1; y <= kRows; ++y) {
    for (int x = 1; x <= kCols; ++x) {
      sky[static_cast<std::size_t>(y - 1) * kCols + (x - 1)] = kSky + 0.04 * x + 0.03 * y;
    }
  }
  for (const Star& star : stars) {
    double ra = 0, de = 0, x = 0, y = 0;
    StarPlaceAt(star, frame.midJdUt, ra, de);
    SkyToPixel(ra, de, frame.centreRaDeg, frame.centreDeDeg, x, y);
    AddGaussian(sky, x, y, Flux(star.mag), sigma);
  }
  for (Mover& mover : movers) AddMover(sky, frame, mover.orbit, mover.mag, sigma);
  Random noise(7000 + static_cast<std::uint64_t>(frameIndex));
  std::vector<std::uint16_t> pixels(sky.size());
  for (std::size_t i = 0; i < sky.size(); ++i) {
    const double electrons = sky[i] * kGain;
    const double value = sky[i] + noise.Normal() * std::sqrt(electrons + kReadNoise * kReadNoise) / kGain;
    pixels[i] = static_cast<std::uint16_t>(std::clamp(std::round(value), 0.0, 65535.0));
  }
  return pixels;
}

}  // namespace qv::sample
