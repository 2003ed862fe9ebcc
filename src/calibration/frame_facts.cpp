/*
 * Reads the header of a FITS or XISF frame into CalibrationFacts. ReadCalibrationFacts picks the
 * reader by the file's first eight bytes. Each reader gathers every keyword (and, for XISF, every
 * property) into one map keyed by the upper-cased name, where the first card of a name wins, and
 * takes the image size from the file itself. Conclude then fills the facts from that map, trying a
 * list of keywords in order for each fact and taking the first that holds a usable value. The
 * Bayer and frame-kind helpers turn names into the enums and back.
 */
#include "calibration/frame_facts.h"

#include <fitsio.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>

#include "images/readers/xisf_header.h"

namespace qv {

namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A card's value as written ('RGGB    ', 30., -10.5) without its quotes and blanks.
std::string CardText(const std::string& value) {
  std::string text = Trimmed(value);
  // Quotes are taken off only when both ends hold one, and the blanks inside go after them, so
  // 'RGGB    ' gives RGGB; a lone quote stays.
  if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') text = text.substr(1, text.size() - 2);
  return Trimmed(text);
}

std::optional<double> Number(const std::string& text) {
  const std::string value = CardText(text);
  if (value.empty()) return std::nullopt;
  char* end = nullptr;
  const double number = std::strtod(value.c_str(), &end);
  // The whole text must be one finite number: "30 s" stops strtod at the blank and is refused, as
  // are "inf" and "nan", so such a keyword counts as absent.
  if (end == value.c_str() || *end != '\0' || !std::isfinite(number)) return std::nullopt;
  return number;
}

// The values of a header by keyword (the first card of a keyword counts).
using HeaderValues = std::map<std::string, std::string>;

void Take(HeaderValues& values, const std::string& keyword, const std::string& value) {
  // emplace leaves an existing entry alone, so a repeated keyword keeps its first value; names are
  // stored upper-cased so an XISF property id like "Instrument:Sensor:Temperature" is found under
  // "INSTRUMENT:SENSOR:TEMPERATURE".
  values.emplace(Upper(Trimmed(keyword)), value);
}

std::optional<double> FirstNumber(const HeaderValues& values, std::initializer_list<const char*> keywords) {
  // A keyword whose value is no number is passed over for the next, so EXPTIME = 'n/a' lets
  // EXPOSURE decide.
  for (const char* keyword : keywords) {
    const auto found = values.find(keyword);
    if (found == values.end()) continue;
    if (const auto number = Number(found->second)) return number;
  }
  return std::nullopt;
}

std::string FirstText(const HeaderValues& values, std::initializer_list<const char*> keywords) {
  for (const char* keyword : keywords) {
    const auto found = values.find(keyword);
    // A blank value is passed over like a missing keyword.
    if (found != values.end() && !CardText(found->second).empty()) return CardText(found->second);
  }
  return "";
}

// Binning is a whole number from 1 on; another value is taken as none.
int Binning(const std::optional<double>& value) {
  // The accepted range is 1 to 64: 2.0 gives 2, while 1.5, 0, 65 or no value give 1.
  return value && *value >= 1 && *value <= 64 && *value == std::floor(*value) ? static_cast<int>(*value) : 1;
}

void Conclude(const HeaderValues& values, CalibrationFacts& facts) {
  // Only the first keyword holding text is matched; if it names no kind, the later keywords are
  // not tried.
  facts.kind = FrameKindNamed(FirstText(values, {"IMAGETYP", "FRAME", "FRAMETYP"}));
  facts.exposure_s = FirstNumber(values, {"EXPTIME", "EXPOSURE", "INSTRUMENT:EXPOSURETIME"});
  // The sensor's reading is tried before the set point, so SET-TEMP counts only when no measured
  // temperature is written.
  facts.temperature_c = FirstNumber(values, {"CCD-TEMP", "CCD_TEMP", "INSTRUMENT:SENSOR:TEMPERATURE",
                                             "SET-TEMP", "INSTRUMENT:SENSOR:TARGETTEMPERATURE"});
  facts.xBinning = Binning(FirstNumber(values, {"XBINNING", "INSTRUMENT:CAMERA:XBINNING"}));
  facts.yBinning = Binning(FirstNumber(values, {"YBINNING", "INSTRUMENT:CAMERA:YBINNING"}));
  facts.filter = FirstText(values, {"FILTER", "INSTRUMENT:FILTER:NAME"});
  // A pattern already set from an XISF CFA is kept; only without one are BAYERPAT and COLORTYP
  // consulted.
  if (facts.bayer == BayerPattern::kNone) facts.bayer = BayerPatternNamed(FirstText(values, {"BAYERPAT", "COLORTYP"}));
  const auto xOffset = FirstNumber(values, {"XBAYROFF"});
  const auto yOffset = FirstNumber(values, {"YBAYROFF"});
  // Only the parity matters to a 2 x 2 mosaic: 3 gives 1, 2 gives 0, and -1 gives 1 since -1 % 2
  // is -1.
  facts.bayerXOffset = xOffset && static_cast<long>(*xOffset) % 2 != 0 ? 1 : 0;
  facts.bayerYOffset = yOffset && static_cast<long>(*yOffset) % 2 != 0 ? 1 : 0;
}

// cfitsio calls do nothing while status is nonzero, so after a failure the later steps fall
// through to the one status check after closing; the keywords come from whichever HDU holds the
// image.
std::optional<CalibrationFacts> ReadFitsFacts(const std::string& path, std::string& error) {
  fitsfile* file = nullptr;
  int status = 0;
  // The name is a file's, never cfitsio's extended syntax of sections and filters.
  if (fits_open_diskfile(&file, path.c_str(), READONLY, &status) != 0) {
    error = path + " cannot be read as a FITS file.";
    return std::nullopt;
  }
  int naxis = 0;
  fits_get_img_dim(file, &naxis, &status);
  // The image of a tile-compressed file stands in its first extension.
  if (status == 0 && naxis == 0) {
    int type = 0;
    // A failed move is reset to no error, so the dimension read next decides through the naxis
    // check whether the file is refused.
    if (fits_movabs_hdu(file, 2, &type, &status) != 0) status = 0;
    fits_get_img_dim(file, &naxis, &status);
  }
  long axes[3] = {0, 0, 0};
  fits_get_img_size(file, 3, axes, &status);
  HeaderValues values;
  int records = 0;
  fits_get_hdrspace(file, &records, nullptr, &status);
  // The loop stops at the first unreadable card, and the status it leaves refuses the whole file
  // below.
  for (int i = 1; i <= records && status == 0; ++i) {
    char keyword[FLEN_KEYWORD] = {}, value[FLEN_VALUE] = {}, comment[FLEN_COMMENT] = {};
    if (fits_read_keyn(file, i, keyword, value, comment, &status) != 0) break;
    Take(values, keyword, value);
  }
  int closing = 0;
  fits_close_file(file, &closing);
  if (status != 0 || naxis < 2) {
    error = path + " holds no image that can be read.";
    return std::nullopt;
  }
  CalibrationFacts facts;
  facts.cols = static_cast<int>(axes[0]);
  facts.rows = static_cast<int>(axes[1]);
  Conclude(values, facts);
  return facts;
}

std::optional<CalibrationFacts> ReadXisfFacts(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  char preamble[kXISFPreamble] = {};
  in.read(preamble, sizeof preamble);
  const auto* bytes = reinterpret_cast<const unsigned char*>(preamble);
  // The header's length is the little-endian 32-bit number in bytes 8 to 11 of the preamble.
  const std::uint32_t length = bytes[8] | bytes[9] << 8 | bytes[10] << 16 | static_cast<std::uint32_t>(bytes[11]) << 24;
  // A header longer than this is a damaged file rather than keywords.
  constexpr std::uint32_t kLongestHeader = 64u << 20;
  std::string xml(std::min(length, kLongestHeader), '\0');
  in.read(xml.data(), static_cast<std::streamsize>(xml.size()));
  const auto image = in ? ParseXISFHeader(xml) : std::nullopt;
  if (!image) {
    error = path + " cannot be read as an XISF file.";
    return std::nullopt;
  }
  HeaderValues values;
  for (const XisfKeyword& keyword : image->keywords) Take(values, keyword.name, keyword.value);
  // Keywords are taken before properties, so a keyword wins over a property of the same
  // upper-cased name.
  for (const XisfProperty& property : image->properties) Take(values, property.id, property.value);
  CalibrationFacts facts;
  // The geometry is read as columns:rows, e.g. "4656:3520" gives 4656 columns and 3520 rows;
  // sscanf ignores any further ":channels" part.
  const int fields = std::sscanf(image->geometry.c_str(), "%d:%d", &facts.cols, &facts.rows);
  if (fields != 2) {
    error = path + " holds no image that can be read.";
    return std::nullopt;
  }
  // Only a 2 x 2 CFA is mapped to a pattern; other sizes leave kNone for Conclude to fill from
  // keywords.
  if (image->cfaWidth == "2" && image->cfaHeight == "2") facts.bayer = BayerPatternNamed(image->cfaPattern);
  Conclude(values, facts);
  return facts;
}

bool StartsWithXisfSignature(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char signature[8] = {};
  in.read(signature, sizeof signature);
  // A file shorter than eight bytes fails the read and so goes to the FITS reader.
  return in && std::memcmp(signature, kXISFSignature, sizeof signature) == 0;
}

}  // namespace

