// Topocentric places of bodies passing 0.01 AU from the Earth, against a two-body computation
// built on ERFA: the Earth of eraEpv00 (DE405 in the ICRS), the observer of eraGd2gce and
// eraC2t06a, the same elements solved by a Kepler equation of this file, light time
// iterated to convergence. At 0.01 AU one kilometre of the Earth's place is 0.14", and an
// observer's vector turned by a degree is 15".
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ephem/constants.h"
#include "ephem/observer.h"
#include "ephem/orbit_type.h"

namespace qv {
namespace {

constexpr double kAUm = 149597870700.0;
constexpr double kLightDaysPerAU = 0.0057755183;
constexpr double kGaussSquared = kGauss * kGauss;
// The J2000.0 ecliptic of orbital elements: the equator turned by the IAU 1976 obliquity.
const double kObliquity = eraObl80(JD2000, 0.0);

struct Site {
  double longitude_deg;  // west positive
  double latitude_deg;
  double height;         // metres
  double deltaT;         // TT - UT (seconds)
};

// ERFA's observer in the GCRS at TT jd (AU).
void ErfaObserver(double jd, const Site& site, double observer[3]) {
  double terrestrial[3];
  eraGd2gce(kEarthRadiusMetres, kEarthFlattening, -site.longitude_deg * kDegToRad,
            site.latitude_deg * kDegToRad, site.height, terrestrial);
  double celestialToTerrestrial[3][3];
  eraC2t06a(jd, 0.0, jd - site.deltaT / kSecondsPerDay, 0.0, 0.0, 0.0, celestialToTerrestrial);
  eraTrxp(celestialToTerrestrial, terrestrial, observer);
  eraSxp(1.0 / kAUm, observer, observer);
}

// ERFA's heliocentric Earth at TT jd (AU, ICRS).
void ErfaEarth(double jd, double earth[3]) {
  double heliocentric[2][3], barycentric[2][3];
  eraEpv00(jd, 0.0, heliocentric, barycentric);
  eraCp(heliocentric[0], earth);
}

// Turns the ecliptic of J2000.0 into the equator or back (sign +1 or -1).
void EclipticToEquator(double in[3], double out[3], double sign) {
  double rotation[3][3];
  eraIr(rotation);
  eraRx(-sign * kObliquity, rotation);
  eraRxp(rotation, in, out);
}

// Elliptic elements from a heliocentric state on the ecliptic (AU, AU/day) at jd.
OrbitType ElementsFromState(double r[3], double v[3], double jd) {
  double h[3];
  eraPxp(r, v, h);
  double vxh[3];
  eraPxp(v, h, vxh);
  const double rLength = eraPm(r);
  double eccentricity[3];
  for (int k = 0; k < 3; ++k) eccentricity[k] = vxh[k] / kGaussSquared - r[k] / rLength;
  const double e = eraPm(eccentricity);
  const double hLength = eraPm(h);
  double node[3] = {-h[1], h[0], 0.0};
  double hxNode[3];
  eraPxp(h, node, hxNode);
  double hxE[3];
  eraPxp(h, eccentricity, hxE);
  OrbitType elements;
  elements.Valid = true;
  elements.Name = "CLOSE";
  elements.e = e;
  elements.q = hLength * hLength / kGaussSquared / (1.0 + e);
  elements.i = std::acos(h[2] / hLength);
  elements.o = std::atan2(h[0], -h[1]);
  elements.w = std::atan2(eraPdp(eccentricity, hxNode) / (hLength * eraPm(node)),
                          eraPdp(eccentricity, node) / eraPm(node));
  const double trueAnomaly = std::atan2(eraPdp(r, hxE) / (hLength * e), eraPdp(r, eccentricity) / e);
  const double eccentricAnomaly =
      2.0 * std::atan(std::sqrt((1.0 - e) / (1.0 + e)) * std::tan(trueAnomaly / 2.0));
  const double meanAnomaly = eccentricAnomaly - e * std::sin(eccentricAnomaly);
  const double a = elements.q / (1.0 - e);
  elements.Tp = jd - meanAnomaly / (kGauss / (a * std::sqrt(a)));
  elements.T0 = 2000.0f;
  elements.m0 = 25.0f;
  elements.kmag = 0.15f;
  elements.InitVectors();
  return elements;
}

// Heliocentric equatorial place (AU, ICRS) of the elements at TT jd, by Kepler's equation.
void KeplerPlace(const OrbitType& elements, double jd, double place[3]) {
  const double a = elements.q / (1.0 - elements.e);
  const double meanAnomaly = kGauss / (a * std::sqrt(a)) * (jd - elements.Tp);
  double anomaly = meanAnomaly;
  for (int pass = 0; pass < 50; ++pass) {
    anomaly -= (anomaly - elements.e * std::sin(anomaly) - meanAnomaly) /
               (1.0 - elements.e * std::cos(anomaly));
  }
  double inPlane[3] = {a * (std::cos(anomaly) - elements.e),
                             a * std::sqrt(1.0 - elements.e * elements.e) * std::sin(anomaly), 0.0};
  double rotation[3][3];
  eraIr(rotation);
  eraRz(-elements.w, rotation);
  eraRx(-elements.i, rotation);
  eraRz(-elements.o, rotation);
  double ecliptic[3];
  eraRxp(rotation, inPlane, ecliptic);
  EclipticToEquator(ecliptic, place, 1.0);
}

// The reference: the body where it was when its light left it, from ERFA's observer.
void ReferencePlace(const OrbitType& elements, double jd, const Site& site, double& ra,
                    double& dec, double& delta) {
  double earth[3], observer[3];
  ErfaEarth(jd, earth);
  ErfaObserver(jd, site, observer);
  double seenFrom[3];
  eraPpp(earth, observer, seenFrom);
  double lightTime = 0.0, toBody[3];
  for (int pass = 0; pass < 6; ++pass) {
    double body[3];
    KeplerPlace(elements, jd - lightTime, body);
    eraPmp(body, seenFrom, toBody);
    lightTime = kLightDaysPerAU * eraPm(toBody);
  }
  eraC2s(toBody, &ra, &dec);
  delta = eraPm(toBody);
}

// A body 0.01 AU from the Earth's centre at jd, in the direction (ra, dec), moving at
// `speed` (km/s) relative to the Earth in the direction (motionRa, motionDec).
OrbitType CloseBody(double jd, double ra, double dec, double motionRa, double motionDec,
                    double speed) {
  double heliocentric[2][3], barycentric[2][3];
  eraEpv00(jd, 0.0, heliocentric, barycentric);
  double direction[3], motion[3];
  eraS2c(ra, dec, direction);
  eraS2c(motionRa, motionDec, motion);
  double place[3], velocity[3];
  for (int k = 0; k < 3; ++k) {
    place[k] = heliocentric[0][k] + 0.01 * direction[k];
    velocity[k] = heliocentric[1][k] + speed * 86400.0 / (kAUm / 1000.0) * motion[k];
  }
  double eclipticPlace[3], eclipticVelocity[3];
  EclipticToEquator(place, eclipticPlace, -1.0);
  EclipticToEquator(velocity, eclipticVelocity, -1.0);
  return ElementsFromState(eclipticPlace, eclipticVelocity, jd);
}

struct Pass {
  double jd, ra_deg, dec_deg, motionRa_deg, motionDec_deg, speed;
};

const Pass kPasses[] = {
    {2451545.3, 30.0, 10.0, 120.0, -20.0, 8.0},   {2455197.7, 200.0, -35.0, 10.0, 60.0, 15.0},
    {2458850.1, 95.0, 60.0, 300.0, 0.0, 5.0},     {2460676.4, 270.0, -5.0, 45.0, 30.0, 20.0},
    {2461041.9, 340.0, 25.0, 180.0, -60.0, 11.0}, {2462867.6, 150.0, -70.0, 260.0, 10.0, 6.0},
    {2466519.2, 10.0, 0.0, 90.0, 0.0, 25.0},
};
const Site kSites[] = {{-8.5, 47.5, 500.0, 69.0}, {110.9, -31.0, 2400.0, 69.0},
                       {155.5, 19.8, 4200.0, 75.0}};

double ArcsecondsBetween(double ra1, double dec1, double ra2, double dec2) {
  return eraSeps(ra1, dec1, ra2, dec2) / kArcsecToRad;
}

// With the Earth of ERFA handed in, what is left is the program's own part: the observer's
// vector, the two-body solution and the light time.
TEST(CloseApproach, FromErfasEarthThePlaceIsTheReferencesWithinAFewMilliarcseconds) {
  for (const Pass& pass : kPasses) {
    OrbitType elements = CloseBody(pass.jd, pass.ra_deg * kDegToRad, pass.dec_deg * kDegToRad,
                                   pass.motionRa_deg * kDegToRad, pass.motionDec_deg * kDegToRad,
                                   pass.speed);
    for (const Site& site : kSites) {
      for (const double hours : {-6.0, 0.0, 5.0}) {
        const double jd = pass.jd + hours / 24.0;
        double earth[3];
        ErfaEarth(jd, earth);
        double sunX = -earth[0], sunY = -earth[1], sunZ = -earth[2];
        Parallax(jd, site.deltaT, site.longitude_deg * kDegToRad, site.latitude_deg * kDegToRad,
                 site.height, sunX, sunY, sunZ);
        double ra = 0.0, dec = 0.0, r = 0.0, delta = 0.0;
        float elongation = 0.0f, magnitude = 0.0f;
        ASSERT_TRUE(elements.PositionFromSun(jd, sunX, sunY, sunZ, ra, dec, r, delta, elongation,
                                             magnitude));
        double refRa = 0.0, refDec = 0.0, refDelta = 0.0;
        ReferencePlace(elements, jd, site, refRa, refDec, refDelta);
        ASSERT_NEAR(refDelta, 0.01, 0.003);
        EXPECT_LT(ArcsecondsBetween(ra, dec, refRa, refDec), 0.02)
            << pass.jd << " " << site.longitude_deg << " " << hours;
      }
    }
  }
}

// The whole place, the Earth of the VSOP87 series included. ERFA's Earth is itself a fit to
// DE405 good to 4.6 km rms and 13.4 km at worst (its own documentation), which is 0.6" and
// 1.8" at 0.01 AU: the two Earths differ by about that (5 km in these years, see the test of
// XYZSun), and nothing closer than 1" can be asked of the comparison. The Sun of old
// (truncated series, FK5, an observer of the wrong sidereal time never precessed) was
// 8" to 20" off here.
TEST(CloseApproach, TopocentricPlaceAtOneHundredthOfAnAUIsTheReferencesWithinTheirEarths) {
  double worst = 0.0;
  for (const Pass& pass : kPasses) {
    OrbitType elements = CloseBody(pass.jd, pass.ra_deg * kDegToRad, pass.dec_deg * kDegToRad,
                                   pass.motionRa_deg * kDegToRad, pass.motionDec_deg * kDegToRad,
                                   pass.speed);
    for (const Site& site : kSites) {
      for (const double hours : {-6.0, 0.0, 5.0}) {
        const double jd = pass.jd + hours / 24.0;
        double ra = 0.0, dec = 0.0, r = 0.0, delta = 0.0;
        float elongation = 0.0f, magnitude = 0.0f;
        ASSERT_TRUE(elements.TopocentricPos(jd, site.longitude_deg * kDegToRad,
                                            site.latitude_deg * kDegToRad, site.height,
                                            site.deltaT, ra, dec, r, delta, elongation, magnitude));
        double refRa = 0.0, refDec = 0.0, refDelta = 0.0;
        ReferencePlace(elements, jd, site, refRa, refDec, refDelta);
        const double offset = ArcsecondsBetween(ra, dec, refRa, refDec);
        worst = std::max(worst, offset);
        EXPECT_LT(offset, 1.0) << pass.jd << " " << site.longitude_deg << " " << hours;
      }
    }
  }
  RecordProperty("worst_arcsec", std::to_string(worst));
}

}  // namespace
}  // namespace qv
