/*
 * Decodes UCAC4 zone-file records and makes stars of them. UnpackUcac4Record assembles each field
 * from little-endian bytes, Ucac4RecordFault rejects places off the sky, and Ucac4Star converts
 * position, motion, position error, magnitude and colour to the star's units. ChooseMagnitude
 * picks the magnitude by preference order. Ucac4ZoneOf maps declination to the zone numbers the
 * reader uses.
 */
#include "catalogues/ucac4_records.h"

#include <algorithm>
#include <cmath>

#include "core/angle_units.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

constexpr double kMasPerDegree = 3600.0 * 1000.0;
constexpr std::int32_t kFullCircleMas = 360 * 3600 * 1000;
constexpr std::int32_t kHalfCircleMas = 180 * 3600 * 1000;
constexpr double kZoneHeightDeg = 0.2;
// Sigmas are stored minus 128, so that a byte holds 0 to 255.
constexpr int kSigmaOffset = 128;
// Magnitudes (millimag) a record gives lie above 0 and below 20000, the value of "none".
constexpr std::int16_t kNoMagnitude = 20000;
// Magnitude errors (0.01 mag) count from 1; 99 and above say nothing useful.
constexpr int kLargestMagErr = 98;
constexpr float kAssumedMag = 20.0f;
// mas/yr of arc on the equator to seconds of time per year.
constexpr double kMasPerSecondOfTime = 15000.0;
// Closer to a pole than this (cos Dec), a motion in RA has no rate in seconds of time.
constexpr double kSmallestCosDec = 1e-9;

std::uint16_t U16(const unsigned char* b) { return static_cast<std::uint16_t>(b[0] | b[1] << 8); }
std::int16_t I16(const unsigned char* b) { return static_cast<std::int16_t>(U16(b)); }
std::uint32_t U32(const unsigned char* b) {
  return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}
std::int32_t I32(const unsigned char* b) { return static_cast<std::int32_t>(U32(b)); }
std::int8_t I8(const unsigned char* b) { return static_cast<std::int8_t>(b[0]); }

// Values of 0 or below and of 20000 or above are treated as no magnitude.
bool MagnitudeGiven(std::int16_t millimag) { return millimag > 0 && millimag < kNoMagnitude; }

// A stored 5 gives 0.05 mag; 0 and 99 or more give the absent value.
float MagErr(int hundredths) {
  return hundredths >= 1 && hundredths <= kLargestMagErr ? static_cast<float>(hundredths / 100.0)
                                                         : kValueAbsent;
}

// The magnitude the preferred band asks for, with its code and error.
void ChooseMagnitude(const Ucac4Record& r, char magBand, StarDataType& star) {
  const std::int16_t apassB = r.apasm[0], apassV = r.apasm[1];
  auto take = [&star](std::int16_t millimag, float flag, float err) {
    star.mag = static_cast<float>(millimag / 1000.0);
    star.Flag = flag;
    star.magErr = err;
  };
  // When APASS lacks the requested B or V, the aperture and then the model-fit magnitude follow;
  // any other band skips APASS entirely.
  if (magBand == 'B' && MagnitudeGiven(apassB)) return take(apassB, kUcac4FlagApassB, MagErr(r.apase[0]));
  if (magBand == 'V' && MagnitudeGiven(apassV)) return take(apassV, kUcac4FlagApassV, MagErr(r.apase[1]));
  if (MagnitudeGiven(r.maga)) return take(r.maga, kUcac4FlagAperture, MagErr(r.sigmag));
  if (MagnitudeGiven(r.magm)) return take(r.magm, kUcac4FlagModel, MagErr(r.sigmag));
  star.mag = kAssumedMag;
  star.Flag = kUcac4FlagAssumed;
  star.magErr = kValueAbsent;
}

}  // namespace