int BayerColourAt(BayerPattern pattern, int xOffset, int yOffset, int x, int y) {
  static constexpr int kColours[5][4] = {{1, 1, 1, 1}, {0, 1, 1, 2}, {2, 1, 1, 0}, {1, 0, 2, 1}, {1, 2, 0, 1}};
  // Positions are 1-based, so pixel (1, 1) with no offset is column 0, row 0; an offset of 1 flips
  // the parity, and & 1 keeps 0 or 1 even for a negative sum.
  const int column = (x - 1 + xOffset) & 1;
  const int row = (y - 1 + yOffset) & 1;
  // The table's row follows the enum's order and the entry is row * 2 + column: RGGB at (2, 1)
  // with no offsets is entry 1, green.
  return kColours[static_cast<int>(pattern)][row * 2 + column];
}

const char* BayerName(BayerPattern pattern) {
  switch (pattern) {
    case BayerPattern::kRGGB: return "RGGB";
    case BayerPattern::kBGGR: return "BGGR";
    case BayerPattern::kGRBG: return "GRBG";
    case BayerPattern::kGBRG: return "GBRG";
    case BayerPattern::kNone: break;
  }
  return "";
}

BayerPattern BayerPatternNamed(const std::string& text) {
  const std::string name = Upper(Trimmed(text));
  for (BayerPattern pattern : {BayerPattern::kRGGB, BayerPattern::kBGGR, BayerPattern::kGRBG, BayerPattern::kGBRG})
    if (name == BayerName(pattern)) return pattern;
  return BayerPattern::kNone;
}

