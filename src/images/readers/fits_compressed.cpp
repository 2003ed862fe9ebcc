#include "images/readers/fits_compressed.h"

#include <fitsio.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstring>

#include <limits>

#include "core/memory_budget.h"
#include "images/image_param.h"
#include "platform/host/child_work.h"

namespace qv {

namespace {


// cfitsio trusts the table: a tile larger than memory, or a tile whose compressed bytes are
// said to lie beyond the heap or to be longer than the file, would have it allocate what the
// header claims (gigabytes from a damaged file). Both are checked here first, against the
// image and the file's size. The heap itself may reach past the end of the file: a file cut
// short keeps the tiles before the cut.
bool TilesAreSound(fitsfile* file, int cols, int rows, std::uint64_t fileBytes) {
  // The tile: ZTILEn, by default whole rows.
  std::uint64_t tileBytes = 8;  // cfitsio works on a tile in doubles at most
  for (int axis = 1; axis <= 3; ++axis) {
    const std::string key = "ZTILE" + std::to_string(axis);
    LONGLONG size = axis == 1 ? cols : 1;
    int status = 0;
    fits_read_key(file, TLONGLONG, key.c_str(), &size, nullptr, &status);
    if (status != 0 && status != KEY_NO_EXIST) return false;
    const LONGLONG largest = axis == 1 ? cols : axis == 2 ? rows : kLargestFrameSide;
    if (size < 1 || size > largest) return false;
    tileBytes *= static_cast<std::uint64_t>(size);
  }
  if (tileBytes > AvailableMemory()) return false;

  int status = 0;
  LONGLONG heap = 0, tableRows = 0;
  int columns = 0;
  fits_read_key(file, TLONGLONG, "PCOUNT", &heap, nullptr, &status);
  fits_get_num_rowsll(file, &tableRows, &status);
  fits_get_num_cols(file, &columns, &status);
  if (status != 0 || heap < 0) return false;
  for (int column = 1; column <= columns; ++column) {
    int type = 0;
    LONGLONG repeat = 0, width = 0;
    fits_get_coltypell(file, column, &type, &repeat, &width, &status);
    if (status != 0 || width < 0 || width > 16) return false;
    if (type >= 0) continue;  // only variable-length arrays point into the heap
    for (LONGLONG row = 1; row <= tableRows; ++row) {
      LONGLONG length = 0, offset = 0;
      fits_read_descriptll(file, column, row, &length, &offset, &status);
      if (status != 0 || length < 0 || offset < 0 || length > heap || offset > heap ||
          length * width + offset > heap ||
          static_cast<std::uint64_t>(length * width) > fileBytes)
        return false;
    }
  }
  return true;
}

}  // namespace

std::chrono::milliseconds DecodeTimeLimit(std::uint64_t fileBytes) {
  constexpr std::uint64_t kBytesPerExtraSecond = 10'000'000;
  return std::chrono::seconds(20 + fileBytes / kBytesPerExtraSecond);
}

CompressedFitsRows::CompressedFitsRows(ByteSource& source, int hdu, int cols, int rows,
                                       std::int64_t planes,
                                       std::optional<std::chrono::milliseconds> limit)
    : bytes_(ReadAll(source)),
      hdu_(hdu),
      cols_(cols),
      rows_(rows),
      planes_(planes),
      limit_(limit.value_or(DecodeTimeLimit(bytes_.size()))) {}

CompressedFitsRows::~CompressedFitsRows() {
  if (shared_ != nullptr) munmap(shared_, sharedBytes_);
}

bool CompressedFitsRows::DecodeInto(std::int64_t plane, std::int64_t* rowsDone, double* values) {
  void* memory = bytes_.data();
  std::size_t size = bytes_.size();
  fitsfile* file = nullptr;
  int status = 0;
  if (fits_open_memfile(&file, "image.fz", READONLY, &memory, &size, 0, nullptr, &status) != 0)
    return false;
  int type = 0, naxis = 0;
  long axes[3] = {0, 0, 0};
  fits_movabs_hdu(file, hdu_, &type, &status);
  const bool compressed = status == 0 && fits_is_compressed_image(file, &status) != 0;
  fits_get_img_dim(file, &naxis, &status);
  if (status == 0 && naxis >= 2 && naxis <= 3) fits_get_img_size(file, 3, axes, &status);
  if (naxis == 2) axes[2] = 1;
  // The raw values: the program applies BZERO and BSCALE itself.
  fits_set_bscale(file, 1.0, 0.0, &status);
  // cfitsio must see the image the header reader saw, or it does not decode.
  bool ok = status == 0 && compressed && axes[0] == cols_ && axes[1] == rows_ &&
            axes[2] == planes_ && TilesAreSound(file, cols_, rows_, bytes_.size());
  if (ok) {
    // A band of tiles at a time, so that the rows before a tile that does not decode (a file
    // cut short) are kept.
    LONGLONG tileRows = 1;
    fits_read_key(file, TLONGLONG, "ZTILE2", &tileRows, nullptr, &status);
    if (status == KEY_NO_EXIST) status = 0;
    ok = status == 0 && tileRows >= 1 && tileRows <= rows_;
    for (long y = 0; ok && y < rows_; y += static_cast<long>(tileRows)) {
      const long band = std::min<long>(static_cast<long>(tileRows), rows_ - y);
      long first[3] = {1, y + 1, static_cast<long>(plane + 1)};
      double undefined = std::numeric_limits<double>::quiet_NaN();
      int anyUndefined = 0;
      const auto count = static_cast<LONGLONG>(cols_) * band;
      fits_read_pix(file, TDOUBLE, first, count, &undefined, values + y * cols_, &anyUndefined,
                    &status);
      ok = status == 0;
      if (ok) *rowsDone = y + band;
    }
  }
  int ignored = 0;
  fits_close_file(file, &ignored);
  return ok;
}

bool CompressedFitsRows::DecodePlane(std::int64_t plane) {
  decodedPlane_ = plane;
  decodedRows_ = 0;
  if (shared_ != nullptr) munmap(shared_, sharedBytes_);
  shared_ = nullptr;
  const std::uint64_t count = static_cast<std::uint64_t>(cols_) * static_cast<std::uint64_t>(rows_);
  // The rows decoded so far, then the values.
  const std::uint64_t bytes = sizeof(std::int64_t) + count * sizeof(double);
  if (!MemoryBudget().Take(bytes)) return false;
  void* shared = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) return false;
  shared_ = shared;
  sharedBytes_ = bytes;
  // cfitsio trusts what it reads: a damaged header can have it divide by zero, damaged Rice
  // data read past its buffer. So a child process does all of cfitsio's work, into memory
  // shared with the program: a failure takes only the child with it, and the rows stay black.
  // A child that hangs is stopped at the time limit. The rows it decoded before it failed
  // or was stopped are kept.
  auto* rowsDone = static_cast<std::int64_t*>(shared);
  auto* values = reinterpret_cast<double*>(rowsDone + 1);
  *rowsDone = 0;
  const ChildOutcome outcome = RunInChild([&] { return DecodeInto(plane, rowsDone, values); }, limit_);
  // A decoding stopped at its time limit is told as such, with every row black.
  stopped_ = stopped_ || outcome == ChildOutcome::kTimedOut;
  if (outcome != ChildOutcome::kTimedOut) decodedRows_ = std::clamp<std::int64_t>(*rowsDone, 0, rows_);
  return decodedRows_ > 0;
}

bool CompressedFitsRows::ReadRow(std::int64_t row, std::int64_t plane, double* values) {
  if (row < 0 || row >= rows_) return false;
  if (plane != decodedPlane_) DecodePlane(plane);
  if (row >= decodedRows_) return false;
  const auto* decoded = reinterpret_cast<const double*>(static_cast<const std::int64_t*>(shared_) + 1);
  std::memcpy(values, decoded + row * cols_,
              static_cast<std::size_t>(cols_) * sizeof(double));
  return true;
}

}  // namespace qv
