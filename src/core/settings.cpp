#include "core/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <vector>

#include "core/text_utils.h"
#include "platform/base/counted_string.h"
#include "platform/base/numeric.h"
#include "platform/host/files.h"

namespace qv {

InitDataType InitData;

namespace {

constexpr std::size_t kPathLength = 80;
constexpr std::size_t kMaskLength = 12;
constexpr std::size_t kTextLength = 50;
constexpr std::size_t kCatalogNameLength = 8;

// The observer's full name from the account, when the system knows it.
std::string AccountFullName() {
  const passwd* entry = ::getpwuid(::getuid());
  if (!entry || !entry->pw_gecos) return {};
  std::string gecos = entry->pw_gecos;
  gecos = gecos.substr(0, gecos.find(','));
  return gecos;
}

// Reads reals from a line into the given fields until one does not parse; the fields after
// that keep their values.
void ReadReals(TokenReader& reader, std::initializer_list<float*> fields) {
  for (float* field : fields) {
    double value;
    if (!reader.ReadReal(value)) return;
    *field = static_cast<float>(value);
  }
}

// The directory of a "directory + mask" line and the mask after its last "/".
void SplitDirectoryAndMask(const std::string& line, std::string& directory, std::string& mask) {
  const std::size_t slash = line.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  directory = LimitLength(line.substr(0, nameStart), kPathLength);
  mask = LimitLength(line.substr(nameStart), kMaskLength);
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
  return "TIFF";
}

CCDTypes CameraFromCode(const std::string& code) {
  for (CCDTypes type : {ST4CCD, SBIGCCD, HISYSCCD, CBCCD, FITSCCD})
    if (code == CameraCode(type)) return type;
  return TIFFCCD;
}

void InitDataType::SetDefaults() {
  *this = InitDataType{};
  GSCPath1 = "/media/cdrom0/";
  GSCPath2 = "/media/cdrom1/";
  CCDPath = LimitLength(HomeDirectory() + "CCD/", kPathLength);
  EphemPath = LimitLength(HomeDirectory() + "ELM/", kPathLength);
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

void InitDataType::Parse(const std::string& contents) {
  const std::vector<std::string> lines = SplitLines(contents);
  const auto line = [&](std::size_t number) -> std::string {
    return number <= lines.size() ? LimitLength(lines[number - 1]) : std::string();
  };
  const auto has = [&](std::size_t number) { return number <= lines.size(); };

  SplitPath(LimitLength(line(1), kPathLength), GSCPath1, GSCPath2);
  if (has(2)) SplitDirectoryAndMask(line(2), CCDPath, CCDExt);
  if (has(3)) SplitDirectoryAndMask(line(3), EphemPath, EphemExt);
  if (has(4)) {
    const std::string text = line(4);
    CCD = CameraFromCode(text.substr(0, 4));
    if (text.size() > 4) MagBand = text[4];
    TokenReader reader(text.size() > 5 ? text.substr(5) : std::string());
    float focalLength = UpsideDown ? -FocLen : FocLen;
    ReadReals(reader, {&PixelWide, &PixelHigh, &focalLength});
    UpsideDown = focalLength < 0;
    FocLen = std::fabs(focalLength);
  }
  if (has(5)) {
    TokenReader reader(line(5));
    ReadReals(reader, {&Long, &Lat, &Height, &TimeZone});
  }
  if (has(6)) {
    const std::string text = line(6);
    TokenReader reader(text);
    double frequency;
    if (reader.ReadReal(frequency)) {
      TrackFreq = static_cast<float>(frequency);
      // The unit follows the number after one separating character.
      const std::size_t numberEnd = text.find_first_not_of(" \t");
      const std::size_t afterNumber = text.find_first_of(" \t", numberEnd);
      if (afterNumber != std::string::npos) TrackUnit = text.substr(afterNumber + 1, 3);
    }
  }
  if (has(7)) {
    TokenReader reader(line(7));
    ReadReals(reader, {&DeltaT, &maxPosErr, &maxMagErr});
    std::int64_t zoom, flags;
    if (reader.ReadInt(zoom)) {
      Zoom = static_cast<std::uint8_t>(zoom);
      if (reader.ReadInt(flags)) {
        // Decoded in this order; combinations Save never writes decode as they fall.
        HiRes = 0;
        if (flags / 16 == 1) { HiRes = 2; flags -= 16; }
        if (flags / 8 == 1) { ReWOBack = true; flags -= 8; } else { ReWOBack = false; }
        if (flags / 4 == 1) { HiRes = 1; flags -= 4; }
        if (flags / 2 == 1) { fillCircles = true; flags -= 2; } else { fillCircles = false; }
        Sound = flags == 1;
      }
    }
  }
  if (has(8)) Scope = LimitLength(line(8), kTextLength);
  if (has(9)) ObsName = LimitLength(line(9), kTextLength);
  if (has(10)) ObsCode = LimitLength(line(10), 8);
  if (has(11)) Name = LimitLength(line(11), kTextLength);
  if (has(12)) Street = LimitLength(line(12), kTextLength);
  if (has(13)) City = LimitLength(line(13), kTextLength);
  if (has(14)) Country = LimitLength(line(14), kTextLength);
  if (has(15)) {
    TokenReader reader(line(15));
    std::int64_t pageLines;
    if (reader.ReadInt(pageLines)) PrinterCodes.Lines = static_cast<std::uint8_t>(pageLines);
  }
  if (has(16)) PrinterCodes.SmallFont = line(16);
  if (has(17)) PrinterCodes.NormalFont = line(17);
  if (has(18)) PrinterCodes.FF = line(18);
  if (has(19)) {
    TokenReader reader(line(19));
    ReadReals(reader, {&FieldX, &FieldY, &Rot, &Mag});
  }
  if (has(20)) {
    TokenReader reader(line(20));
    ReadReals(reader, {&ObjMag, &ObjAlt});
  }
}

std::optional<std::string> InitDataType::Read() {
  SetDefaults();
  const std::optional<std::string> contents = ReadWholeFile(kSettingsFileName);
  std::string reason;
  if (!contents) {
    reason = "not found.";
  } else {
    // Keep the old settings before anything else happens to them: at least one line.
    std::vector<std::string> lines = SplitLines(*contents);
    if (lines.empty()) lines.emplace_back();
    std::string backup;
    for (const std::string& line : lines) backup += LimitLength(line) + "\r\n";
    WriteFileReplacing(kSettingsBackupName, backup);
    if (lines[0].size() < 2) reason = "corrupt.";
  }
  if (!reason.empty())
    return "\x03" "File QUELVARA.INI " + reason + "\r\x03" "Using default values.";
  Parse(*contents);
  return std::nullopt;
}

std::string InitDataType::Serialize() const {
  std::string out;
  const auto add = [&out](const std::string& line) { out += line + "\r\n"; };
  add(LimitLength(MergePath(GSCPath1, GSCPath2, true), kPathLength));
  add(CCDPath + CCDExt);
  add(EphemPath + EphemExt);
  add(CameraCode(CCD) + MagBand + FormatReal(PixelWide, 6, 1) + FormatReal(PixelHigh, 6, 1) +
      FormatReal(UpsideDown ? -FocLen : FocLen, 8, 1));
  add(FormatReal(Long, 9, 4) + FormatReal(Lat, 9, 4) + FormatReal(Height, 9, 1) +
      FormatReal(TimeZone, 6, 1));
  add(FormatReal(TrackFreq, 9, 1) + " " + TrackUnit);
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

bool InitDataType::Save() const { return WriteFileReplacing(kSettingsFileName, Serialize()); }

}  // namespace qv
