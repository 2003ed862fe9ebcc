// The lines of the MPC's orbit files: MPCORB.DAT (one minor planet a line, fixed columns) and
// CometEls.txt (one comet a line), and the packed dates of their epochs. Decoding takes one
// line from memory and says which field refused it, so the import can count damaged lines by
// cause without stopping.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ephem/orbits/designation.h"

namespace qv::orbits {

// The osculating elements of one object, heliocentric, ecliptic and equinox J2000.0.
struct CatalogueOrbit {
  Designation designation;
  std::string name;              // readable: "(1) Ceres", "1P/Halley", "C/2025 A1 (Lemmon)"
  double epochJd = 0.0;          // epoch of osculation, Julian Date (TT); 0 when not given
  double perihelionJd = 0.0;     // time of perihelion passage, Julian Date (TT)
  double perihelionAU = 0.0;     // perihelion distance q (AU)
  double eccentricity = 0.0;
  double inclinationDeg = 0.0;   // degrees
  double nodeDeg = 0.0;          // longitude of the ascending node (degrees)
  double perihelionArgDeg = 0.0; // argument of perihelion (degrees)
  // Minor planets: H (NaN when the line leaves it blank) and G; comets: the absolute total
  // magnitude and the slope K of m = H + 5 log10 delta + 2.5 K log10 r.
  double absoluteMagnitude = 0.0;
  double slope = 0.0;
  std::uint16_t flags = 0;       // MPCORB's hexadecimal flags (orbit type, NEO, PHA ...)
};

// Why a line was refused: the field that did not read, or the orbit that cannot be used.
enum class LineFault {
  kNone,
  kDesignation,
  kMagnitude,
  kEpoch,
  kElements,       // an angle, the eccentricity, the perihelion date, q or a
  kUnboundOrbit,   // e >= 1 or a <= 0 in MPCORB, q <= 0 in CometEls
  kControlByte,    // a NUL or another control character: bytes of something else
  kLayout,         // text in a column the format leaves blank, or beyond the last: a line
                   // with a character too many or too few, whose fields slid
  kMeanMotion,     // MPCORB's mean daily motion disagrees with its semimajor axis
  kCutShort,       // the last line of a file that ends inside it (taken only on request)
  kCount
};

// The words the import's summary uses for a fault ("designation", "epoch" ...).
const char* LineFaultText(LineFault fault);

struct DecodedLine {
  CatalogueOrbit orbit;
  LineFault fault = LineFault::kNone;
};

// The Julian Date (TT) of a packed date: "K25BL" = 2025 Nov 21.0, "J981I73" = 1998 Jan 18.73.
// Nothing for a date that is not one (month 13, day 30 of February, a letter out of place).
std::optional<double> PackedDateJd(std::string_view packed);

// The packed date of the day that holds the Julian Date `jd` ("K26BA" = 2026 Nov 10), the
// form of MPCORB's epochs, which fall at 0h TT.
std::string PackedDate(double jd);

// Decodes one line of MPCORB.DAT (or of an extract in its format); a shorter line is taken as
// padded with blanks, but it must reach the end of the semimajor axis (column 103). A line
// with text in the blank columns between the fields, beyond column 202, or whose mean daily
// motion does not follow from its semimajor axis is refused: its fields are not where the
// columns say. The perihelion time comes from the mean anomaly at the epoch and the
// mean motion of the semimajor axis (the nearest perihelion to the epoch).
DecodedLine DecodeMinorPlanetLine(std::string_view line);

// Decodes one line of CometEls.txt.
DecodedLine DecodeCometLine(std::string_view line);

// Whether a line of MPCORB.DAT's preamble is the row of dashes after which the orbits start.
bool IsMinorPlanetHeaderEnd(std::string_view line);

}  // namespace qv::orbits
