#include "core/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <vector>

#include "core/settings_lines.h"
#include "core/text_utils.h"
#include "platform/base/counted_string.h"
#include "platform/base/numeric.h"
#include "platform/host/files.h"

namespace qv {

InitDataType InitData;

namespace {

constexpr std::size_t kMaskLength = 12;
constexpr std::size_t kTextLength = 50;
constexpr std::size_t kCatalogNameLength = 8;
constexpr std::size_t kObsCodeLength = 8;

// The observer's full name from the account, when the system knows it.
std::string AccountFullName() {
  // The part of the GECOS field before its first comma is taken as the name. No entry or no GECOS
  // gives an empty name, and `SetDefaults` then uses "Observer Name".
  const passwd* entry = ::getpwuid(::getuid());
  if (!entry || !entry->pw_gecos) return {};
  std::string gecos = entry->pw_gecos;
  gecos = gecos.substr(0, gecos.find(','));
  return gecos;
}

// The selectors a stored catalogue line may end in are capitals and digits between stars
// ("*GSC*", "*SA2*"); anything else in the name part is damage, not a catalogue.
bool IsCatalogSelector(const std::string& name) {
  // For example, "*GSC*" and "*SA2*" pass, while "**" (too short) and "*gsc*" (lower case) are
  // refused.
  if (name.size() < 3 || name.front() != '*' || name.back() != '*') return false;
  return std::all_of(name.begin() + 1, name.end() - 1,
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

bool IsHexText(const std::string& text) {
  // An empty text passes, so an empty printer-code line is kept empty.
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The directory of a "directory + mask" line and the mask after its last "/"; the directory
// is kept whole, however long.
void SplitDirectoryAndMask(const std::string& line, std::string& directory, std::string& mask) {
  const std::size_t slash = line.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  directory = line.substr(0, nameStart);
  mask = LimitLength(line.substr(nameStart), kMaskLength);
}

// Line 2 or 3 into its directory and mask, unless it holds control characters.
void ReadDirectoryLine(SettingsLines& lines, int number, std::string& directory, std::string& mask) {
  // An absent line leaves the directory and mask untouched.
  if (!lines.Has(number)) return;
  if (IsAcceptableSetting(lines.Text(number), SettingText::kFree)) {
    SplitDirectoryAndMask(lines.Text(number), directory, mask);
  } else {
    lines.MarkDamaged(number);
  }
}

}  // namespace

std::string CameraCode(CCDTypes type) {
  switch (type) {
    case ST4CCD: return "ST4 ";
    case SBIGCCD: return "SBIG";
    case HISYSCCD: return "HISY";
    case CBCCD: return "CB  ";
    case FITSCCD: return "FITS";
    case TIFFCCD: return "TIFF";
  }
  // Reached only by a value outside the enumeration.
  return "TIFF";
}

CCDTypes CameraFromCode(const std::string& code) {
  // `TIFFCCD` is left out of the list because it is also the fallback: any other code reads as
  // TIFF.
  for (CCDTypes type : {ST4CCD, SBIGCCD, HISYSCCD, CBCCD, FITSCCD})
    if (code == CameraCode(type)) return type;
  return TIFFCCD;
}

void InitDataType::SetDefaults() {
  *this = InitDataType{};
  GSCPath1 = "/media/cdrom0/";
  GSCPath2 = "/media/cdrom1/";
  CCDPath = HomeDirectory() + "CCD/";
  EphemPath = HomeDirectory() + "ELM/";
  StarCatalog = "*GSC*";
  CCDExt = "*.ST?";
  EphemExt = "*.ELM";
  CCD = SBIGCCD;
  Long = -10.0f;
  Lat = 50.0f;
  Height = 0.0f;
  TimeZone = 0.0f;
  TrackFreq = 1000.0f;
  DeltaT = 60.0f;
  maxPosErr = 1.0f;
  maxMagErr = 1.0f;
  PixelWide = 9.0f;
  PixelHigh = 9.0f;
  FocLen = 2000.0f;
  FieldX = 60.0f;
  FieldY = 1.333f * FieldX;
  Rot = 0.0f;
  Mag = 17.0f;
  ObjMag = 20.0f;
  ObjAlt = 0.0f;
  HiRes = 0;
  Zoom = 5;
  MagBand = 'R';
  Sound = true;
  fillCircles = false;
  ReWOBack = false;
  UpsideDown = false;
  TrackUnit = " ms";
  ObsCode = "     999";
  Scope = "Telescope used";
  ObsName = "Observatory Name";
  const std::string fullName = AccountFullName();
  Name = LimitLength(fullName.empty() ? "Observer Name" : fullName, kTextLength);
  Street = "Street";
  City = "City";
  Country = "Country";
  PrinterCodes = TPrinterCodes{};
}

void InitDataType::SplitPath(const std::string& line, std::string& path1, std::string& path2) {
  const std::size_t slash = line.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::string directory = line.substr(0, nameStart);
  std::string name = line.substr(nameStart);
  name = LimitLength(name.substr(0, name.rfind('.')), kCatalogNameLength);
  StarCatalog = name.empty() ? "*GSC*" : name;
  const std::size_t semicolon = directory.find(';');
  if (semicolon == std::string::npos) {
    path1 = directory;
    path2.clear();
  } else {
    path1 = directory.substr(0, semicolon);
    path2 = directory.substr(semicolon + 1);
  }
}

std::string InitDataType::CatalogSelector() const {
  return !StarCatalog.empty() && StarCatalog[0] == '*' ? StarCatalog : "*GSC*";
}

std::string InitDataType::MergePath(const std::string& path1, const std::string& path2,
                                    bool withCatalog) const {
  std::string merged = path1;
  if (!path2.empty()) merged += ";" + path2;
  if (withCatalog) merged += CatalogSelector();
  return merged;
}

std::vector<int> InitDataType::Parse(const std::string& contents) {
  SettingsLines lines(contents);
  lines.MarkMissingLines();

  std::string path1, path2;
  const std::string defaultSelector = StarCatalog;
  if (IsAcceptableSetting(lines.Text(1), SettingText::kFree)) SplitPath(lines.Text(1), path1, path2);
  if (IsCatalogSelector(StarCatalog) && IsAcceptableSetting(lines.Text(1), SettingText::kFree)) {
    GSCPath1 = path1;
    GSCPath2 = path2;
  } else {
    StarCatalog = defaultSelector;
    lines.MarkDamaged(1);
  }
  ReadDirectoryLine(lines, 2, CCDPath, CCDExt);
  ReadDirectoryLine(lines, 3, EphemPath, EphemExt);
  if (lines.Has(4)) {
    const std::string& text = lines.Text(4);
    // The band is the fifth character. "SBIGR   9.0   9.0  2000.0" gives camera SBIG, band R, and
    // numbers read from the sixth character on.
    const std::string band = text.size() > 4 ? text.substr(4, 1) : std::string();
    // A short line or a code with control characters is marked, but the band and numbers are still
    // tried.
    if (text.size() < 5 || !IsAcceptableSetting(text.substr(0, 4), SettingText::kFree)) {
      lines.MarkDamaged(4);
    } else {
      // An unknown but acceptable code is taken as TIFF rather than refused.
      CCD = CameraFromCode(text.substr(0, 4));
    }
    if (band.size() == 1 && std::string_view("BVRI").find(band[0]) != std::string_view::npos) {
      MagBand = band[0];
    } else {
      lines.MarkDamaged(4);
    }
    TokenReader reader(text.size() > 5 ? text.substr(5) : std::string());
    lines.ReadReal(4, reader, PixelWide, kPixelSizeRange);
    lines.ReadReal(4, reader, PixelHigh, kPixelSizeRange);
    // An image stored upside down is told by a negative focal length.
    float focalLength = UpsideDown ? -FocLen : FocLen;
    // The number is read over ±20000 first, then its absolute value must lie in
    // `kFocalLengthRange`. So -2000 gives `UpsideDown` with `FocLen` 2000, while 0.05 is marked
    // damaged.
    lines.ReadReal(4, reader, focalLength, {-kFocalLengthRange.max, kFocalLengthRange.max});
    if (kFocalLengthRange.Holds(std::fabs(focalLength))) {
      UpsideDown = focalLength < 0;
      FocLen = std::fabs(focalLength);
    } else {
      lines.MarkDamaged(4);
    }
  }
  if (lines.Has(5)) {
    TokenReader reader(lines.Text(5));
    lines.ReadReal(5, reader, Long, kLongitudeRange);
    lines.ReadReal(5, reader, Lat, kLatitudeRange);
    lines.ReadReal(5, reader, Height, kHeightRange);
    lines.ReadReal(5, reader, TimeZone, kTimeZoneRange);
  }
  if (lines.Has(6)) {
    const std::string& text = lines.Text(6);
    TokenReader reader(text);
    lines.ReadReal(6, reader, TrackFreq, kTrackFreqRange);
    // The unit follows the number after one separating character.
    const std::size_t numberStart = text.find_first_not_of(" \t");
    const std::size_t afterNumber = text.find_first_of(" \t", numberStart);
    // Serialize writes "   1000.0" + " " + " ms", so `numberStart` is 3, `afterNumber` is 9, and
    // the unit is the three characters " ms" from 10.
    const std::string unit = afterNumber == std::string::npos ? std::string() : text.substr(afterNumber + 1, 3);
    if (IsAcceptableSetting(unit, SettingText::kFree)) {
      // A number with nothing after it keeps the previous unit.
      if (afterNumber != std::string::npos) TrackUnit = unit;
    } else {
      lines.MarkDamaged(6);
    }
  }
  if (lines.Has(7)) {
    TokenReader reader(lines.Text(7));
    lines.ReadReal(7, reader, DeltaT, kDeltaTRange);
    lines.ReadReal(7, reader, maxPosErr, kResidualLimitRange);
    lines.ReadReal(7, reader, maxMagErr, kResidualLimitRange);
    std::int64_t zoom = Zoom;
    // The range is checked before narrowing to the byte `Zoom` keeps.
    if (lines.ReadInt(7, reader, zoom, kZoomRange)) Zoom = static_cast<std::uint8_t>(zoom);
    std::int64_t flags;
    if (reader.ReadInt(flags)) {
      // Decoded in this order; combinations Save never writes decode as they fall.
      HiRes = 0;
      // 13 = 8+4+1: 13/16 is 0; 13/8 is 1, giving `ReWOBack` and leaving 5; 5/4 is 1, giving
      // `HiRes` 1 and leaving 1; 1/2 is 0; `Sound` is true.
      if (flags / 16 == 1) { HiRes = 2; flags -= 16; }
      if (flags / 8 == 1) { ReWOBack = true; flags -= 8; } else { ReWOBack = false; }
      if (flags / 4 == 1) { HiRes = 1; flags -= 4; }
      if (flags / 2 == 1) { fillCircles = true; flags -= 2; } else { fillCircles = false; }
      // `Sound` is set only when exactly 1 is left after the subtractions.
      Sound = flags == 1;
    } else {
      lines.MarkDamaged(7);
    }
  }
  const struct { int line; std::string* field; std::size_t length; SettingText kind; } texts[] = {
      {8, &Scope, kTextLength, SettingText::kFree},        {9, &ObsName, kTextLength, SettingText::kFree},
      {10, &ObsCode, kObsCodeLength, SettingText::kReportCode}, {11, &Name, kTextLength, SettingText::kFree},
      {12, &Street, kTextLength, SettingText::kFree},      {13, &City, kTextLength, SettingText::kFree},
      {14, &Country, kTextLength, SettingText::kFree}};
  for (const auto& text : texts) {
    if (lines.Has(text.line)) lines.ReadText(text.line, *text.field, text.length, text.kind);
  }
  if (lines.Has(15)) {
    TokenReader reader(lines.Text(15));
    std::int64_t pageLines = PrinterCodes.Lines;
    // The count is narrowed to a byte only when `ReadInt` accepts it within 0..255.
    if (lines.ReadInt(15, reader, pageLines, kPrinterLinesRange))
      PrinterCodes.Lines = static_cast<std::uint8_t>(pageLines);
  }
  // Printer codes are pairs of hexadecimal digits, as the printer dialog takes them.
  const struct { int line; std::string* field; } codes[] = {
      {16, &PrinterCodes.SmallFont}, {17, &PrinterCodes.NormalFont}, {18, &PrinterCodes.FF}};
  for (const auto& code : codes) {
    if (!lines.Has(code.line)) continue;
    const std::string text = LimitLength(lines.Text(code.line));
    // A line with a non-hex character leaves the code as it was and is marked.
    if (IsHexText(text)) {
      *code.field = text;
    } else {
      lines.MarkDamaged(code.line);
    }
  }
  if (lines.Has(19)) {
    TokenReader reader(lines.Text(19));
    // `FieldX` is checked against the width range (to 2400) and `FieldY` against the height range
    // (to 1800).
    lines.ReadReal(19, reader, FieldX, kChartFieldWidthRange);
    lines.ReadReal(19, reader, FieldY, kChartFieldRange);
    lines.ReadReal(19, reader, Rot, kChartRotationRange);
    lines.ReadReal(19, reader, Mag, kChartMagnitudeRange);
  }
  if (lines.Has(20)) {
    TokenReader reader(lines.Text(20));
    lines.ReadReal(20, reader, ObjMag, kScanMagnitudeRange);
    lines.ReadReal(20, reader, ObjAlt, kScanAltitudeRange);
  }
  // The marked line numbers decide whether `Read` keeps a damaged copy and which lines its warning
  // lists.
  return lines.damaged();
}

std::optional<std::string> InitDataType::Read() {
  // Defaults first, so a missing, corrupt or partly refused file leaves defaults where nothing
  // valid was read.
  SetDefaults();
  const std::optional<std::string> contents = ReadWholeFile(kSettingsFileName);
  // A missing file gives the defaults and a warning of two lines separated by CR.
  if (!contents) return "\x03" "File QUELVARA.INI not found.\r\x03" "Using default values.";
  // Keep the old settings before anything else happens to them: at least one line.
  std::vector<std::string> lines = SplitLines(*contents);
  // An empty file still writes one empty line to the backup.
  if (lines.empty()) lines.emplace_back();
  std::string backup;
  // Every line is rewritten with CR LF, so the backup's line ends follow that form whatever the
  // file used.
  for (const std::string& line : lines) backup += LimitLength(line) + kCrLf;
  WriteFileReplacing(kSettingsBackupName, backup);
  // QUELVINI.OLD is replaced at every start; a damaged file is kept byte for byte where the
  // next start does not touch it, so that what was lost can still be looked up.
  if (lines[0].size() < 2) {
    WriteFileReplacing(kSettingsDamagedName, *contents);
    return "\x03" "File QUELVARA.INI corrupt.\r\x03" "Using default values.\r\x03" "The old file is kept as QUELVARA.BAD.";
  }
  const std::vector<int> damaged = Parse(*contents);
  if (damaged.empty()) return std::nullopt;
  // Only a file with marked lines is copied to the damaged name, where the next start's backup
  // does not overwrite it.
  WriteFileReplacing(kSettingsDamagedName, *contents);
  return DamagedFileWarning(kSettingsFileName, damaged, kSettingsDamagedName);
}

std::string InitDataType::Serialize() const {
  std::string out;
  const auto add = [&out](const std::string& line) { out += line + kCrLf; };
  add(MergePath(GSCPath1, GSCPath2, true));
  add(CCDPath + CCDExt);
  add(EphemPath + EphemExt);
  add(CameraCode(CCD) + MagBand + FormatReal(PixelWide, 6, 1) + FormatReal(PixelHigh, 6, 1) +
      FormatReal(UpsideDown ? -FocLen : FocLen, 8, 1));
  add(FormatReal(Long, 9, 4) + FormatReal(Lat, 9, 4) + FormatReal(Height, 9, 1) +
      FormatReal(TimeZone, 6, 1));
  add(FormatReal(TrackFreq, 9, 1) + " " + TrackUnit);
  // `Sound`, `HiRes` 1 and `ReWOBack` give 1+4+8 = 13, which `Parse` decodes back; `HiRes` 1 and 2
  // use separate bits.
  const int flags = (Sound ? 1 : 0) + (fillCircles ? 2 : 0) + (HiRes == 1 ? 4 : 0) +
                    (ReWOBack ? 8 : 0) + (HiRes == 2 ? 16 : 0);
  add(FormatReal(DeltaT, 5, 1) + FormatReal(maxPosErr, 5, 1) + FormatReal(maxMagErr, 5, 1) +
      FormatInt(Zoom, 3) + FormatInt(flags, 3));
  add(Scope);
  add(ObsName);
  add(ObsCode);
  add(Name);
  add(Street);
  add(City);
  add(Country);
  add(FormatInt(PrinterCodes.Lines));
  add(PrinterCodes.SmallFont);
  add(PrinterCodes.NormalFont);
  add(PrinterCodes.FF);
  add(FormatReal(FieldX, 8, 2) + FormatReal(FieldY, 8, 2) + FormatReal(Rot, 6, 1) +
      FormatReal(Mag, 5, 1));
  add(FormatReal(ObjMag, 5, 1) + FormatReal(ObjAlt, 5, 1));
  return out;
}

// Returns `WriteFileReplacing`'s result, false when the file could not be written.
bool InitDataType::Save() const { return WriteFileReplacing(kSettingsFileName, Serialize()); }

}  // namespace qv
