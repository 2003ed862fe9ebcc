// Drawing the image on the graphics screen, which is entered first if needed, and fitting
// it to the screen. Each drawing polls the keyboard after every row drawn and stops on Esc;
// the result is false then, and also when nothing could be drawn (no valid image, no
// graphics screen).
#pragma once

#include <cstdint>
#include <string>

#include "graphics/screen_extent.h"
#include "images/image.h"

namespace qv {

// The whole frame with its top left corner at (X, Y), reduced by Binning and enlarged or
// reduced by Scale, nearest pixel, in Palette (useColorTable) or the grey ramp. Framed: a
// double frame with Title around it, X and Y moved by 3 and 15 to make room for it.
bool Display(const ImageType& image, int& X, int& Y, float Scale, bool Framed,
             bool useColorTable, const std::string& Title);
// The W x H section whose top left pixel is (X0, Y0), each pixel a Zoom x Zoom square, in
// Palette; framed as Display.
bool DisplayZoomed(const ImageType& image, std::uint8_t Zoom, int& X, int& Y, int X0, int Y0,
                   int W, int H, bool Framed, const std::string& Title);
// The frame reduced by Binning (block means) and turned by Angle (radians) about image
// point (CX, CY), which lands on screen point (SX - 1, SY - 1); drawn over what is there.
bool DisplayRot(const ImageType& image, int CX, int CY, int SX, int SY, float Angle);

// Smallest Binning >= 1 that fits the frame into the graphics screen less 10 pixels across
// and 75 pixels down (room for the frame, its title and the status lines).
void SetBinning(ImageType& image, const ScreenExtent& screen);
inline void SetBinning(ImageType& image) { SetBinning(image, GraphExtent); }
// Scale for drawing a chart of the image field beside the image.
float GetChartScale(const ImageType& image, const ScreenExtent& screen);
inline float GetChartScale(const ImageType& image) { return GetChartScale(image, GraphExtent); }

}  // namespace qv
