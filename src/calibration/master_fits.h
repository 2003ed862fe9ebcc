// A master frame's file: 32-bit floating-point FITS (BITPIX -32), row 1 (the top row) first as
// the raw frames were read, with IMAGETYP ("Master Bias", "Master Dark", "Master Flat"), the
// number of frames combined (NCOMBINE), the combination (CALCOMB), the exposure (EXPTIME), the
// sensor temperature (CCD-TEMP), binning, filter and colour mosaic in the header.
#pragma once

#include <optional>
#include <string>

#include "calibration/master_frame.h"

namespace qv {

// Writes `master` to `path`, replacing a file there only once the new one is whole; false
// and `error` when it cannot be written.
bool WriteMasterFits(const std::string& path, const MasterFrame& master, std::string& error);

// Reads the master at `path`; nothing and `error` when it is no master of this program's
// form (a FITS image with IMAGETYP naming a bias, dark or flat).
std::optional<MasterFrame> ReadMasterFits(const std::string& path, std::string& error);

// The same without the pixels (frame.pixels empty), for choosing among the masters of a folder.
std::optional<MasterFrame> ReadMasterHeader(const std::string& path, std::string& error);

}  // namespace qv
