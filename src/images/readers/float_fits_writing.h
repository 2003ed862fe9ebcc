// A 32-bit floating-point FITS image (a stack, a calibration master) written whole beside its
// name and renamed over it, so that a failed write leaves any file there as it was.
#pragma once

#include <fitsio.h>

#include <functional>
#include <string>

namespace qv {

// cfitsio's words for `status`.
std::string FitsErrorText(int status);

// Writes the cards after the image's own (keeping cfitsio's status as cfitsio calls do).
using FitsHeaderCards = std::function<void(fitsfile* file, int& status)>;

// `cols` x `rows` values, the image's top row first, to `path`; `what` names the file in the
// error ("The stack").
bool WriteFloatFitsReplacing(const std::string& path, long cols, long rows, const float* pixels,
                             const FitsHeaderCards& cards, const std::string& what, std::string& error);

}  // namespace qv
