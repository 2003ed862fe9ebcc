// What the screen shows, as 8-bit RGB pixels: the text cells drawn with the 8x16 font
// (640 x 400) or the visible graphics page through the palette registers and the DAC. The
// window and the PNG pictures of tests are made from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen/screen.h"

namespace qv {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row by row

  RgbColour At(int x, int y) const;
};

inline constexpr int kTextPictureWidth = kTextColumns * 8;   // 640
inline constexpr int kTextPictureHeight = kTextRows * 16;    // 400

// Width and height of what the screen shows now.
void PictureSize(const Screen& screen, int& width, int& height);

// Renders the screen into `picture` (its buffer is reused when the size stays). In text mode
// the cursor is drawn when `cursorOn` (the backend blinks it by alternating this).
void RenderPicture(const Screen& screen, bool cursorOn, Picture& picture);
// The same into a buffer of PictureSize with `pitch` pixels from one row to the next (a window
// renders straight into its texture this way).
void RenderPicture(const Screen& screen, bool cursorOn, std::uint32_t* pixels, int pitch);

// A 64-bit fingerprint of what RenderPicture would show (mode, cells and cursor, or the visible
// page and the colours), so a window can skip presenting a picture it already shows.
std::uint64_t PictureFingerprint(const Screen& screen, bool cursorOn);

// Writes the picture as an 8-bit RGB PNG file; false when the file cannot be written.
bool WritePng(const Picture& picture, const std::string& path);

}  // namespace qv
