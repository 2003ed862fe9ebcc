// One catalogue star as every catalogue reader delivers it, and the value that marks a
// quantity the catalogue does not give.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

// A catalogue value that is not given (proper motion, errors, colour index). Consumers take
// a proper motion, magnitude error or colour index as given when its absolute value is below
// 100, and a position error when it is 0 or more.
inline constexpr float kValueAbsent = -1000.0f;

// Longest designation a reader builds.
inline constexpr std::size_t kMaxDesignLength = 16;

struct StarDataType {
  std::string Design;          // designation, at most kMaxDesignLength characters
  double Ra = 0.0;             // right ascension (hours, 0 to 24)
  double De = 0.0;             // declination (degrees, -90 to +90)
  std::uint8_t NoEntries = 0;  // catalogue entries averaged into this star (GSC only)
  float pmRa = kValueAbsent;   // proper motion in RA (seconds of time per year)
  float pmDe = kValueAbsent;   // proper motion in Dec (arcseconds per year)
  float PosErr = kValueAbsent; // position error (arcseconds)
  float mag = 0.0f;            // magnitude in the band the Flag records
  float magErr = kValueAbsent; // magnitude error
  float colIndx = kValueAbsent;// colour index (B-R for USNO, B-V for Tycho and ACT, BP-RP for Gaia)
  float Flag = 0.0f;           // catalogue-specific code (object class, band used, Gaia's parallax in mas, ...)
};

}  // namespace qv
