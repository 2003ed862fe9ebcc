// The program's configuration: the record InitData, read from QUELVARA.INI in the current
// directory at start-up and written back at exit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// Camera and image file type; the number is what the settings dialog and the image factory use.
enum CCDTypes : std::uint8_t { ST4CCD = 0, SBIGCCD = 1, HISYSCCD = 2, CBCCD = 3, FITSCCD = 4,
                               TIFFCCD = 5 };

// Printer control strings, each written as pairs of hexadecimal digits (one pair a byte),
// and the number of lines printed on a page.
struct TPrinterCodes {
  std::string SmallFont = "1B287331362C363748";
  std::string NormalFont = "1B2873313048";
  std::string FF = "1B266C3048";
  std::uint8_t Lines = 63;
};

inline constexpr const char* kSettingsFileName = "QUELVARA.INI";
inline constexpr const char* kSettingsBackupName = "QUELVINI.OLD";
// A settings file with damaged lines, kept as it was found.
inline constexpr const char* kSettingsDamagedName = "QUELVARA.BAD";

struct InitDataType {
  std::string GSCPath1;     // catalogue roots (paths are kept whole, however long)
  std::string GSCPath2;
  std::string CCDPath;      // directory of the images
  std::string EphemPath;    // directory of the element files
  std::string StarCatalog;  // catalogue selector or path of a text catalogue (80)
  std::string CCDExt;       // file mask of the images (12)
  std::string EphemExt;     // file mask of the element files (12)
  CCDTypes CCD = SBIGCCD;
  float Long = 0, Lat = 0, Height = 0;  // degrees (west positive), degrees, metres
  float TimeZone = 0;                   // hours added to header times to get UT
  float TrackFreq = 0;
  float DeltaT = 0;                     // TT - UT, seconds
  float maxPosErr = 0, maxMagErr = 0;   // arcseconds, magnitudes
  float PixelWide = 0, PixelHigh = 0;   // micrometres
  float FocLen = 0;                     // millimetres
  float FieldX = 0, FieldY = 0;         // chart field, arcminutes
  float Rot = 0, Mag = 0;               // chart rotation (degrees), limiting magnitude
  float ObjMag = 0, ObjAlt = 0;         // scan limits: magnitude, altitude (degrees)
  std::uint8_t HiRes = 0;               // 0 = 640x350, 1 = 800x600, 2 = 1280x1024
  std::uint8_t Zoom = 5;
  char MagBand = 'R';
  bool Sound = true, fillCircles = false, ReWOBack = false, UpsideDown = false;
  std::string TrackUnit;                // 3
  std::string ObsCode;                  // 8
  std::string Scope, ObsName, Name, Street, City, Country;  // 50 each
  TPrinterCodes PrinterCodes;

  // Every field to its default value.
  void SetDefaults();

  // Fills the record from QUELVARA.INI of the current directory, keeping a backup copy in
  // QUELVINI.OLD; with the file missing or corrupt every field takes its default, and a value
  // that is damaged (does not parse, lies outside its range, holds characters its field
  // refuses) takes its default while the file is kept as QUELVARA.BAD. Never fails: returns
  // the warning the user must be shown (centred lines, naming the damaged lines), or nothing
  // when all went well.
  std::optional<std::string> Read();

  // Writes QUELVARA.INI so that a failure cannot leave a damaged file. False when it could
  // not be written; the caller tells the user "Can not write QUELVARA.INI !".
  bool Save() const;

  // The contents Save writes: 20 lines ended by CR LF.
  std::string Serialize() const;
  // Parses the lines of a settings file whose first line has been accepted into a record
  // that holds the defaults; returns the numbers of the damaged or missing lines, whose
  // damaged values kept their defaults.
  std::vector<int> Parse(const std::string& contents);

  // The stored catalogue line into the two roots; sets StarCatalog on the way.
  void SplitPath(const std::string& line, std::string& path1, std::string& path2);
  // The selector the catalogue line ends in: StarCatalog when it is one ("*...*"), "*GSC*"
  // while a text catalogue is selected.
  std::string CatalogSelector() const;
  // The two roots joined by ";", with the catalogue selector appended when `withCatalog`.
  std::string MergePath(const std::string& path1, const std::string& path2,
                        bool withCatalog) const;
};

extern InitDataType InitData;

// Code of a camera type in the settings file ("SBIG", "CB  " ...), and back; an unknown
// code is TIFFCCD.
std::string CameraCode(CCDTypes type);
CCDTypes CameraFromCode(const std::string& code);

}  // namespace qv
