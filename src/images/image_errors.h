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

// Leaves the graphics screen if it is shown, then shows `text` in an error box.
void ShowErrorOnDesktop(const std::string& text);

}  // namespace qv
