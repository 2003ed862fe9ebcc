// The 78-byte star records of UCAC4's zone files (u4b/z001 .. u4b/z900), decoded from bytes in
// memory so that tests and the fuzz target feed them directly, and the star each record gives.
//
// A record holds, little-endian (byte offsets from 0; i signed, u unsigned):
//    0 i4 ra (mas)            4 i4 spd (south pole distance, mas)
//    8 i2 magm, 10 i2 maga (UCAC model-fit and aperture magnitudes, millimag; 20000 = none)
//   12 u1 sigmag (0.01 mag)  13 i1 objt  14 i1 cdf (double-star flag)
//   15 i1 sigra, 16 i1 sigdc (mas, stored minus 128)   17 u1 na1  18 u1 nu1  19 u1 cu1
//   20 u2 cepra, 22 u2 cepdc (central epochs minus 1900, 0.01 yr)
//   24 i2 pmrac (pmRA x cos Dec), 26 i2 pmdc (0.1 mas/yr; 32767: see the supplement)
//   28 i1 sigpmr, 29 i1 sigpmd (0.1 mas/yr, stored minus 128)   30 u4 pts_key (2MASS id)
//   34 i2 j_m, 36 i2 h_m, 38 i2 k_m (2MASS, millimag)   40 i1 x3 icqflg   43 i1 x3 e2mpho
//   46 i2 x5 apasm (APASS B, V, g, r, i, millimag)   56 i1 x5 apase (0.01 mag)
//   61 i1 gcflg   62 u4 icf (catalogue match flags)   66 i1 leda   67 i1 x2m
//   68 u4 rnm (unique star number)   72 u2 zn2 (UCAC2 zone)   74 u4 rn2 (UCAC2 number)
// Positions are ICRS at epoch J2000.0.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "catalogues/star_data.h"

namespace qv {

inline constexpr std::size_t kUcac4RecordLength = 78;
inline constexpr int kUcac4Zones = 900;
// The stored proper motion that says: the true one is in the supplement.
inline constexpr std::int16_t kUcac4MotionInSupplement = 32767;
// The highest running number a designation zzz-nnnnnn can carry.
inline constexpr std::uint32_t kUcac4LargestNumber = 999999;

struct Ucac4Record {
  std::int32_t ra = 0;
  std::int32_t spd = 0;
  std::int16_t magm = 0;
  std::int16_t maga = 0;
  std::uint8_t sigmag = 0;
  std::int8_t objt = 0;
  std::int8_t cdf = 0;
  std::int8_t sigra = 0;
  std::int8_t sigdc = 0;
  std::uint8_t na1 = 0;
  std::uint8_t nu1 = 0;
  std::uint8_t cu1 = 0;
  std::uint16_t cepra = 0;
  std::uint16_t cepdc = 0;
  std::int16_t pmrac = 0;
  std::int16_t pmdc = 0;
  std::int8_t sigpmr = 0;
  std::int8_t sigpmd = 0;
  std::uint32_t pts_key = 0;
  std::int16_t j_m = 0;
  std::int16_t h_m = 0;
  std::int16_t k_m = 0;
  std::array<std::int8_t, 3> icqflg{};
  std::array<std::int8_t, 3> e2mpho{};
  std::array<std::int16_t, 5> apasm{};
  std::array<std::int8_t, 5> apase{};
  std::int8_t gcflg = 0;
  std::uint32_t icf = 0;
  std::int8_t leda = 0;
  std::int8_t x2m = 0;
  std::uint32_t rnm = 0;
  std::uint16_t zn2 = 0;
  std::uint32_t rn2 = 0;
};

// The record of the 78 bytes at `bytes`, whatever the byte order of this machine.
Ucac4Record UnpackUcac4Record(const unsigned char* bytes);

// The zone (1..900) of a declination: 0.2 degrees each from the south pole.
int Ucac4ZoneOf(double de_deg);

// Why a record cannot be a star, or nothing when it can: a place outside the sky (ra from 0
// to below 360 degrees, spd from 0 to 180 degrees).
std::optional<std::string> Ucac4RecordFault(const Ucac4Record& record);

// A proper motion (0.1 mas/yr, pmRA x cos Dec and pmDec) from the supplement.
struct Ucac4Motion {
  std::int32_t pmrac = 0;
  std::int32_t pmdc = 0;
};

// Magnitude codes in the star's Flag: which magnitude `mag` is.
inline constexpr float kUcac4FlagAperture = 100;  // UCAC aperture magnitude
inline constexpr float kUcac4FlagModel = 200;     // UCAC model-fit magnitude
inline constexpr float kUcac4FlagApassB = 300;    // APASS B
inline constexpr float kUcac4FlagApassV = 400;    // APASS V
inline constexpr float kUcac4FlagAssumed = 900;   // no magnitude at all: 20 assumed

// The star of a record of zone `zone` with running number `number` (from 1), designated
// "UCAC4 zzz-nnnnnn". The magnitude follows the preferred band `magBand`: APASS B for 'B',
// APASS V for 'V' where the record has it, else UCAC's aperture magnitude, else its model-fit
// one (the band between V and R), as the import of UCAC4 extracts takes them; the colour
// index is APASS B - V. A stored motion of 32767 is replaced by `supplementMotion`, and is
// left out when the supplement does not list the star. At a pole a motion in right
// ascension has no rate in seconds of time, so the motion is left out there too.
StarDataType Ucac4Star(const Ucac4Record& record, int zone, std::uint32_t number, char magBand,
                       const std::optional<Ucac4Motion>& supplementMotion);

}  // namespace qv
