// The failures of the image readers and the texts the user is shown for them.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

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
};

inline constexpr const char* kNotEnoughMemoryText =
    "Not enough memory available to complete operation.";

// The message of `err` for the file `name` as it was passed to the reader.
std::string ImageErrorText(const std::string& name, ImageErrorType err);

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
// Tells the user in a warning box that the file of a loaded frame ended before its last row
// (the rows it did not reach are black). Not while the graphics screen is shown: a frame
// reloaded while blinking is taken as it is, as doubtful files are there.
void WarnMissingRows(const std::string& name, int missing, int rows);
// The same for a compressed frame whose decoding was stopped at its time limit.
std::string DecoderStoppedText(const std::string& name);
void WarnDecoderStopped(const std::string& name);

// Leaves the graphics screen if it is shown, then shows `text` in an error box.
void ShowErrorOnDesktop(const std::string& text);

}  // namespace qv
