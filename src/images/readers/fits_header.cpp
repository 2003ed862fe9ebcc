// The header of a FITS image: the structure cards in their fixed order, then the keywords
// the program understands, up to END.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/text_utils.h"
#include "ephem/constants.h"
#include "ephem/precession.h"
#include "images/readers/fits_card.h"
#include "images/readers/fits_image.h"
#include "images/readers/header_dates.h"
#include "images/image_errors.h"
#include "images/image_numbers.h"
#include "platform/base/counted_string.h"
#include "platform/base/numeric.h"
#include "platform/host/clock.h"

namespace qv {

namespace {

// Arcseconds in one radian: a plate scale p (arcseconds per mm) means a focal length of
// this / p mm.
constexpr double kArcsecPerRadian = 206264.8;
constexpr double kUnknown = -100.0;

struct TimeOfDay {
  Word hour = 0, min = 0, sec = 0;
  double Hours() const { return hour + min / 60.0 + sec / 3600.0; }
};

// What the keywords tell beyond the fields of the image itself.
struct HeaderFacts {
  Word year = 0, month = 0, day = 0;
  TimeOfDay start;
  bool startFound = false;
  TimeOfDay end;
  bool endFound = false;
  double plateScale = 0;      // arcseconds per mm; 0: none
  double equinox = kUnknown;  // years
};

std::optional<double> RealOf(std::string_view text) {
  const Conversion<double> number = ParseReal(text);
  if (!number.ok()) return std::nullopt;
  return number.value;
}

std::optional<std::int64_t> IntOf(std::string_view text) {
  const Conversion<std::int64_t> number = ParseInt(text);
  if (!number.ok()) return std::nullopt;
  return number.value;
}

// The characters first..first+length-1 (1-based) of s, as far as s reaches.
std::string_view Columns(const std::string& s, std::size_t first, std::size_t length) {
  if (first > s.size()) return {};
  return std::string_view(s).substr(first - 1, length);
}

// "hh mm ss.ss" in fixed columns: hours (or degrees) 1-2, minutes 4-5, seconds 7-11 after
// `skip` leading characters. Unknown when any part does not convert.
double SexagesimalOf(const std::string& value, std::size_t skip) {
  const auto whole = RealOf(Columns(value, skip + 1, 2));
  const auto minutes = RealOf(Columns(value, skip + 4, 2));
  const auto seconds = RealOf(Columns(value, skip + 7, skip == 0 ? 5 : 4));
  if (!whole || !minutes || !seconds) return kUnknown;
  return *whole + *minutes / 60.0 + *seconds / 3600.0;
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
  const DateTime today = Clock::Now();
  facts.year = static_cast<Word>(today.year);
  facts.month = static_cast<Word>(today.month);
  facts.day = static_cast<Word>(today.day);
}

// Takes one keyword of the header into the image and the facts; false when a value the
// pixels depend on (BLANK, BZERO, BSCALE) does not convert, which spoils the header. Other
// values that do not convert or lie outside their range are ignored.
bool TakeKeyword(FITSImageType& image, const std::string& key, const std::string& value,
                 HeaderFacts& facts, bool& autoScale) {
  if (key == "DATE-OBS") {
    if (!ExtractDate(value, facts.year, facts.month, facts.day)) SetToday(facts);
  } else if (IsOneOf(key, {"TIME-OBS", "TIME-BEG", "OBS-BEGIN", "OBS-START", "UT", "UT-BEGIN",
                           "UT-START"})) {
    image.UT = key[0] == 'U';
    facts.startFound = TimeOf(value, facts.start);
  } else if (IsOneOf(key, {"TIME-END", "OBS-END", "UT-END"})) {
    facts.endFound = TimeOf(value, facts.end);
  } else if (key == "BLANK") {
    const auto blank = IntOf(value);
    if (!blank) return false;
    image.Blank = static_cast<std::int32_t>(*blank);
    image.BlankDef = image.Blank != 0;
  } else if (key == "BZERO") {
    const auto zero = RealOf(value);
    if (!zero) return false;
    image.BZero = *zero;
    image.ScaleDef = image.ScaleDef || image.BZero != 0;
  } else if (key == "BSCALE") {
    const auto scale = RealOf(value);
    if (!scale) return false;
    image.BScale = *scale;
    if (image.BScale < 0.01) image.BScale = 1;
    image.ScaleDef = image.ScaleDef || image.BScale != 1;
  } else if (key == "OBJECT") {
    image.Param.Note = Trim(TitleCase(value));
  } else if (key == "OBSERVER") {
    image.Param.Observer = TitleCase(value);
  } else if (IsOneOf(key, {"EXPOSURE", "EXPTIME", "EXP-TIME"})) {
    image.Param.ExpTime = ToSingle(RealOf(value).value_or(0.0));
  } else if (key == "FOCALLEN") {
    const auto inches = RealOf(value);
    if (inches && *inches > 0) image.Param.FocLen = ToSingle(25.4 * *inches);
  } else if (key == "PIXWIDTH" || key == "PIXHEIGH") {
    const auto mm = RealOf(value);
    if (mm && *mm > 0 && *mm < 1)
      (key == "PIXWIDTH" ? image.Param.PixelWide : image.Param.PixelHigh) = static_cast<float>(*mm);
  } else if (key == "XPIXELSZ" || key == "YPIXELSZ") {
    const auto microns = RealOf(value);
    if (microns && *microns > 0 && *microns < 100)
      (key == "XPIXELSZ" ? image.Param.PixelWide : image.Param.PixelHigh) =
          static_cast<float>(*microns / 1000.0);
  } else if (key == "PLTSCALE") {
    const auto scale = RealOf(value);
    if (scale && *scale > 0 && *scale < 1000) facts.plateScale = *scale;
  } else if (key == "EQUINOX") {
    const auto years = RealOf(value);
    if (years && *years >= 1800 && *years < 2050) facts.equinox = *years;
  } else if (key == "OBJCTRA") {
    image.ObjRa = SexagesimalOf(value, 0);
  } else if (key == "OBJCTDEC") {
    image.ObjDe = SexagesimalOf(value, 1);
    if (image.ObjDe != kUnknown && !value.empty() && value[0] == '-') image.ObjDe = -image.ObjDe;
  } else if (key == "BACKGRND") {
    const auto level = RealOf(value);
    if (level && *level >= 0 && *level < 65535.5)
      image.Param.Bkground = static_cast<Word>(Round(*level));
  } else if (key == "RANGE") {
    const auto range = RealOf(value);
    if (range && *range >= 0.5 && *range < 65535.5) {
      image.Param.Range = static_cast<Word>(Round(*range));
      autoScale = false;
    }
  }
  return true;
}

// What follows from the header as a whole: the exposure from start and end times, the
// mid-exposure time, the focal length from the plate scale, the pointing for J2000.0.
void Conclude(FITSImageType& image, const HeaderFacts& facts) {
  // Exposure from the start and end times, across midnight when the end is earlier.
  if (facts.endFound && facts.end.hour < 24) {
    double t0 = facts.start.Hours();
    double t1 = facts.end.Hours();
    if (t1 < t0) t1 += 24;
    image.Param.ExpTime = static_cast<float>(Round((t1 - t0) * 3600 + 0.05));
  }

  // The stored time is the start of the exposure; the image keeps its middle.
  if (image.Param.ExpTime > 0 && facts.startFound) {
    const double minutes = facts.start.min + (facts.start.sec + image.Param.ExpTime / 2.0) / 60.0;
    image.Param.Date = MidExposure(facts.year, facts.month, facts.day, facts.start.hour, minutes);
  } else {
    image.Param.Date = {facts.year,       facts.month,     facts.day,
                        facts.start.hour, facts.start.min, facts.start.sec};
  }

  if (facts.plateScale > 0 && image.Param.FocLen == image.DefFocLen)
    image.Param.FocLen = static_cast<float>(kArcsecPerRadian / facts.plateScale);

  // The chart takes the pointing as a J2000.0 position.
  if (image.ObjRa > kUnknown && image.ObjDe > kUnknown && facts.equinox > kUnknown &&
      facts.equinox != 2000) {
    double zeta, z, theta;
    PraecessKonst(JD2000 + (facts.equinox - 2000) * 365.25, JD2000, zeta, z, theta);
    double ra = image.ObjRa * 15 * C0;
    double de = image.ObjDe * C0;
    Praecess(zeta, z, theta, ra, de);
    image.ObjRa = ra / C0 / 15;
    image.ObjDe = de / C0;
  }

  image.Param.SingleExp = image.Param.ExpTime;
}

}  // namespace

int SelectImageIndex(int count) { return CurrentImageUi().AskPlane(count); }

bool FITSImageType::ReadHeader(const std::string& path, ByteSource& source, bool& autoScale) {
  // Defaults for everything the header may leave out.
  Path = LimitLength(path, kPathLength);
  BScale = 1;
  BZero = 0;
  ScaleDef = false;
  BlankDef = false;
  Blank = 0;
  UT = false;
  ObjRa = kUnknown;
  ObjDe = kUnknown;
  Offset = 0;
  HeaderFacts facts;
  SetToday(facts);
  Param.ExpTime = 0;
  Param.Note.clear();
  Param.Observer.clear();
  Param.Bkground = 0;
  Param.Range = 0;
  Param.PixelWide = DefPxWide;
  Param.PixelHigh = DefPxHigh;
  Param.FocLen = DefFocLen;
  Param.cols = 0;
  Param.rows = 0;
  autoScale = true;

  const auto refuse = [&](ImageErrorType err) {
    ShowImageError(path, err);
    return false;
  };
  std::string key, value;

  ReadCard(source, key, value);
  if (key != "SIMPLE" || value != "T") return refuse(NotFITSErr);

  ReadCard(source, key, value);
  const auto bitpix = IntOf(value);
  if (key != "BITPIX" || !bitpix) return refuse(NotFITSErr);
  Param.Bits = static_cast<std::uint8_t>(*bitpix & 0xFF);
  if (*bitpix != 8 && *bitpix != 16 && *bitpix != 32) return refuse(FITSTypeErr);

  ReadCard(source, key, value);
  const auto naxis = IntOf(value);
  if (key != "NAXIS" || !naxis) return refuse(NotFITSErr);
  if (*naxis < 2 || *naxis > 4) return refuse(FITSAxisErr);

  // The frame size: more than the model holds is too large; no pixels at all is no image.
  const auto readSize = [&](const char* name, int limit, Word& size) {
    ReadCard(source, key, value);
    if (key != name) return refuse(NotFITSErr);
    const auto n = IntOf(value);
    if (!n || *n > limit) return refuse(SizeErr);
    if (*n < 1) return refuse(NotFITSErr);
    size = static_cast<Word>(*n);
    return true;
  };
  if (!readSize("NAXIS1", maxCols, Param.cols) || !readSize("NAXIS2", maxRows, Param.rows))
    return false;

  if (*naxis == 3) {
    ReadCard(source, key, value);
    const auto planes = IntOf(value);
    if (key != "NAXIS3" || !planes) return refuse(NotFITSErr);
    if (*planes > 1) {
      // While blinking there is no dialog: the first plane is taken.
      const int count = static_cast<int>(std::min<std::int64_t>(*planes, INT32_MAX));
      const std::int64_t plane =
          CurrentImageUi().GraphicsActive() ? 0 : SelectImageIndex(count) - 1;
      // Cancel (or an answer outside the planes) ends the load without a further message.
      if (plane < 0 || plane >= *planes) return false;
      Offset = plane * Param.rows * Param.cols * (*bitpix / 8);
    }
  }

  bool conversionError = false;
  bool endSeen = false;
  while (!source.AtEnd() && !conversionError && !endSeen) {
    ReadCard(source, key, value);
    endSeen = key == "END";
    if (!endSeen) conversionError = !TakeKeyword(*this, key, value, facts, autoScale);
  }
  if (conversionError || !endSeen) return refuse(NotFITSErr);

  Conclude(*this, facts);
  return true;
}

}  // namespace qv
