#include "stacking/stack_fits.h"

#include <fitsio.h>

#include <cstdio>

namespace qv {

namespace {

std::string FitsErrorText(int status) {
  char text[FLEN_STATUS] = {};
  fits_get_errstatus(status, text);
  return text;
}

}  // namespace

bool WriteStackFits(const std::string& path, int cols, int rows, const std::vector<float>& pixels,
                    const std::vector<StackFitsCard>& cards, std::string& error) {
  if (cols <= 0 || rows <= 0 || pixels.size() != static_cast<std::size_t>(cols) * rows) {
    error = "The stack has no pixels to save.";
    return false;
  }
  // cfitsio will not replace a file; the observer chose to.
  std::remove(path.c_str());
  fitsfile* file = nullptr;
  int status = 0;
  long axes[2] = {cols, rows};
  fits_create_file(&file, path.c_str(), &status);
  fits_create_img(file, FLOAT_IMG, 2, axes, &status);
  for (const StackFitsCard& card : cards) {
    if (status != 0) break;
    if (card.keyword == "COMMENT") {
      fits_write_comment(file, card.comment.c_str(), &status);
    } else if (card.keyword == "HISTORY") {
      fits_write_history(file, card.comment.c_str(), &status);
    } else if (card.number) {
      double value = 0;
      std::sscanf(card.value.c_str(), "%lf", &value);
      // A count stays a whole number.
      LONGLONG whole = static_cast<LONGLONG>(value);
      if (static_cast<double>(whole) == value && card.value.find_first_of(".eE") == std::string::npos)
        fits_update_key(file, TLONGLONG, card.keyword.c_str(), &whole, card.comment.c_str(), &status);
      else
        fits_update_key(file, TDOUBLE, card.keyword.c_str(), &value, card.comment.c_str(), &status);
    } else {
      fits_update_key(file, TSTRING, card.keyword.c_str(), const_cast<char*>(card.value.c_str()),
                      card.comment.c_str(), &status);
    }
  }
  // The image's top row is stored first, as the frames of the series were read.
  fits_write_img(file, TFLOAT, 1, static_cast<LONGLONG>(pixels.size()), const_cast<float*>(pixels.data()), &status);
  int closing = 0;
  if (file != nullptr) fits_close_file(file, &closing);
  if (status == 0) status = closing;
  if (status != 0) {
    error = "The stack cannot be saved as " + path + ": " + FitsErrorText(status);
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace qv
