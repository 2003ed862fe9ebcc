// The lines of the read-only "Image Parameters" window: mid-exposure time, exposure, focal
// length, image, field and pixel size, observer.
#pragma once

#include <string>

#include "images/image_param.h"

namespace qv {

struct ImageParamLines {
  std::string date;
  std::string exposure;
  std::string focalLength;
  std::string imageSize;
  std::string fieldSize;  // arcminutes
  std::string pixelSize;  // arcseconds
  std::string observer;
};

// The lines for the parameters of an image. Without a focal length the field and pixel sizes
// read 0.0; without an exposure time the exposure reads "unknown".
ImageParamLines ImageParamText(const ParamType& Param);

// Width of the window: 46 columns, or wider so that the observer line (or the date line with
// milliseconds) fits with a column on either side.
int ImageParamWindowWidth(const ImageParamLines& lines);

}  // namespace qv
