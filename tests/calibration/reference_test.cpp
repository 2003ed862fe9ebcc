// The masters and the calibrated frame against an independent computation of the same
// arithmetic in numpy (tests/calibration/calibration_reference.py, run by /usr/bin/python3):
// equal to float rounding, and the same bad pixels.
#include <fitsio.h>
#include <gtest/gtest.h>

#include <sstream>

#include "calibration/frame_calibration.h"
#include "calibration/master_fits.h"
#include "calibration/night_files.h"
#include "platform/host/files.h"
#include "platform/host/process.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

// Writes a frame as 32-bit float FITS for the numpy script to read. The pixels go through a copy
// because fits_write_img takes a non-const pointer.
void WriteFloatFits(const std::string& path, const FloatFrame& frame) {
  fitsfile* file = nullptr;
  int status = 0;
  long axes[2] = {frame.cols, frame.rows};
  fits_create_diskfile(&file, path.c_str(), &status);
  fits_create_img(file, FLOAT_IMG, 2, axes, &status);
  std::vector<float> values = frame.pixels;
  fits_write_img(file, TFLOAT, 1, static_cast<LONGLONG>(values.size()), values.data(), &status);
  fits_close_file(file, &status);
  ASSERT_EQ(status, 0) << path;
}

TEST(CalibrationReference, MastersAndCalibratedFrameAgreeWithNumpy) {
  // Runs once for each combination. Each pass uses its own folder and a smaller 48 x 48 night with
  // two stars, two hot pixels and the dead column at 31, with seven frames of each kind from seed
  // 11.
  for (const auto& [how, name] : {std::pair{MasterCombination::kClippedMean, "clipped"},
                                  std::pair{MasterCombination::kMedian, "median"}}) {
    testing::TempDir dir;
    test::RawNight night = test::TestNight();
    night.cols = night.rows = 48;
    night.stars = {{20.3, 22.6, 30000}, {35.8, 30.2, 12000}};
    night.hotPixels = {{10, 10, 60}, {40, 45, 300}};
    night.deadColumn = 31;
    const test::NightFiles files = test::WriteNight(dir.path(), night, 11, 7);
    // The kappa of 3.0 here matches the "3.0" handed to the script.
    test::NightMasters masters = test::MakeNightMasters(files, {how, 3.0});
    std::string error;
    ASSERT_TRUE(WriteMasterFits(dir.path() + "master_bias.fit", masters.bias, error)) << error;
    ASSERT_TRUE(WriteMasterFits(dir.path() + "master_dark.fit", masters.dark, error)) << error;
    ASSERT_TRUE(WriteMasterFits(dir.path() + "master_flat.fit", masters.flat, error)) << error;

    CalibrationMasters set;
    set.bias = masters.bias;
    set.dark = masters.dark;
    set.flat = masters.flat;
    // The bad pixel map comes from all three masters, and the script must find the same pixels on
    // its own.
    set.badPixels = MapBadPixels(&masters.bias, &masters.dark, &masters.flat);
    InitDataType settings;
    settings.CCD = FITSCCD;
    auto raw = ReadRawFrame(files.lights[0], settings, error);
    ASSERT_TRUE(raw) << error;
    auto calibrated = CalibrateFrame(raw->read, raw->facts, raw->path, set, {}, error);
    ASSERT_TRUE(calibrated) << error;
    WriteFloatFits(dir.path() + "calibrated.fit", calibrated->frame);
    FloatFrame mask = FilledFrame(night.cols, night.rows, 0);
    // The mask holds 1 for a bad pixel and 0 for every other pixel.
    for (std::size_t i = 0; i < mask.Size(); ++i) mask.pixels[i] = set.badPixels.Bad(i) ? 1.0f : 0.0f;
    WriteFloatFits(dir.path() + "mask.fit", mask);

    const std::string output = dir.path() + "reference.txt";
    // The script gets the folder holding the masters, the calibrated frame and the mask, then the
    // combination's name, the kappa and the path of the file to write its results to.
    const int status = RunProgram({"/usr/bin/python3", QUELVARA_SOURCE_DIR "/tests/calibration/calibration_reference.py",
                                   dir.path(), name, "3.0", output},
                                  "");
    ASSERT_EQ(status, 0) << "python3-numpy is needed for this test (scripts/setup installs it)";
    std::istringstream numbers(ReadWholeFile(output).value_or(""));
    double bias = 1, dark = 1, flat = 1, frame = 1, maskDifferences = -1;
    // Five numbers in this order: the differences for the bias, the dark, the flat and the
    // calibrated frame, then the count of pixels where the two bad pixel maps disagree.
    numbers >> bias >> dark >> flat >> frame >> maskDifferences;
    // Float rounding: a few units of the last of float's 24 bits.
    EXPECT_LT(bias, 1e-6) << name;
    EXPECT_LT(dark, 1e-6) << name;
    EXPECT_LT(flat, 1e-6) << name;
    EXPECT_LT(frame, 1e-6) << name;
    EXPECT_EQ(maskDifferences, 0) << name;
  }
}

}  // namespace
}  // namespace qv
