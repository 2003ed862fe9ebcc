/*
 * Writes to `path` + ".new" and renames that over `path` only when every cfitsio step and the
 * close succeeded; on any failure the new file is removed and `error` carries cfitsio's text.
 */
#include "images/readers/float_fits_writing.h"

#include <cstdio>

namespace qv {

std::string FitsErrorText(int status) {
  char text[FLEN_STATUS] = {};
  fits_get_errstatus(status, text);
  return text;
}

bool WriteFloatFitsReplacing(const std::string& path, long cols, long rows, const float* pixels,
                             const FitsHeaderCards& cards, const std::string& what, std::string& error) {
  const std::string fresh = path + ".new";
  std::remove(fresh.c_str());
  fitsfile* file = nullptr;
  int status = 0;
  long axes[2] = {cols, rows};
  fits_create_diskfile(&file, fresh.c_str(), &status);
  fits_create_img(file, FLOAT_IMG, 2, axes, &status);
  if (status == 0) cards(file, status);
  fits_write_img(file, TFLOAT, 1, static_cast<LONGLONG>(cols) * rows, const_cast<float*>(pixels), &status);
  // The close has a status of its own so it runs even after an earlier failure; its error counts
  // only when nothing failed before.
  int closing = 0;
  if (file != nullptr) fits_close_file(file, &closing);
  if (status == 0) status = closing;
  if (status == 0 && std::rename(fresh.c_str(), path.c_str()) != 0) status = FILE_NOT_CREATED;
  if (status != 0) {
    error = what + " cannot be saved as " + path + ": " + FitsErrorText(status);
    std::remove(fresh.c_str());
    return false;
  }
  return true;
}

}  // namespace qv
