// The failures of the image readers and the texts the user is shown for them.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

struct FrameWarning;  // the readers' header includes this one
struct ReadRefusal;

enum ImageErrorType : std::uint8_t {
  OpenErr = 0,
  NotST4Err = 1,
  NotSBIGErr = 2,
  RGBErr = 3,
  NotTIFFErr = 4,
  TIFFTypeErr = 5,
  SizeErr = 6,
  CompressErr = 7,
  NotFITSErr = 8,
  FITSTypeErr = 9,
  FITSAxisErr = 10,
  HiSysTypeErr = 11,
  HiSysCamErr = 12,
  NotXISFErr = 13,
  XISFTypeErr = 14,
  FITSBitpixErr = 15,  // BITPIX (or ZBITPIX) none of the values FITS allows
};

inline constexpr const char* kNotEnoughMemoryText =
    "Not enough memory available to complete operation.";

// The message of `err` for the file `name` as it was passed to the reader.
std::string ImageErrorText(const std::string& name, ImageErrorType err);

// The message of a file the reader refused: ImageErrorText, and its cause where the reader
// named one ("X is no valid XISF Image: its data block fails its checksum.").
std::string RefusalText(const ReadRefusal& refusal);

// Reports a reader failure: leaves the graphics screen if it is shown, then an error box
// with ImageErrorText.
void ShowImageError(const std::string& name, ImageErrorType err);

// Reports that the pixel rows or working buffers do not fit into memory. On the graphics
// screen the screen is only left (nothing else is shown); on the desktop an error box says
// kNotEnoughMemoryText.
void NotEnoughMemory();

// The text of a frame whose file ends before its last row: "Image " + name + " ends early: "
// + missing + " of " + rows + " rows are missing.".
std::string MissingRowsText(const std::string& name, int missing, int rows);
// The same for a compressed frame whose decoding was stopped at its time limit.
std::string DecoderStoppedText(const std::string& name);
// What the user is told of `warning` about the loaded frame `name`: the rows that are missing
// or the stopped decoding; "" for the warnings the image parameters show.
std::string LoadedFrameWarningText(const std::string& name, const FrameWarning& warning);
// Tells the user `text` about a loaded frame in a warning box. Not while the graphics screen
// is shown: blinking tells it on its own screen.
void WarnAboutLoadedFrame(const std::string& text);

// Leaves the graphics screen if it is shown, then shows `text` in an error box.
void ShowErrorOnDesktop(const std::string& text);

}  // namespace qv
