// The image model: one CCD frame as rows of 16-bit pixels, its parameters and its display
// settings. Readers fill it (readers/), the display (display/) and the filters work on it
// from outside. Coordinates count from 1: x = 1..cols left to right, y = 1..rows top to
// bottom.
#pragma once

#include <cstdint>
#include <string>

#include "core/pixel_source.h"
#include "core/dac_palette.h"
#include "images/image_param.h"
#include "images/pixel_rows.h"
#include "images/readers/frame_read.h"

namespace qv {

class ImageType {
 public:
  // No rows, not valid, positive, binning 1, no paths, the grey palette, an empty frame of
  // 16 bits without filters.
  ImageType();

  // Pixel (x, y); 0 outside the frame or in a row that is not allocated.
  Word GetPixel(int x, int y) const;
  int cols() const { return Param.cols; }
  int rows() const { return Param.rows; }

  // Row y (1..rows) of the pixels, or null when it is not allocated.
  Word* Row(int y) { return RowOf(PImage, y); }
  const Word* Row(int y) const { return RowOf(PImage, y); }

  // Releases every pixel row.
  void FreeImageMem() { PImage.clear(); }

  PixelRows PImage;
  bool Valid = false;
  bool Negative = false;
  std::string Path;     // file name of the loaded image (at most kPathLength characters)
  std::string TBLPath;  // colour table in use; empty for the grey palette
  std::uint8_t Binning = 1;
  DacPalette16 Palette{};
  ParamType Param;
  FrameFacts Facts;  // what the header told beyond Param
};

// The pixels of an image as the measuring primitives (background, centroid, intensity) read
// them.
class ImagePixels final : public PixelSource {
 public:
  explicit ImagePixels(const ImageType& image) : image_(image) {}
  int cols() const override { return image_.cols(); }
  int rows() const override { return image_.rows(); }
  Word GetPixel(int x, int y) const override { return image_.GetPixel(x, y); }

 private:
  const ImageType& image_;
};

}  // namespace qv
