// The image model: one CCD frame as rows of 16-bit pixels, its parameters and its display
// settings, with the operations every reader, the display scaling and the filters share.
// Coordinates count from 1: x = 1..cols left to right, y = 1..rows top to bottom.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "images/image_param.h"
#include "images/image_ui.h"
#include "core/pixel_source.h"
#include "graphics/screen_extent.h"

namespace qv {

class ImageType : public PixelSource {
 public:
  // Init: no rows, not valid, positive, binning 1, no paths, the grey palette, an empty
  // frame of 16 bits without filters.
  ImageType();
  // Done: releases the rows.
  virtual ~ImageType();
  ImageType(const ImageType&) = delete;
  ImageType& operator=(const ImageType&) = delete;

  // The file reader of each camera type. Scaling is asked for with lo >= 0 and hi >= 0:
  // Bkground and Range are then chosen so that lo per cent of the pixels are at or below
  // the background and hi per cent at or above the top. On success Valid is true and Path
  // holds the file name (at most 79 characters). This base version does nothing.
  virtual void LoadAndScale(const std::string& path, float lo, float hi);
  // LoadAndScale without scaling.
  virtual void Load(const std::string& path);

  // Palette: the grey ramp (and no colour table), or a colour table file (false after the
  // user was told why not). Both in display_palette.cpp.
  virtual void SetStdPalette();
  virtual bool LoadPalette(const std::string& name);

  // Colour index 0..maxColor of a pixel value under Bkground, Range and Negative.
  virtual Word LUT(Word value, std::uint8_t maxColor) const;

  // Drawing on the graphics screen, which is entered first if needed (image_display.cpp).
  // Each polls the keyboard after every row drawn and stops on Esc; the result is false
  // then, and also when nothing could be drawn (no valid image, no graphics screen).
  //
  // The whole frame with its top left corner at (X, Y), reduced by Binning and enlarged or
  // reduced by Scale, nearest pixel, in Palette (useColorTable) or the grey ramp. Framed:
  // a double frame with Title around it, X and Y moved by 3 and 15 to make room for it.
  virtual bool Display(int& X, int& Y, float Scale, bool Framed, bool useColorTable,
                       const std::string& Title);
  // The W x H section whose top left pixel is (X0, Y0), each pixel a Zoom x Zoom square, in
  // Palette; framed as Display.
  virtual bool DisplayZoomed(std::uint8_t Zoom, int& X, int& Y, int X0, int Y0, int W, int H,
                             bool Framed, const std::string& Title);
  // The frame reduced by Binning (block means) and turned by Angle (radians) about image
  // point (CX, CY), which lands on screen point (SX - 1, SY - 1); drawn over what is there.
  virtual bool DisplayRot(int CX, int CY, int SX, int SY, float Angle);

  // In-place 3 x 3 mean and 3 x 3 median of the loaded frame (image_filters.cpp).
  virtual void Smooth();
  virtual void MedianFilter();

  // Automatic display background and range from the histogram, and the inverse: the
  // percentages the current Bkground and Range correspond to (display_scaling.cpp).
  virtual void Scale(float lo, float hi, bool showProgress);
  virtual void ScalingParams(float& lo, float& hi, bool showProgress);
  // Scale with the progress shown in `progress` (null: a window of its own when
  // showProgress), the bar running from `start` to 1, and `msg` (empty: "Scaling Image...").
  virtual void Scl(float lo, float hi, bool showProgress, ProgressWindow* progress, float start,
                   const std::string& msg);

  // Pixel (x, y); 0 outside the frame or in a row that is not allocated.
  Word GetPixel(int x, int y) const override;
  int cols() const override { return Param.cols; }
  int rows() const override { return Param.rows; }

  // Sub-pixel centre of the star image in the box around (X, Y) with half sizes dX, dY,
  // above the threshold Bk; S the summed signal and N the pixels used.
  virtual void Centeroid(int X, int Y, int dX, int dY, float Bk, double& xc, double& yc,
                         double& S, int& N) const;
  // Summed signal above Bk in the box.
  virtual double Intensity(int X, int Y, int dX, int dY, float Bk) const;
  // Releases every pixel row.
  virtual void FreeImageMem();

  // Smallest Binning >= 1 that fits the frame into the graphics screen less 10 pixels
  // across and 75 pixels down (room for the frame, its title and the status lines).
  void SetBinning(const ScreenExtent& screen);
  void SetBinning() { SetBinning(GraphExtent); }
  // Scale for drawing a chart of the image field beside the image.
  float GetChartScale(const ScreenExtent& screen) const;
  float GetChartScale() const { return GetChartScale(GraphExtent); }

  // Row y (1..rows) of the pixels, or null when it is not allocated.
  Word* Row(int y) {
    return y >= 1 && y <= static_cast<int>(PImage.size()) ? PImage[y - 1].get() : nullptr;
  }
  const Word* Row(int y) const {
    return y >= 1 && y <= static_cast<int>(PImage.size()) ? PImage[y - 1].get() : nullptr;
  }

  // The rows, each its own allocation of cols words; PImage[y - 1] is row y.
  std::vector<std::unique_ptr<Word[]>> PImage;
  bool Valid = false;
  bool Negative = false;
  std::string Path;     // file name of the loaded image (at most 79 characters)
  std::string TBLPath;  // colour table in use; empty for the grey palette
  std::uint8_t Binning = 1;
  DacPalette16 Palette{};
  ParamType Param;

 protected:
  // Reader skeleton, step 1: not valid, no filters, no rows.
  void BeginLoad();
  // Reader skeleton, step 3: rows 1..rows of cols pixels each, set to 0, after a
  // free-memory test per row. False (after the not-enough-memory message) when one does
  // not fit.
  bool AllocateRows();
};

// Longest file name kept in Path and TBLPath.
inline constexpr std::size_t kPathLength = 79;

// The progress display of a reader: a progress window only while the text desktop is
// shown; the bar runs to 0.5 while reading when scaling follows, else to 1.
class ReaderProgress {
 public:
  ReaderProgress(std::string message, bool scaling);
  // After row `done` of `total` rows was read.
  void RowDone(int done, int total);
  // The window for Scl, or null when none is shown.
  ProgressWindow* Window() { return window_ ? &*window_ : nullptr; }
  bool Shown() const { return window_.has_value(); }
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
  float share_;
  std::optional<ProgressWindow> window_;
};

}  // namespace qv