Ucac4Record UnpackUcac4Record(const unsigned char* b) {
  Ucac4Record r;
  r.ra = I32(b + 0);
  r.spd = I32(b + 4);
  r.magm = I16(b + 8);
  r.maga = I16(b + 10);
  r.sigmag = b[12];
  r.objt = I8(b + 13);
  r.cdf = I8(b + 14);
  r.sigra = I8(b + 15);
  r.sigdc = I8(b + 16);
  r.na1 = b[17];
  r.nu1 = b[18];
  r.cu1 = b[19];
  r.cepra = U16(b + 20);
  r.cepdc = U16(b + 22);
  r.pmrac = I16(b + 24);
  r.pmdc = I16(b + 26);
  r.sigpmr = I8(b + 28);
  r.sigpmd = I8(b + 29);
  r.pts_key = U32(b + 30);
  r.j_m = I16(b + 34);
  r.h_m = I16(b + 36);
  r.k_m = I16(b + 38);
  for (int i = 0; i < 3; ++i) {
    r.icqflg[i] = I8(b + 40 + i);
    r.e2mpho[i] = I8(b + 43 + i);
  }
  for (int i = 0; i < 5; ++i) {
    r.apasm[i] = I16(b + 46 + 2 * i);
    r.apase[i] = I8(b + 56 + i);
  }
  r.gcflg = I8(b + 61);
  r.icf = U32(b + 62);
  r.leda = I8(b + 66);
  r.x2m = I8(b + 67);
  r.rnm = U32(b + 68);
  r.zn2 = U16(b + 72);
  r.rn2 = U32(b + 74);
  return r;
}

int Ucac4ZoneOf(double de_deg) {
  // Example: Dec 0.1 gives floor(90.1 / 0.2) + 1 = 451; Dec +90 gives 901 and is clamped to 900.
  const double zone = std::floor((de_deg + 90.0) / kZoneHeightDeg) + 1;
  // A NaN declination fails this comparison and gives zone 1.
  if (!(zone >= 1)) return 1;
  return zone > kUcac4Zones ? kUcac4Zones : static_cast<int>(zone);
}

std::optional<std::string> Ucac4RecordFault(const Ucac4Record& record) {
  // ra must satisfy 0 <= ra < 1296000000 mas; spd may equal 648000000, so both poles are accepted.
  if (record.ra < 0 || record.ra >= kFullCircleMas) return "right ascension " + std::to_string(record.ra) + " mas";
  if (record.spd < 0 || record.spd > kHalfCircleMas) return "south pole distance " + std::to_string(record.spd) + " mas";
  return std::nullopt;
}

StarDataType Ucac4Star(const Ucac4Record& record, int zone, std::uint32_t number, char magBand,
                       const std::optional<Ucac4Motion>& supplementMotion) {
  StarDataType star;
  star.Design = "UCAC4 " + ZeroPadInt(zone, 3) + "-" + ZeroPadInt(number, 6);
  // Example: 54000000 mas is 15 degrees, which is 1 hour.
  star.Ra = record.ra / kMasPerDegree / kHoursToDeg;
  // spd 0 is the south pole, Dec -90.
  star.De = record.spd / kMasPerDegree - 90.0;
  star.NoEntries = 0;

  // A mark in either component sends both components to the supplement.
  const bool inSupplement = record.pmrac == kUcac4MotionInSupplement || record.pmdc == kUcac4MotionInSupplement;
  const std::optional<Ucac4Motion> motion =
      inSupplement ? supplementMotion : std::optional<Ucac4Motion>(Ucac4Motion{record.pmrac, record.pmdc});
  const double cosDe = std::cos(star.De * kDegToRad);
  // Without a motion, pmRa and pmDe keep their StarDataType defaults.
  if (motion && cosDe > kSmallestCosDec) {
    // Example: pmrac 150 at Dec 60 is 15 mas/yr, which is 30 mas/yr of RA after the cos Dec
    // division and 0.002 s/yr after dividing by 15000; pmdc 150 gives 0.015 "/yr.
    star.pmRa = static_cast<float>(motion->pmrac / 10.0 / cosDe / kMasPerSecondOfTime);
    star.pmDe = static_cast<float>(motion->pmdc / 10.0 / 1000.0);
  }

  // A stored -118 means 10 mas; the larger of the two sigmas, in arcsec, becomes PosErr.
  const int sigra = record.sigra + kSigmaOffset, sigdc = record.sigdc + kSigmaOffset;
  star.PosErr = static_cast<float>(std::max(sigra, sigdc) / 1000.0);

  ChooseMagnitude(record, magBand, star);
  // APASS B 14500 and V 13900 millimag give a colour index of 0.6.
  if (MagnitudeGiven(record.apasm[0]) && MagnitudeGiven(record.apasm[1]))
    star.colIndx = static_cast<float>((record.apasm[0] - record.apasm[1]) / 1000.0);
  return star;
}

}  // namespace qv
