#include "stacking/stack_fits.h"

#include <fitsio.h>

#include <cstdio>
#include <cstring>

#include "images/readers/float_fits_writing.h"

namespace qv {

namespace {

// Keywords of the reference frame's own that the stack says anew, or that would make the
// program read the stack wrongly: its times and exposure, its pointing and the equinox of
// it, the order of its rows and the levels it was shown with.
constexpr const char* kRestated[] = {
    "DATE-OBS", "TIME-OBS", "UT",       "UT-START", "UT-BEGIN", "UT-END",   "OBS-BEGIN", "OBS-START",
    "OBS-END",  "TIME-BEG", "TIME-END", "DATE-END", "DATE-AVG", "MJD-OBS",  "MJD-AVG",   "JD",
    "JD-OBS",   "EXPTIME",  "EXPOSURE", "EXP-TIME", "RA",       "DEC",      "OBJCTRA",   "OBJCTDEC",
    "EQUINOX",  "EPOCH",    "ROWORDER", "BACKGRND", "RANGE",    "DATAMIN",  "DATAMAX",
};

bool Restated(const std::string& keyword) {
  for (const char* name : kRestated)
    if (keyword == name) return true;
  return false;
}

// The keyword of a header record: its first eight characters without the blanks.
std::string KeywordOf(const char* record) {
  std::string keyword(record, strnlen(record, 8));
  while (!keyword.empty() && keyword.back() == ' ') keyword.pop_back();
  return keyword;
}

}  // namespace

std::vector<std::string> KeptHeaderRecords(const std::string& path, bool withWcs) {
  std::vector<std::string> kept;
  fitsfile* file = nullptr;
  int status = 0;
  // The name is a file's, never cfitsio's extended syntax of sections and filters.
  if (fits_open_diskfile(&file, path.c_str(), READONLY, &status) != 0) return kept;
  // The image of a tile-compressed file stands in its first extension.
  int naxis = 0;
  fits_get_img_dim(file, &naxis, &status);
  if (status == 0 && naxis == 0) {
    int type = 0;
    if (fits_movabs_hdu(file, 2, &type, &status) != 0) status = 0;
  }
  int records = 0;
  fits_get_hdrspace(file, &records, nullptr, &status);
  bool lastKept = false;
  for (int i = 1; i <= records && status == 0; ++i) {
    char record[FLEN_CARD] = {};
    if (fits_read_record(file, i, record, &status) != 0) break;
    const int kind = fits_get_keyclass(record);
    bool keep = false;
    if (kind == TYP_USER_KEY) keep = !Restated(KeywordOf(record));
    else if (kind == TYP_COMM_KEY) keep = true;
    else if (kind == TYP_WCS_KEY) keep = withWcs;
    // A long string's continuation goes with the record it continues.
    else if (kind == TYP_CONT_KEY) keep = lastKept;
    if (keep) kept.emplace_back(record);
    if (kind != TYP_CONT_KEY) lastKept = keep;
  }
  int closing = 0;
  fits_close_file(file, &closing);
  return kept;
}

bool WriteStackFits(const std::string& path, int cols, int rows, const std::vector<float>& pixels,
                    const std::vector<std::string>& kept, const std::vector<StackFitsCard>& cards,
                    std::string& error) {
  if (cols <= 0 || rows <= 0 || pixels.size() != static_cast<std::size_t>(cols) * rows) {
    error = "The stack has no pixels to save.";
    return false;
  }
  // A file there is one the observer chose to replace.
  const FitsHeaderCards header = [&](fitsfile* file, int& status) {
    for (const std::string& record : kept) {
      if (status != 0) return;
      fits_write_record(file, record.c_str(), &status);
    }
    for (const StackFitsCard& card : cards) {
      if (status != 0) return;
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
  };
  // The image's top row is stored first, as the frames of the series were read.
  return WriteFloatFitsReplacing(path, cols, rows, pixels.data(), header, "The stack", error);
}

}  // namespace qv
