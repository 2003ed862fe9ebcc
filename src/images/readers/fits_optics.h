// The focal length keywords of FITS writers and the unit each means. The old camera programs
// wrote FOCALLEN in inches; current writers write it in millimetres, most with the unit in
// the card's comment ("[mm]", "(mm)", "in mm"), some without any, and a few write FOCLEN in
// metres.
#pragma once

#include <optional>
#include <string>

namespace qv {

// What the rest of a header tells about an unmarked FOCALLEN.
struct FocalLengthContext {
  // The header holds a keyword that only today's capture programs write (XPIXSZ, YPIXSZ,
  // PIXSIZE1, PIXSIZE2, SWCREATE, ROWORDER, or a DATE-OBS with its time after a "T").
  bool writtenToday = false;
  double pixelMm = 0;  // pixel width (from the header or the settings); 0: not known
};

// The focal length in mm of a FOCALLEN or FOCLEN card, or nothing when the value gives none.
// 1. A unit named in the comment is used: mm (millimetre, millimeter), cm, m (metre, meter),
//    inch (inches, or a trailing "in").
// 2. FOCLEN without a unit: below 50 metres (no telescope is shorter than 50 mm), from 50 on
//    millimetres.
// 3. FOCALLEN without a unit is in millimetres when
//    - it is above 250 (as inches, 6.35 m: beyond the focal length of amateur telescopes), or
//    - the header was written by one of today's programs (context.writtenToday), or
//    - with the pixel size it gives a plausible image scale (0.3 to 60 arcseconds a pixel)
//      as millimetres and none as inches (a 200 mm lens with 3.8 um pixels: 3.9"/pixel as
//      millimetres, 0.15"/pixel as inches);
//    otherwise in inches, as the old camera programs wrote it.
// The value must be above 0.
std::optional<double> FocalLengthMm(const std::string& key, double value,
                                    const std::string& comment,
                                    const FocalLengthContext& context = {});

}  // namespace qv
