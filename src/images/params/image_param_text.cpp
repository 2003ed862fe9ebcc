/*
 * Formats an image's parameters into lines with right-aligned labels for the parameter window, and
 * sizes the window from those lines. Field and pixel sizes use the plate scale, which is 0 unless
 * the focal length is positive.
 */
#include "images/params/image_param_text.h"

#include <algorithm>

#include "images/image_date.h"
#include "platform/base/numeric.h"
#include "core/angle_units.h"

namespace qv {

namespace {

constexpr int kNarrowestWindow = 46;
constexpr char kArcsecMark = '"';

}  // namespace

ImageParamLines ImageParamText(const ParamType& Param) {
  const ImageDateTime& d = Param.Date;
  ImageParamLines lines;
  lines.date = "   Mid-Exposure:  " + std::to_string(d.Year) + "-" + ZeroPadInt(d.Month, 2) + "-" +
               ZeroPadInt(d.Day, 2) + " at " + ZeroPadInt(d.Hour, 2) + ":" + ZeroPadInt(d.Min, 2) + ":" +
               SecondsText(d) + " UT";
  lines.exposure =
      "  Exposure Time:  " + (Param.ExpTime > 0 ? FormatReal(Param.ExpTime, 0, 0) + "sec" : std::string("unknown"));
  lines.focalLength = "   Focal Length:  " + FormatReal(Param.FocLen, 0, 0) + "mm";
  lines.imageSize =
      "     Image Size:  " + std::to_string(Param.cols) + " Pixels x " + std::to_string(Param.rows) + " Pixels";
  // Plate scale (arcseconds per mm).
  const double scale = Param.FocLen > 0 ? kArcsecPerRadian / Param.FocLen : 0.0;
  // Example: a focal length of 1000 mm gives about 206.3"/mm; with 0.009 mm pixels and 1000
  // columns the width is 1000 x 206.3 x 0.009 / 60, about 30.9'.
  lines.fieldSize = "     Field Size:  " + FormatReal(Param.cols * scale * Param.PixelWide / 60.0, 3, 1) + "' x " +
                    FormatReal(Param.rows * scale * Param.PixelHigh / 60.0, 3, 1) + "'";
  lines.pixelSize = "     Pixel Size:  " + FormatReal(scale * Param.PixelWide, 3, 1) + kArcsecMark + " x " +
                    FormatReal(scale * Param.PixelHigh, 3, 1) + kArcsecMark;
  lines.observer = "       Observer:  " + Param.Observer;
  return lines;
}

int ImageParamWindowWidth(const ImageParamLines& lines) {
  // The date line passes the narrowest window when its seconds carry milliseconds.
  const int longest = static_cast<int>(std::max(lines.observer.size(), lines.date.size()));
  // A longest line of 44 keeps 46 columns; 45 gives 47, one column on either side.
  return longest > kNarrowestWindow - 2 ? longest + 2 : kNarrowestWindow;
}

}  // namespace qv
