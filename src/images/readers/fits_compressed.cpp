#include "images/readers/fits_compressed.h"

#include <fitsio.h>

#include <limits>

namespace qv {

namespace {

fitsfile* Fits(void* file) { return static_cast<fitsfile*>(file); }
}  // namespace

CompressedFitsRows::CompressedFitsRows(ByteSource& source, int hdu, int cols, int rows)
    : bytes_(ReadAll(source)), cols_(cols) {
  memory_ = bytes_.data();
  size_ = bytes_.size();
  fitsfile* file = nullptr;
  int status = 0;
  if (fits_open_memfile(&file, "image.fz", READONLY, &memory_, &size_, 0, nullptr, &status) != 0)
    return;
  int type = 0, naxis = 0;
  long axes[3] = {0, 0, 0};
  fits_movabs_hdu(file, hdu, &type, &status);
  const bool compressed = status == 0 && fits_is_compressed_image(file, &status) != 0;
  fits_get_img_dim(file, &naxis, &status);
  if (status == 0 && naxis >= 2) fits_get_img_size(file, 3, axes, &status);
  // The raw values: the program applies BZERO and BSCALE itself.
  fits_set_bscale(file, 1.0, 0.0, &status);
  if (status != 0 || !compressed || axes[0] != cols || axes[1] != rows) {
    int ignored = 0;
    fits_close_file(file, &ignored);
    return;
  }
  file_ = file;
}

CompressedFitsRows::~CompressedFitsRows() {
  int status = 0;
  if (file_ != nullptr) fits_close_file(Fits(file_), &status);
}

bool CompressedFitsRows::ReadRow(std::int64_t row, std::int64_t plane, double* values) {
  if (file_ == nullptr) return false;
  long first[3] = {1, static_cast<long>(row + 1), static_cast<long>(plane + 1)};
  double undefined = std::numeric_limits<double>::quiet_NaN();
  int anyUndefined = 0;
  int status = 0;
  fits_read_pix(Fits(file_), TDOUBLE, first, cols_, &undefined, values, &anyUndefined, &status);
  return status == 0;
}

}  // namespace qv
