// The keywords of a FITS header that the program understands (time, exposure, optics, display
// scaling, pointing, and the structure of a tile-compressed image), taken one card at a time,
// and what follows from them as a whole. XISF files carry the same keywords.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "images/readers/fits_image.h"
#include "images/readers/frame_read.h"

namespace qv {

struct TimeOfDay {
  Word hour = 0, min = 0, sec = 0;
  double fraction = 0;  // of the second, from an ISO time
  double Hours() const { return hour + min / 60.0 + sec / 3600.0; }
};

// A start time keyword: its time, midnight when it did not convert.
struct StartCard {
  TimeOfDay time;
  bool converted = false;
};

// What the keywords tell beyond the fields of the image itself.
struct HeaderFacts {
  Word year = 0, month = 0, day = 0;
  // The start time under the keywords that give it as UT (UT, UT-BEGIN, UT-START), under
  // the others (TIME-OBS, TIME-BEG, OBS-BEGIN, OBS-START), and in an ISO DATE-OBS
  // (2011-04-13T03:45:12.858), in that order of precedence whatever the order of the cards.
  std::optional<StartCard> utStart, clockStart, isoStart;
  // DATE-OBS in the form of the FITS standard (yyyy-mm-dd), which keeps date and time in UT;
  // the old camera programs wrote dd/mm/yy and their local clock's time.
  bool isoDate = false;
  bool dateFound = false;     // a date of the exposure was read (not today's in its place)
  TimeOfDay start;
  bool startFound = false;
  TimeOfDay end;
  bool endFound = false;
  // An unmarked FOCALLEN waits for the rest of the header, which tells its unit.
  std::optional<double> focalValue;
  std::string focalComment;
  bool writtenToday = false;  // a keyword only today's capture programs write was met
  bool pixelWideGiven = false;
  double plateScale = 0;      // arcseconds per mm; 0: none
  double equinox = kUnknownPosition;  // years
  double ra = kUnknownPosition;       // RA (hours) and DEC, used when OBJCTRA and OBJCTDEC give none
  double de = kUnknownPosition;
  // The structure of a tile-compressed image, from the Z keywords of its table.
  std::optional<std::int64_t> zBitpix, zNaxis, zNaxis1, zNaxis2, zNaxis3;
  bool zImage = false;
  // Every ZTILEn card (n = 1..3) met and its value, whole numbers only; false when one does
  // not convert.
  std::vector<std::pair<int, std::int64_t>> zTiles;
  bool zTilesConvert = true;
  // ZNAMEn and ZVALn: the compression's parameters.
  std::map<int, std::string> zNames;
  std::map<int, double> zValues;
  bool zValuesConvert = true;
  // ZCMPTYPE and ZQUANTIZ, and where the scale of quantised values is given: "ZSCALE" and
  // "ZZERO" when a keyword or a table column (TTYPEn) of that name was met.
  std::string zCmpType, zQuantiz;
  std::set<std::string> zScaleGiven;
};

// Sets what a header may leave out: today's date, the optics of `defaults`.
void BeginHeader(FrameRead& frame, const ReaderDefaults& defaults, HeaderFacts& facts);

// Takes one keyword of the header into the image and the facts; false when a value the
// pixels depend on (BLANK, BZERO, BSCALE) does not convert, which spoils the header. Other
// values that do not convert or lie outside their range are ignored; those of the time of
// the exposure with a warning, since the time of the observation depends on them.
bool TakeKeyword(FrameRead& image, FitsLayout& layout, const std::string& key,
                 const std::string& value, const std::string& comment, HeaderFacts& facts);

// A start time in UT given apart from the keywords, as an ISO date and time
// (2024-03-05T21:13:07.123Z): it takes precedence over every start time keyword. A value that
// does not convert is left out with a warning.
void TakeUtStart(FrameRead& image, const std::string& value, HeaderFacts& facts);

// Whether the compression parameters of a tile-compressed image are sound: cfitsio divides by
// them before it looks at them, so a damaged header (a tile of no pixels, a block size of 0)
// would end the program. Tiles lie within the image; Rice's block size and bytes per pixel
// and every other parameter are numbers, none negative.
bool CompressionIsSound(const HeaderFacts& facts, Word cols, Word rows, std::int64_t planes);

// What follows from the header as a whole: the start time and whether it is UT, the unit of
// FOCALLEN, the exposure from start and end times, the mid-exposure time, the focal length
// from the plate scale, the pointing for J2000.0.
void ConcludeHeader(FrameRead& image, const ReaderDefaults& defaults, HeaderFacts& facts);

}  // namespace qv