FrameKind FrameKindNamed(const std::string& text) {
  // Substrings are tested in the order bias, dark, flat, light, so "Dark Flat" is a dark and "Flat
  // Offset" a bias.
  const std::string name = Upper(text);
  // "Bias Frame", "Master Bias", "Zero"; "Dark Frame", "Master Dark"; "Flat Field", ...
  if (name.find("BIAS") != std::string::npos || name.find("ZERO") != std::string::npos || name.find("OFFSET") != std::string::npos)
    return FrameKind::kBias;
  if (name.find("DARK") != std::string::npos) return FrameKind::kDark;
  if (name.find("FLAT") != std::string::npos) return FrameKind::kFlat;
  if (name.find("LIGHT") != std::string::npos || name.find("OBJECT") != std::string::npos ||
      name.find("SCIENCE") != std::string::npos)
    return FrameKind::kLight;
  return FrameKind::kUnknown;
}

const char* FrameKindName(FrameKind kind) {
  switch (kind) {
    case FrameKind::kBias: return "bias";
    case FrameKind::kDark: return "dark";
    case FrameKind::kFlat: return "flat";
    case FrameKind::kLight: return "light";
    case FrameKind::kUnknown: break;
  }
  return "unknown";
}

std::optional<CalibrationFacts> ReadCalibrationFacts(const std::string& path, std::string& error) {
  error.clear();
  // Anything without the XISF signature, a missing file included, goes to the FITS reader, whose
  // error then names the path.
  return StartsWithXisfSignature(path) ? ReadXisfFacts(path, error) : ReadFitsFacts(path, error);
}

}  // namespace qv
