// UCAC4 as distributed: the 900 zone files u4b/z001 .. u4b/z900 (0.2 degrees of declination
// each, from the south pole), the index u4i/u4index.unf and, when present, the supplement of
// large proper motions u4i/u4supl.dat (or u4supl.dat beside u4b/), all on a catalogue root.
// A field reads only the 0.25-degree RA bands of the zones it touches, through the index.
//
// The index holds two arrays of 1440 x 900 little-endian 32-bit integers, one after the
// other, the zone varying fastest: n0 (records of the zone before the band) and nn (records
// of the zone within the band). Band j covers j * 0.25 <= RA < (j + 1) * 0.25 degrees.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/field_query.h"

namespace qv {

inline constexpr int kUcac4Bands = 1440;
inline constexpr std::uint64_t kUcac4IndexSize = 2ull * kUcac4Bands * 900 * 4;

// Radius (degrees) of the circle about a field's centre that holds the whole field, whatever
// the rotation of the chart drawn on it: half its diagonal.
double Ucac4FieldRadius(double fieldW_deg, double fieldH_deg);

// The zones (1..900, south to north) that hold stars within `radius_deg` of declination
// `de_deg`.
std::vector<int> Ucac4ZonesForCircle(double de_deg, double radius_deg);

// The RA bands (0..1439) that hold the stars within `radius_deg` of the centre, each once,
// from the circle's western edge eastwards (all of them when the circle holds a pole).
std::vector<int> Ucac4BandsForCircle(double ra_deg, double de_deg, double radius_deg);

// The records of one zone within one RA band: index entries n0 and nn.
struct Ucac4BandSpan {
  std::int32_t before = 0;  // n0: records of the zone before the band
  std::int32_t count = 0;   // nn: records within the band
};

// Why a span cannot be read from a zone file of `records` records, or nothing when it can.
std::optional<std::string> Ucac4SpanFault(const Ucac4BandSpan& span, std::uint64_t records);

// The field query of UCAC4 (`query.catalog` is "*UCAC4*"): every star within the field's
// circle (Ucac4FieldRadius) goes to `consumer`. The index is looked for on the roots with
// the missing-file prompt, the zone files then on the root that has it; a missing zone file
// is asked for and may be skipped. A damaged index or zone file (wrong size, a span past
// the zone's end, a record off the sky) is reported once per query with
// ReportDamagedFile; what is damaged is not read, the rest is. Esc ends the current zone.
FieldQueryResult ReadUcac4Field(const FieldQuery& query, const StarConsumer& consumer);

}  // namespace qv
