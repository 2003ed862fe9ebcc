// The keywords of a FITS header that the program understands, and what follows from them.
#include "images/readers/fits_keywords.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "core/angle_units.h"
#include "core/text_utils.h"
#include "ephem/constants.h"
#include "ephem/precession.h"
#include "images/image_numbers.h"
#include "images/readers/fits_card.h"
#include "images/readers/fits_optics.h"
#include "images/readers/header_dates.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

constexpr double kUnknown = kUnknownPosition;

// The time after the "T" of an ISO date (2011-04-13T03:45:12.858), with the fraction of
// its second.
bool IsoTimeOf(const std::string& value, TimeOfDay& time) {
  const std::size_t t = value.find('T');
  if (t == std::string::npos) return false;
  const std::string clock = value.substr(t + 1);
  time = {};
  if (!ExtractTime(clock, time.hour, time.min, time.sec)) return false;
  const std::size_t colon = clock.find(':');
  const std::size_t secondsAt = colon + 4;  // hh:mm:ss.sss
  if (secondsAt < clock.size()) {
    std::size_t end = secondsAt;
    while (end < clock.size() && (std::isdigit(static_cast<unsigned char>(clock[end])) ||
                                  clock[end] == '.'))
      ++end;
    const auto seconds = RealOf(std::string_view(clock).substr(secondsAt, end - secondsAt));
    if (seconds && *seconds >= time.sec && *seconds < time.sec + 1) time.fraction = *seconds - time.sec;
  }
  return time.hour < 24 && time.min < 60 && time.sec < 60;
}

// A time of day written with ":", ".", "/" or "\" between its fields.
bool TimeOf(std::string value, TimeOfDay& time) {
  std::replace_if(
      value.begin(), value.end(), [](char c) { return c == '.' || c == '/' || c == '\\'; }, ':');
  time = {};
  return ExtractTime(value, time.hour, time.min, time.sec);
}

bool IsOneOf(const std::string& key, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* name) { return key == name; });
}

void SetToday(HeaderFacts& facts) {
  const ImageDateTime today = FileDateToday();
  facts.year = today.Year;
  facts.month = today.Month;
  facts.day = today.Day;
}

// Whether a floating-point ZBITPIX agrees with how the tiles were stored. Floats are stored
// either quantised to integers, with a scale and zero per tile (ZSCALE, ZZERO), or losslessly
// by GZIP (ZQUANTIZ = 'NONE'). An integer image whose ZBITPIX was damaged into a float has
// neither: cfitsio would read its integer tiles as floats, past the end of its buffer.
bool FloatsAreStoredSoundly(const HeaderFacts& facts) {
  if (!facts.zBitpix || *facts.zBitpix > 0) return true;
  if (facts.zScaleGiven.size() == 2) return true;
  return facts.zQuantiz == "NONE" && (facts.zCmpType == "GZIP_1" || facts.zCmpType == "GZIP_2");
}

}  // namespace

void BeginHeader(FrameRead& frame, const ReaderDefaults& defaults, HeaderFacts& facts) {
  SetToday(facts);
  frame.param.PixelWide = defaults.pixelWide;
  frame.param.PixelHigh = defaults.pixelHigh;
  frame.param.FocLen = defaults.focLen;
}

