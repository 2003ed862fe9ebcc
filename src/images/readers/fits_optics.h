// The focal length keywords of FITS writers and the unit each means. The old camera programs
// wrote FOCALLEN in inches; current writers write it in millimetres, most with the unit in
// the card's comment ("[mm]", "(mm)", "in mm"), and a few write FOCLEN in metres.
#pragma once

#include <optional>
#include <string>

namespace qv {

// The focal length in mm of a FOCALLEN or FOCLEN card, or nothing when the value gives none.
// 1. A unit named in the comment is used: mm (millimetre, millimeter), cm, m (metre, meter),
//    inch (inches, or a trailing "in").
// 2. Without one, the size decides. FOCALLEN up to 250 is in inches as the old programs
//    wrote it (up to 6.35 m, beyond the focal length of amateur telescopes); above that it
//    can only be millimetres. FOCLEN below 50 is in metres (no telescope is shorter than
//    50 mm); from 50 on it is in millimetres.
// The value must be above 0.
std::optional<double> FocalLengthMm(const std::string& key, double value,
                                    const std::string& comment);

}  // namespace qv
