/*
 * Writes and reads master frames as 32-bit float FITS. WriteMasterFits checks the frame's size and
 * hands the pixels to the float writer with a callback that fills the header from the master.
 * ReadMaster first gets the facts through ReadCalibrationFacts, then reopens the file for
 * NCOMBINE, CALCOMB and, when asked, the pixels. ReadMasterFits and ReadMasterHeader differ only
 * in whether pixels are read.
 */
#include "calibration/master_fits.h"

#include <fitsio.h>

#include <cstdio>

#include "images/readers/float_fits_writing.h"

namespace qv {

namespace {

const char* MasterTypeName(FrameKind kind) {
  switch (kind) {
    case FrameKind::kBias: return "Master Bias";
    case FrameKind::kDark: return "Master Dark";
    case FrameKind::kFlat: return "Master Flat";
    // Any other kind writes plain "Master", which FrameKindNamed reads back as kUnknown, so
    // ReadMaster would refuse such a file.
    default: return "Master";
  }
}

void WriteText(fitsfile* file, const char* keyword, const std::string& value, const char* comment, int& status) {
  fits_update_key(file, TSTRING, keyword, const_cast<char*>(value.c_str()), comment, &status);
}

void WriteNumber(fitsfile* file, const char* keyword, double value, const char* comment, int& status) {
  fits_update_key(file, TDOUBLE, keyword, &value, comment, &status);
}

void WriteWhole(fitsfile* file, const char* keyword, int value, const char* comment, int& status) {
  fits_update_key(file, TINT, keyword, &value, comment, &status);
}

// Every write shares one status; once a write fails, cfitsio skips the rest, so the caller sees a
// single error for the whole header.
void WriteHeader(fitsfile* file, const MasterFrame& master, int& status) {
  const CalibrationFacts& facts = master.facts;
  WriteText(file, "IMAGETYP", MasterTypeName(facts.kind), "master calibration frame", status);
  WriteWhole(file, "NCOMBINE", master.count, "frames combined", status);
  WriteText(file, "CALCOMB", master.combination, "how the frames were combined", status);
  // Optional facts are written only when known, so a master made from frames without exposures has
  // no EXPTIME and reads back with none.
  if (facts.exposure_s) WriteNumber(file, "EXPTIME", *facts.exposure_s, "[s] mean exposure of the frames", status);
  if (facts.temperature_c)
    WriteNumber(file, "CCD-TEMP", *facts.temperature_c, "[C] mean sensor temperature of the frames", status);
  WriteWhole(file, "XBINNING", facts.xBinning, "binning factor, columns", status);
  WriteWhole(file, "YBINNING", facts.yBinning, "binning factor, rows", status);
  if (!facts.filter.empty()) WriteText(file, "FILTER", facts.filter, "filter", status);
  // The offsets are written only with a pattern; each is already 0 or 1.
  if (facts.bayer != BayerPattern::kNone) {
    WriteText(file, "BAYERPAT", BayerName(facts.bayer), "colour filter mosaic", status);
    WriteWhole(file, "XBAYROFF", facts.bayerXOffset, "mosaic offset, columns", status);
    WriteWhole(file, "YBAYROFF", facts.bayerYOffset, "mosaic offset, rows", status);
  }
  WriteText(file, "ROWORDER", "TOP-DOWN", "the first row stored is the top row", status);
}

std::optional<MasterFrame> ReadMaster(const std::string& path, bool withPixels, std::string& error) {
  error.clear();
  auto facts = ReadCalibrationFacts(path, error);
  if (!facts) return std::nullopt;
  // The kind is found by substring in IMAGETYP, so a raw "Dark Frame" passes this check as well as
  // a "Master Dark".
  if (facts->kind != FrameKind::kBias && facts->kind != FrameKind::kDark && facts->kind != FrameKind::kFlat) {
    error = path + " is no master bias, dark or flat: its IMAGETYP does not say one.";
    return std::nullopt;
  }
  MasterFrame master;
  master.path = path;
  master.facts = *facts;
  fitsfile* file = nullptr;
  int status = 0;
  // ReadCalibrationFacts also accepts XISF, but only a FITS file gets past this open.
  if (fits_open_diskfile(&file, path.c_str(), READONLY, &status) != 0) {
    error = path + " cannot be read: " + FitsErrorText(status);
    return std::nullopt;
  }
  int count = 0;
  // A missing NCOMBINE or CALCOMB is no error: the status is reset, the count stays 0 and the
  // combination "".
  if (fits_read_key(file, TINT, "NCOMBINE", &count, nullptr, &status) != 0) status = 0;
  char combination[FLEN_VALUE] = {};
  if (fits_read_key(file, TSTRING, "CALCOMB", combination, nullptr, &status) != 0) status = 0;
  master.count = count;
  master.combination = combination;
  if (withPixels) {
    // The buffer is sized from the header's cols and rows, and exactly that many floats are read
    // from the first pixel on.
    master.frame = FilledFrame(facts->cols, facts->rows, 0);
    int anyNull = 0;
    fits_read_img(file, TFLOAT, 1, static_cast<LONGLONG>(master.frame.Size()), nullptr, master.frame.pixels.data(),
                  &anyNull, &status);
  }
  int closing = 0;
  fits_close_file(file, &closing);
  // One check after closing catches a failed pixel read, and the facts read earlier are dropped
  // with it.
  if (status != 0) {
    error = path + " cannot be read: " + FitsErrorText(status);
    return std::nullopt;
  }
  return master;
}

}  // namespace

bool WriteMasterFits(const std::string& path, const MasterFrame& master, std::string& error) {
  const FloatFrame& frame = master.frame;
  // The pixels must number exactly cols x rows, since the writer is given only the pointer and the
  // two sizes.
  if (frame.cols <= 0 || frame.rows <= 0 || frame.Size() != static_cast<std::size_t>(frame.cols) * frame.rows) {
    error = "The master has no pixels to save.";
    return false;
  }
  // An older master of the name is replaced.
  return WriteFloatFitsReplacing(
      path, frame.cols, frame.rows, frame.pixels.data(),
      [&](fitsfile* file, int& status) { WriteHeader(file, master, status); }, "The master", error);
}

std::optional<MasterFrame> ReadMasterFits(const std::string& path, std::string& error) {
  return ReadMaster(path, true, error);
}

std::optional<MasterFrame> ReadMasterHeader(const std::string& path, std::string& error) {
  return ReadMaster(path, false, error);
}

}  // namespace qv