namespace {

// The minutes an ISO time's zone is ahead of UT: 0 for none or "Z", from +hh:mm, +hhmm or +hh
// (either sign); nothing for an offset that is no zone.
std::optional<int> ZoneOffsetMinutes(const std::string& value) {
  const std::size_t t = value.find('T');
  if (t == std::string::npos) return 0;
  const std::size_t sign = value.find_first_of("+-", t);
  if (sign == std::string::npos) return 0;
  std::string digits;
  for (const char c : value.substr(sign + 1)) {
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    else if (c != ':') return std::nullopt;
  }
  if (digits.size() != 2 && digits.size() != 4) return std::nullopt;
  const int hours = std::stoi(digits.substr(0, 2));
  const int minutes = digits.size() == 4 ? std::stoi(digits.substr(2, 2)) : 0;
  if (hours > 14 || minutes > 59) return std::nullopt;
  return (value[sign] == '-' ? -1 : 1) * (hours * 60 + minutes);
}

// Days since 1970-01-01 of a date of the Gregorian calendar, and back.
long DaysFromCivil(long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

void CivilFromDays(long z, long& y, unsigned& m, unsigned& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<long>(yoe) + era * 400 + (m <= 2);
}

// The date of `facts` and `time` moved back by the zone's `offset` minutes into UT.
void ToUt(int offset, HeaderFacts& facts, TimeOfDay& time) {
  if (offset == 0) return;
  long minutes = time.hour * 60L + time.min - offset;
  long days = DaysFromCivil(facts.year, facts.month, facts.day);
  while (minutes < 0) minutes += 1440, --days;
  while (minutes >= 1440) minutes -= 1440, ++days;
  long year = 0;
  unsigned month = 0, day = 0;
  CivilFromDays(days, year, month, day);
  facts.year = static_cast<Word>(year);
  facts.month = static_cast<Word>(month);
  facts.day = static_cast<Word>(day);
  time.hour = static_cast<Word>(minutes / 60);
  time.min = static_cast<Word>(minutes % 60);
}

}  // namespace

void TakeUtStart(FrameRead& image, const std::string& value, HeaderFacts& facts) {
  TimeOfDay time;
  const bool date = ExtractDate(value, facts.year, facts.month, facts.day);
  const std::optional<int> offset = ZoneOffsetMinutes(value);
  if (!date || !IsoTimeOf(value, time) || !offset) {
    image.warnings.push_back({FrameWarning::KeywordNotUnderstood, 0, 0, "Observation:Time:Start"});
    return;
  }
  ToUt(*offset, facts, time);
  facts.dateFound = true;
  facts.utStart = StartCard{time, true};
  facts.writtenToday = true;
}

bool TakeKeyword(FrameRead& image, FitsLayout& layout, const std::string& key,
                 const std::string& value, const std::string& comment, HeaderFacts& facts) {
  const auto understood = [&](bool converted) {
    if (!converted) image.warnings.push_back({FrameWarning::KeywordNotUnderstood, 0, 0, key});
    return converted;
  };
  if (key == "DATE-OBS") {
    const bool date = understood(ExtractDate(value, facts.year, facts.month, facts.day));
    if (!date) SetToday(facts);
    facts.dateFound = date;
    facts.isoDate = date && value.find('/') == std::string::npos;
    TimeOfDay time;
    facts.isoStart.reset();
    if (IsoTimeOf(value, time)) {
      facts.isoStart = StartCard{time, true};
      facts.writtenToday = true;
    }
  } else if (IsOneOf(key, {"TIME-OBS", "TIME-BEG", "OBS-BEGIN", "OBS-START", "UT", "UT-BEGIN",
                           "UT-START"})) {
    auto& start = key[0] == 'U' ? facts.utStart : facts.clockStart;
    StartCard card;
    card.converted = understood(TimeOf(value, card.time));
    if (!start) start = card;
  } else if (IsOneOf(key, {"TIME-END", "OBS-END", "UT-END"})) {
    facts.endFound = understood(TimeOf(value, facts.end));
  } else if (key == "BLANK") {
    const auto blank = IntegerOf(value);
    if (!blank) return false;
    layout.blank = static_cast<std::int32_t>(*blank);
    layout.blankDef = layout.blank != 0;
  } else if (key == "BZERO") {
    const auto zero = RealOf(value);
    if (!zero) return false;
    layout.bZero = *zero;
    layout.scaleDef = layout.scaleDef || layout.bZero != 0;
  } else if (key == "BSCALE") {
    const auto scale = RealOf(value);
    if (!scale) return false;
    layout.bScale = *scale;
    if (layout.bScale < 0.01) layout.bScale = 1;
    layout.scaleDef = layout.scaleDef || layout.bScale != 1;
  } else if (key == "OBJECT") {
    image.param.Note = Trim(TitleCase(value));
  } else if (key == "OBSERVER") {
    image.param.Observer = Trim(TitleCase(value));
  } else if (IsOneOf(key, {"EXPOSURE", "EXPTIME", "EXP-TIME"})) {
    const auto seconds = RealOf(value);
    understood(seconds.has_value());
    image.param.ExpTime = ToSingle(seconds.value_or(0.0));
  } else if (key == "FOCALLEN") {
    facts.focalValue = RealOf(value);
    facts.focalComment = comment;
  } else if (key == "FOCLEN") {
    const auto number = RealOf(value);
    const auto mm = number ? FocalLengthMm(key, *number, comment) : std::nullopt;
    if (mm) image.param.FocLen = ToSingle(*mm);
  } else if (key == "PIXWIDTH" || key == "PIXHEIGH") {
    const auto mm = RealOf(value);
    if (mm && *mm > 0 && *mm < 1) {
      (key == "PIXWIDTH" ? image.param.PixelWide : image.param.PixelHigh) = static_cast<float>(*mm);
      facts.pixelWideGiven = facts.pixelWideGiven || key == "PIXWIDTH";
    }
  } else if (IsOneOf(key, {"XPIXELSZ", "YPIXELSZ", "XPIXSZ", "YPIXSZ", "PIXSIZE1", "PIXSIZE2"})) {
    const auto microns = RealOf(value);
    const bool across = key[0] == 'X' || key == "PIXSIZE1";
    facts.writtenToday = facts.writtenToday || (key != "XPIXELSZ" && key != "YPIXELSZ");
    if (microns && *microns > 0 && *microns < 100) {
      (across ? image.param.PixelWide : image.param.PixelHigh) =
          static_cast<float>(*microns / 1000.0);
      facts.pixelWideGiven = facts.pixelWideGiven || across;
    }
  } else if (IsOneOf(key, {"SWCREATE", "ROWORDER"})) {
    facts.writtenToday = true;
  } else if (key == "PLTSCALE") {
    const auto scale = RealOf(value);
    if (scale && *scale > 0 && *scale < 1000) facts.plateScale = *scale;
  } else if (key == "EQUINOX") {
    const auto years = RealOf(value);
    if (years && *years >= 1800 && *years < 2050) facts.equinox = *years;
  } else if (key == "OBJCTRA") {
    image.facts.pointingRa = RightAscensionHours(value, comment);
  } else if (key == "OBJCTDEC") {
    image.facts.pointingDe = DeclinationDegrees(value);
  } else if (key == "RA") {
    facts.ra = RightAscensionHours(value, comment);
  } else if (key == "DEC") {
    facts.de = DeclinationDegrees(value);
  } else if (key == "ZIMAGE") {
    facts.zImage = value == "T";
  } else if (IsOneOf(key, {"ZTILE1", "ZTILE2", "ZTILE3"})) {
    const auto size = IntegerOf(value);
    facts.zTilesConvert = facts.zTilesConvert && size.has_value();
    if (size) facts.zTiles.emplace_back(key[5] - '0', *size);
  } else if (key.size() == 6 && key.rfind("ZNAME", 0) == 0 && key[5] >= '1' && key[5] <= '9') {
    facts.zNames[key[5] - '0'] = Trim(value);
  } else if (key.size() == 5 && key.rfind("ZVAL", 0) == 0 && key[4] >= '1' && key[4] <= '9') {
    const auto number = RealOf(value);
    facts.zValuesConvert = facts.zValuesConvert && number.has_value();
    if (number) facts.zValues[key[4] - '0'] = *number;
  } else if (key == "ZCMPTYPE") {
    facts.zCmpType = Trim(value);
  } else if (key == "ZQUANTIZ") {
    facts.zQuantiz = Trim(value);
  } else if (IsOneOf(key, {"ZSCALE", "ZZERO"})) {
    facts.zScaleGiven.insert(key);
  } else if (key.rfind("TTYPE", 0) == 0 && IsOneOf(Trim(value), {"ZSCALE", "ZZERO"})) {
    facts.zScaleGiven.insert(Trim(value));
  } else if (IsOneOf(key, {"ZBITPIX", "ZNAXIS", "ZNAXIS1", "ZNAXIS2", "ZNAXIS3"})) {
    auto& slot = key == "ZBITPIX" ? facts.zBitpix
                 : key == "ZNAXIS" ? facts.zNaxis
                 : key == "ZNAXIS1" ? facts.zNaxis1
                 : key == "ZNAXIS2" ? facts.zNaxis2
                                    : facts.zNaxis3;
    slot = IntegerOf(value);
  } else if (key == "BACKGRND") {
    const auto level = RealOf(value);
    if (level && *level >= 0 && *level < 65535.5)
      image.param.Bkground = static_cast<Word>(Round(*level));
  } else if (key == "RANGE") {
    const auto range = RealOf(value);
    if (range && *range >= 0.5 && *range < 65535.5) {
      image.param.Range = static_cast<Word>(Round(*range));
      image.rangeFromHeader = true;
    }
  }
  return true;
}

bool CompressionIsSound(const HeaderFacts& facts, Word cols, Word rows, std::int64_t planes) {
  if (!facts.zTilesConvert || !facts.zValuesConvert) return false;
  for (const auto& [axis, size] : facts.zTiles) {
    const std::int64_t largest = axis == 1 ? cols : axis == 2 ? rows : planes;
    if (size < 1 || size > largest) return false;
  }
  for (const auto& [n, number] : facts.zValues) {
    const auto name = facts.zNames.find(n);
    const bool mustCount =
        name != facts.zNames.end() && (name->second == "BLOCKSIZE" || name->second == "BYTEPIX");
    if (number < 0 || (mustCount && number < 1)) return false;
  }
  return FloatsAreStoredSoundly(facts);
}

void ConcludeHeader(FrameRead& image, const ReaderDefaults& defaults, HeaderFacts& facts) {
  // The start: under a UT keyword, else under a clock keyword, else in DATE-OBS. A date in
  // the standard's form says that the header keeps UT, as FITS does: current capture programs
  // write the time in DATE-OBS or beside it in TIME-OBS.
  const std::optional<StartCard>& start =
      facts.utStart ? facts.utStart : facts.clockStart ? facts.clockStart : facts.isoStart;
  if (start) {
    facts.start = start->time;
    facts.startFound = start->converted;
  }
  image.facts.timeIsUT = facts.utStart.has_value() || (facts.isoDate && facts.startFound);
  image.facts.timeMissing = !facts.dateFound || !facts.startFound;

  // FOCALLEN, its unit told by the rest of the header.
  if (facts.focalValue) {
    const double pixelMm = facts.pixelWideGiven ? image.param.PixelWide : defaults.pixelWide;
    const auto mm = FocalLengthMm("FOCALLEN", *facts.focalValue, facts.focalComment,
                                  {facts.writtenToday, pixelMm});
    if (mm) image.param.FocLen = ToSingle(*mm);
  }

  // Exposure from the start and end times, across midnight when the end is earlier.
  if (facts.endFound && facts.end.hour < 24) {
    double t0 = facts.start.Hours();
    double t1 = facts.end.Hours();
    if (t1 < t0) t1 += 24;
    image.param.ExpTime = static_cast<float>(Round((t1 - t0) * 3600 + 0.05));
  }

  // The stored time is the start of the exposure; the image keeps its middle.
  if (image.param.ExpTime > 0 && facts.startFound) {
    const double minutes =
        facts.start.min +
        (facts.start.sec + facts.start.fraction + image.param.ExpTime / 2.0) / 60.0;
    image.param.Date = MidExposure(facts.year, facts.month, facts.day, facts.start.hour, minutes);
  } else {
    image.param.Date = {facts.year,       facts.month,     facts.day,
                        facts.start.hour, facts.start.min, facts.start.sec};
    // A fraction that rounds up to a whole second is cut instead: the fields stay as written.
    image.param.Date.Msec = static_cast<Word>(std::min(999.0, std::round(facts.start.fraction * 1000.0)));
  }

  // A plate scale in arcseconds per mm means a focal length of a radian's arcseconds over it.
  if (facts.plateScale > 0 && image.param.FocLen == defaults.focLen)
    image.param.FocLen = static_cast<float>(kArcsecPerRadian / facts.plateScale);

  // The telescope's RA and DEC stand in for an object position the header does not give.
  FrameFacts& pointing = image.facts;
  if (pointing.pointingRa == kUnknown) pointing.pointingRa = facts.ra;
  if (pointing.pointingDe == kUnknown) pointing.pointingDe = facts.de;

  // The chart takes the pointing as a J2000.0 position.
  if (pointing.pointingRa > kUnknown && pointing.pointingDe > kUnknown &&
      facts.equinox > kUnknown && facts.equinox != 2000) {
    double zeta, z, theta;
    PraecessKonst(JD2000 + (facts.equinox - 2000) * 365.25, JD2000, zeta, z, theta);
    double ra = pointing.pointingRa * 15 * kDegToRad;
    double de = pointing.pointingDe * kDegToRad;
    Praecess(zeta, z, theta, ra, de);
    pointing.pointingRa = ra / kDegToRad / 15;
    pointing.pointingDe = de / kDegToRad;
  }

  image.param.SingleExp = image.param.ExpTime;
}
}  // namespace qv
