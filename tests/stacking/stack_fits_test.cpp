// The stack's FITS file: the reference frame's own keywords kept, what the stack says anew
// and what would make the program read the stack wrongly left out, the stack's cards winning
// over a kept one, and a failed save leaving the file that was there.
#include "stacking/stack_fits.h"

#include <fitsio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace qv {
namespace {

namespace fs = std::filesystem;

// Each test gets its own directory under the system's temporary folder, named with the process id,
// and TearDown removes it with everything the test wrote.
class StackFitsTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("stack_fits_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A 4 x 3 frame of 16 bits with the header cards a camera program writes.
  std::string WriteReference() {
    const std::string path = (dir_ / "REF.FIT").string();
    fitsfile* file = nullptr;
    int status = 0;
    long axes[2] = {4, 3};
    // CFITSIO calls do nothing once status is nonzero, so the single check after closing catches a
    // failure at any step.
    fits_create_diskfile(&file, path.c_str(), &status);
    fits_create_img(file, USHORT_IMG, 2, axes, &status);
    double exposure = 60, crval = 150.5;
    fits_update_key(file, TSTRING, "TELESCOP", const_cast<char*>("RC 400"), "", &status);
    fits_update_key(file, TSTRING, "FILTER", const_cast<char*>("Clear"), "", &status);
    // DATE-OBS, EXPTIME, ROWORDER, OBJCTRA and CRVAL1 are the cards the first test expects
    // KeptHeaderRecords to drop; CRVAL1 comes back only when its second argument is true.
    fits_update_key(file, TSTRING, "DATE-OBS", const_cast<char*>("2026-11-10T22:00:00"), "", &status);
    fits_update_key(file, TDOUBLE, "EXPTIME", &exposure, "", &status);
    fits_update_key(file, TSTRING, "ROWORDER", const_cast<char*>("BOTTOM-UP"), "", &status);
    fits_update_key(file, TSTRING, "OBJCTRA", const_cast<char*>("10 02 00"), "", &status);
    fits_update_key(file, TDOUBLE, "CRVAL1", &crval, "", &status);
    fits_write_history(file, "dark subtracted", &status);
    // A hundred characters exceed one card, so the long-string call writes SWNOTE plus CONTINUE
    // records, which must both be kept.
    fits_update_key_longstr(file, "SWNOTE", std::string(100, 'x').c_str(), "", &status);
    // Twelve zeros fill the 4 x 3 image.
    unsigned short pixels[12] = {};
    fits_write_img(file, TUSHORT, 1, 12, pixels, &status);
    fits_close_file(file, &status);
    EXPECT_EQ(status, 0);
    return path;
  }

  // This is a prefix match on the record's start, so "NAXIS" also catches NAXIS1 and NAXIS2.
  static bool Holds(const std::vector<std::string>& records, const std::string& keyword) {
    return std::any_of(records.begin(), records.end(),
                       [&](const std::string& r) { return r.compare(0, keyword.size(), keyword) == 0; });
  }

  fs::path dir_;
};

TEST_F(StackFitsTest, KeepsTheFramesOwnKeywordsAndLeavesOutWhatTheStackSaysAnew) {
  const std::string reference = WriteReference();
  const std::vector<std::string> kept = KeptHeaderRecords(reference, false);
  for (const char* keyword : {"TELESCOP", "FILTER", "HISTORY", "SWNOTE", "CONTINUE"})
    EXPECT_TRUE(Holds(kept, keyword)) << keyword;
  for (const char* keyword : {"SIMPLE", "BITPIX", "NAXIS", "BZERO", "DATE-OBS", "EXPTIME", "ROWORDER", "OBJCTRA",
                              "CRVAL1", "END"})
    EXPECT_FALSE(Holds(kept, keyword)) << keyword;
  EXPECT_TRUE(Holds(KeptHeaderRecords(reference, true), "CRVAL1"));
}

// A plain text file and a path that does not exist both yield no records rather than an error.
TEST_F(StackFitsTest, NoFitsFileKeepsNothing) {
  const std::string text = (dir_ / "NOTES.TXT").string();
  std::ofstream(text) << "not a frame\n";
  EXPECT_TRUE(KeptHeaderRecords(text, true).empty());
  EXPECT_TRUE(KeptHeaderRecords((dir_ / "MISSING.FIT").string(), true).empty());
}

TEST_F(StackFitsTest, TheStacksCardsWinOverAKeptRecord) {
  const std::string reference = WriteReference();
  const std::string path = (dir_ / "STACK.FIT").string();
  std::string error;
  // The kept records already hold TELESCOP = 'RC 400'; the stack's own TELESCOP must replace it,
  // not sit beside it.
  ASSERT_TRUE(WriteStackFits(path, 4, 3, std::vector<float>(12, 1.5f), KeptHeaderRecords(reference, false),
                             {{"TELESCOP", "stacked", false, ""}, {"NCOMBINE", "3", true, ""}}, error))
      << error;
  fitsfile* file = nullptr;
  int status = 0;
  fits_open_diskfile(&file, path.c_str(), READONLY, &status);
  char telescope[FLEN_VALUE] = {}, filter[FLEN_VALUE] = {};
  long frames = 0;
  int records = 0, telescopes = 0;
  fits_read_key(file, TSTRING, "TELESCOP", telescope, nullptr, &status);
  fits_read_key(file, TSTRING, "FILTER", filter, nullptr, &status);
  fits_read_key(file, TLONG, "NCOMBINE", &frames, nullptr, &status);
  fits_get_hdrspace(file, &records, nullptr, &status);
  // Records are numbered from 1; counting those that begin with TELESCOP shows that only one such
  // card survives.
  for (int i = 1; i <= records; ++i) {
    char record[FLEN_CARD] = {};
    fits_read_record(file, i, record, &status);
    telescopes += std::string(record).compare(0, 8, "TELESCOP") == 0;
  }
  fits_close_file(file, &status);
  ASSERT_EQ(status, 0);
  EXPECT_STREQ(telescope, "stacked");
  EXPECT_EQ(telescopes, 1);
  EXPECT_STREQ(filter, "Clear");
  EXPECT_EQ(frames, 3);
  // A successful save leaves no "STACK.FIT.new" behind.
  EXPECT_FALSE(fs::exists(path + ".new"));
}

TEST_F(StackFitsTest, AFailedSaveLeavesTheFileThatWasThere) {
  const std::string path = (dir_ / "STACK.FIT").string();
  std::ofstream(path) << "the stack of last night";
  // The new file cannot be written beside the old one: a folder of that name holds a file.
  fs::create_directory(path + ".new");
  std::ofstream(path + ".new/KEEP.TXT") << "x";
  std::string error;
  EXPECT_FALSE(WriteStackFits(path, 4, 3, std::vector<float>(12, 1.0f), {}, {}, error));
  EXPECT_FALSE(error.empty());
  std::ifstream old(path);
  // The old file must still hold exactly its earlier text.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "the stack of last night");
}

}  // namespace
}  // namespace qv
