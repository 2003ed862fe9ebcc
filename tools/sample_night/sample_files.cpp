/*
 * Builds the bytes of the sample working directory's files from the sample's stars and frames.
 * FitsFrameBytes joins 80-character header cards made by Card, pads them to 2880-byte records,
 * then adds the pixels big-endian with the BZERO offset; Sexagesimal formats the pointing and
 * site. GscTree parses the region table with ReadRegions and puts each catalogue-bright star into
 * the first region containing it. It then writes files for those regions and for every region
 * within a margin of the stars. TextCatalogue and SettingsFile depend on no other function here.
 */
#include "sample_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "catalogues/gsc_zones.h"
#include "core/settings.h"
#include "gsc_fixture.h"

namespace qv::sample {

namespace {

std::string Printf(const char* format, auto... values) {
  char buffer[160];
  // Output longer than 159 characters is cut off.
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

// One header card: a value right-aligned to column 30 (numbers and logicals) or a quoted
// string from column 11, then the comment.
std::string Card(const std::string& key, const std::string& value, const std::string& comment,
                 bool isString = false) {
  // The key padded to 8 and then "= " puts the value at column 11. %20s right-aligns numbers and
  // logicals to column 30, so "T" becomes 19 spaces and then T.
  std::string card = key;
  card.resize(8, ' ');
  card += "= ";
  if (isString) {
    std::string quoted = "'" + value;
    // String values are padded to at least 8 characters inside the quotes, so "LIGHT" becomes
    // 'LIGHT   '.
    if (quoted.size() < 9) quoted.resize(9, ' ');
    card += quoted + "'";
  } else {
    card += Printf("%20s", value.c_str());
  }
  if (!comment.empty()) card += " / " + comment;
  // Every card is exactly 80 characters; anything longer is cut.
  card.resize(80, ' ');
  return card;
}

std::string Number(double value, int decimals) { return Printf("%.*f", decimals, value); }

std::string Sexagesimal(double value, bool withSign, int secondDecimals) {
  const char sign = value < 0 ? '-' : '+';
  value = std::fabs(value);
  const double unit = std::pow(10.0, secondDecimals);
  // Rounds once, in units of the last printed digit, so carries reach minutes and degrees. With 2
  // decimals, 1.9999999 gives 720000 and prints 02 00 00.00 rather than 60 seconds.
  long long total = std::llround(value * 3600.0 * unit);  // in units of the last digit
  const long long whole = total / (3600LL * static_cast<long long>(unit));
  total -= whole * 3600LL * static_cast<long long>(unit);
  const long long minutes = total / (60LL * static_cast<long long>(unit));
  const double seconds = static_cast<double>(total - minutes * 60LL * static_cast<long long>(unit)) / unit;
  std::string text = withSign ? std::string(1, sign) : std::string();
  // The seconds width counts two digits, the point and the decimals, or just two digits when there
  // are none. For example, -10.5 with 1 decimal prints -10 30 00.0.
  const int width = secondDecimals > 0 ? secondDecimals + 3 : 2;
  text += Printf("%02lld %02lld %0*.*f", whole, minutes, width, secondDecimals, seconds);
  return text;
}

struct Region {
  int number;
  double raLow, raHigh, deLow, deHigh;  // degrees; deLow/deHigh sorted ascending
};

std::vector<Region> ReadRegions(const std::string& text) {
  std::vector<Region> regions;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Blank lines, '#' lines and lines without all eight fields are skipped; the second to fourth
    // fields are read and dropped.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Region region{};
    int large = 0, depth = 0;
    std::string directory;
    if (!(fields >> region.number >> large >> depth >> directory >> region.raLow >> region.raHigh >>
          region.deLow >> region.deHigh)) {
      continue;
    }
    // The containment tests in GscTree need the declination bounds ascending, whichever way round
    // the table gives them.
    if (region.deLow > region.deHigh) std::swap(region.deLow, region.deHigh);
    regions.push_back(region);
  }
  return regions;
}

}  // namespace

std::string FitsFrameBytes(const Frame& frame, const std::vector<std::uint16_t>& pixels) {
  // DATE-OBS is the start of the exposure, 22h plus the frame's minutes.
  const std::string dateObs = Printf("%04d-%02d-%02dT22:%02d:00.000", kYear, kMonth, kDay,
                                     frame.startMinuteAfter22h);
  const std::vector<std::string> cards = {
      Card("SIMPLE", "T", "file does conform to FITS standard"),
      Card("BITPIX", "16", "number of bits per data pixel"),
      Card("NAXIS", "2", "number of data axes"),
      Card("NAXIS1", std::to_string(kCols), "length of data axis 1"),
      Card("NAXIS2", std::to_string(kRows), "length of data axis 2"),
      Card("BZERO", "32768", "offset data range to that of unsigned short"),
      Card("BSCALE", "1", "default scaling factor"),
      Card("IMAGETYP", "LIGHT", "Type of exposure", true),
      Card("EXPOSURE", Number(kExposureS, 1), "[s] Exposure duration"),
      Card("EXPTIME", Number(kExposureS, 1), "[s] Exposure duration"),
      Card("DATE-OBS", dateObs, "Time of observation (UTC)", true),
      Card("XBINNING", "1", "X axis binning factor"),
      Card("YBINNING", "1", "Y axis binning factor"),
      Card("XPIXSZ", Number(kPixelUm, 1), "[um] Pixel X axis size"),
      Card("YPIXSZ", Number(kPixelUm, 1), "[um] Pixel Y axis size"),
      Card("GAIN", "120", "Sensor gain"),
      Card("SET-TEMP", "-10.0", "[degC] CCD temperature setpoint"),
      Card("CCD-TEMP", "-10.1", "[degC] CCD temperature"),
      Card("INSTRUME", "Cooled CMOS camera", "Imaging instrument name", true),
      Card("TELESCOP", "250/1240 Newtonian", "Name of telescope", true),
      Card("FOCALLEN", Number(kFocalMm, 1), "[mm] Focal length"),
      Card("FOCRATIO", Number(kFocalMm / 250.0, 2), "Focal ratio"),
      Card("OBJECT", "QVS001", "Name of the object of interest", true),
      Card("OBJCTRA", Sexagesimal(frame.centreRaDeg / 15.0, false, 2), "[H M S] RA of imaged object", true),
      Card("OBJCTDEC", Sexagesimal(frame.centreDeDeg, true, 1), "[D M S] Declination of imaged object", true),
      Card("EQUINOX", "2000.0", "Equinox of the pointing"),
      Card("SITELAT", Sexagesimal(kLatitudeDeg, true, 0), "[deg] Observation site latitude", true),
      Card("SITELONG", Sexagesimal(-kLongitudeDeg, true, 0), "[deg] Observation site longitude", true),
      Card("OBSERVER", "Sample Observer", "Observer name", true),
      Card("SWCREATE", "make_sample_night", "Software that created this file", true),
  };
  std::string bytes;
  for (const std::string& card : cards) bytes += card;
  std::string end = "END";
  end.resize(80, ' ');
  bytes += end;
  // Thirty cards and END make 2480 bytes, padded with spaces to one 2880-byte record.
  bytes.resize((bytes.size() + 2879) / 2880 * 2880, ' ');
  for (const std::uint16_t value : pixels) {
    // Counts are stored as signed 16-bit values that BZERO 32768 restores. For example, 1200 wraps
    // to 33968 (0x84B0, signed -31568), written high byte first.
    const auto stored = static_cast<std::uint16_t>(value - 32768);
    bytes += static_cast<char>(stored >> 8);
    bytes += static_cast<char>(stored & 0xFF);
  }
  // The data is padded with zero bytes to whole records.
  bytes.resize((bytes.size() + 2879) / 2880 * 2880, '\0');
  return bytes;
}

std::vector<CatalogueFile> GscTree(const std::vector<Star>& stars, const std::string& regionsTxt) {
  const std::vector<Region> regions = ReadRegions(regionsTxt);
  std::map<int, std::vector<fixtures::GscEntry>> byRegion;
  for (const Star& star : stars) {
    if (star.mag > kCatalogueMagLimit) continue;
    for (const Region& region : regions) {
      // Half-open bounds and the break put a star on a shared edge into one region only. Ids count
      // from 1 within each region, in star order.
      if (star.raDeg >= region.raLow && star.raDeg < region.raHigh && star.deDeg >= region.deLow &&
          star.deDeg < region.deHigh) {
        std::vector<fixtures::GscEntry>& entries = byRegion[region.number];
        fixtures::GscEntry entry;
        entry.id = static_cast<int>(entries.size()) + 1;
        entry.raDeg = star.raDeg;
        entry.deDeg = star.deDeg;
        entry.posErr = 0.3;
        entry.mag = star.mag;
        entry.magErr = star.mag < 13.0 ? 0.25 : 0.35;
        entry.band = 1;
        entry.plate = "03DD";
        entries.push_back(entry);
        break;
      }
    }
  }
  // A field query opens every region that can reach into the field, as on the disc: the
  // regions around the stars are written too, empty where they hold none.
  double raMin = 360, raMax = 0, deMin = 90, deMax = -90;
  for (const Star& star : stars) {
    raMin = std::min(raMin, star.raDeg), raMax = std::max(raMax, star.raDeg);
    deMin = std::min(deMin, star.deDeg), deMax = std::max(deMax, star.deDeg);
  }
  constexpr double kMarginDeg = 3.0;
  // The RA margin is widened by the cosine of the mean declination so that it spans about 3
  // degrees on the sky. At declination 60 it is 6 degrees of RA.
  const double raMargin = kMarginDeg / std::cos(0.5 * (deMin + deMax) * M_PI / 180.0);
  std::vector<CatalogueFile> files;
  for (const Region& region : regions) {
    const bool near = region.raHigh >= raMin - raMargin && region.raLow <= raMax + raMargin &&
                      region.deHigh >= deMin - kMarginDeg && region.deLow <= deMax + kMarginDeg;
    const auto entries = byRegion.find(region.number);
    // A region that holds stars is written even when it lies outside the margin.
    if (near || entries != byRegion.end()) {
      files.push_back({GscRegionFile(region.number),
                       fixtures::GscRegionFileBytes(entries == byRegion.end() ? std::vector<fixtures::GscEntry>{}
                                                                              : entries->second)});
    }
  }
  return files;
}

std::string TextCatalogue(const std::vector<Star>& stars) {
  std::string text;
  int number = 0;
  for (const Star& star : stars) {
    // Stars are counted before the magnitude cut, so a name keeps the star's place in the full
    // list. The third star stays QVS-S00003 even when the second is too faint.
    ++number;
    if (star.mag > kCatalogueMagLimit) continue;
    std::string name = Printf("QVS-S%05d", number);
    name.resize(13, ' ');
    // Converts mas per year on the sky to seconds of time per year in RA: divide by 1000 for
    // arcseconds, by 15 for seconds of time, and by cos(dec). For example, 15 mas at declination 0
    // gives 0.001 s.
    const double pmRaSecondsOfTime = star.pmRaMasCos / 1000.0 / 15.0 / std::cos(star.deDeg * M_PI / 180.0);
    text += name + Sexagesimal(star.raDeg / 15.0, false, 3) + " " + Sexagesimal(star.deDeg, true, 2) +
            Printf(" %+.6f %+.4f %5.2f", pmRaSecondsOfTime, star.pmDeMas / 1000.0, star.mag) + "\r\n";
  }
  return text;
}

std::string SettingsFile(const std::string& directory) {
  InitDataType settings;
  // Starts from the defaults, so only the fields set below differ. The paths are directory plus a
  // subfolder, so directory must end in '/'.
  settings.SetDefaults();
  settings.GSCPath1 = directory + "CATALOG/";
  settings.GSCPath2 = directory + "CATALOG/";
  settings.CCDPath = directory + "CCD/";
  settings.EphemPath = directory + "ELM/";
  settings.StarCatalog = "*GSC*";
  settings.CCDExt = "*.FIT";
  settings.CCD = FITSCCD;
  settings.Long = static_cast<float>(kLongitudeDeg);
  settings.Lat = static_cast<float>(kLatitudeDeg);
  settings.Height = static_cast<float>(kHeightM);
  settings.TimeZone = 0.0f;
  settings.DeltaT = static_cast<float>(kDeltaT);
  settings.maxPosErr = 1.0f;
  settings.maxMagErr = 0.5f;
  settings.PixelWide = static_cast<float>(kPixelUm);
  settings.PixelHigh = static_cast<float>(kPixelUm);
  settings.FocLen = static_cast<float>(kFocalMm);
  settings.FieldX = 30.0f;
  settings.FieldY = 24.0f;
  settings.Mag = 16.0f;
  settings.ObjMag = 18.0f;
  settings.ObjAlt = 20.0f;
  settings.HiRes = 1;
  settings.MagBand = 'V';
  settings.ObsCode = "     XXX";
  settings.Scope = "0.25-m f/5.0 reflector";
  settings.ObsName = "Quelvara Sample Observatory";
  settings.Name = "Sample Observer";
  settings.Street = "1 Observatory Road";
  settings.City = "Sampleton";
  settings.Country = "Nowhere";
  return settings.Serialize();
}

}  // namespace qv::sample
