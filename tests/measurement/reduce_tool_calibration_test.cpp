// quelvara-reduce on raw frames: masters made with --make-masters from sets of bias, dark and
// flat frames, the night's frames calibrated with the folder of masters (--masters) and
// measured where the same night without defects is measured; masters that do not fit are
// refused for every frame, which is then not measured.
#include <fitsio.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "measurement/reduce_tool_run.h"
#include "calibration/raw_night.h"
#include "night/series_measurement.h"
#include "support/generated_night.h"

namespace qv {
namespace {

using testing::Reduce;
using testing::ToolRun;

// Turns the clean frame `path` into the raw frame the camera of `night` would have written:
// seen through its flat, with its bias, dark current and hot pixels, and their noise.
void MakeRaw(const std::string& path, const test::RawNight& night, double exposure_s, std::mt19937& random) {
  // The clean frame is overwritten in place by its raw version. One status is passed through every
  // cfitsio call and checked once at the end, because a cfitsio routine does nothing when it is
  // handed a nonzero status.
  fitsfile* file = nullptr;
  int status = 0;
  fits_open_diskfile(&file, path.c_str(), READWRITE, &status);
  // The buffer is sized from the RawNight, not from the file, so the frame must have the night's
  // size; both plans here use 256x256.
  std::vector<double> pixels(static_cast<std::size_t>(night.cols) * night.rows);
  int anyNull = 0;
  // Reads the whole image as doubles, starting at FITS pixel 1. With no null value given, no
  // pixels are flagged as null.
  fits_read_img(file, TDOUBLE, 1, static_cast<LONGLONG>(pixels.size()), nullptr, pixels.data(), &anyNull, &status);
  std::normal_distribution<double> normal(0.0, 1.0);
  // The loops run over 1-based pixel coordinates for Flat, Bias and DarkRate, while the vector is
  // 0-based and row-major. For example, x = 1, y = 2 maps to index cols.
  for (int y = 1; y <= night.rows; ++y)
    for (int x = 1; x <= night.cols; ++x) {
      double& value = pixels[static_cast<std::size_t>(y - 1) * night.cols + (x - 1)];
      // Dark counts are the rate times the exposure. Their shot noise is sqrt(dark) times a
      // standard normal draw from the shared generator, so each frame gets different noise but the
      // whole set repeats with the seed.
      const double dark = night.DarkRate(x, y) * exposure_s;
      // The signal is first scaled by the flat, then bias and dark are added. The result is
      // rounded and clamped to 0..65535, so a value of -3 is written as 0.
      value = std::clamp(std::round(value * night.Flat(x, y) + night.Bias(x, y) + dark + std::sqrt(dark) * normal(random)),
                         0.0, 65535.0);
    }
  // Written back as doubles; cfitsio converts them to the file's pixel type.
  fits_write_img(file, TDOUBLE, 1, static_cast<LONGLONG>(pixels.size()), pixels.data(), &status);
  // A writable char array, because fits_update_key takes a non-const value. The frame is marked as
  // a light frame, alongside the type strings given to the calibration frames below.
  char type[] = "Light Frame";
  fits_update_key(file, TSTRING, "IMAGETYP", type, nullptr, &status);
  fits_close_file(file, &status);
  // A fatal assertion inside a void helper only returns from MakeRaw, so the caller's loop keeps
  // going.
  ASSERT_EQ(status, 0) << path;
}

// Two nights come from one plan and seed, so they hold the same field and object. One is left
// clean as the reference, the other is turned raw. The calibration frames go in cal/.
class ReduceToolRawNight : public ::testing::Test {
 protected:
  void SetUp() override {
    test::NightPlan plan;
    plan.frames = 4;
    plan.cols = plan.rows = 256;
    plan.seed = 5;
    clean = test::WriteNight(plan, cleanDirectory);
    rawNight = test::WriteNight(plan, rawDirectory);
    // The clean night's settings serve both nights, since only the pixels differ.
    directory.Write(kSettingsFileName, clean.settings.Serialize());
    raw.cols = raw.rows = 256;
    // The camera's defects that the raw frames and calibration sets are rendered with.
    raw.deadColumn = 77;
    raw.hotPixels = {{30, 40, 200}, {120, 200, 80}, {201, 17, 500}};
    std::mt19937 random(17);
    for (const test::NightFrameTruth& frame : rawNight.frames) MakeRaw(frame.path, raw, plan.exposure_s, random);
    std::filesystem::create_directories(directory.path() + "cal");
    // Five frames of each kind. Darks are 120 s. Flats fall from 25000 through 23000, 21000 and
    // 19000 to 17000, so the master flat is built from frames of different levels.
    for (int k = 0; k < 5; ++k) {
      const std::string n = std::to_string(k + 1);
      test::WriteRawFits(directory.path() + "cal/bias" + n + ".fit", raw,
                         test::RenderRaw(raw, test::NightFrame::kBias, 0, 0, random), "Bias Frame", 0);
      test::WriteRawFits(directory.path() + "cal/dark" + n + ".fit", raw,
                         test::RenderRaw(raw, test::NightFrame::kDark, 120, 0, random), "Dark Frame", 120);
      test::WriteRawFits(directory.path() + "cal/flat" + n + ".fit", raw,
                         test::RenderRaw(raw, test::NightFrame::kFlat, 1, 25000 - 2000 * k, random), "Flat Field", 1);
    }
  }

  // The object's pixel places come from the clean night. They hold for the raw night too, because
  // both plans are equal. The last argument is the frames' glob.
  std::vector<std::string> Args(const std::string& night, const std::string& output) const {
    const test::NightFrameTruth& first = clean.frames.front();
    const test::NightFrameTruth& last = clean.frames.back();
    return {"-s", directory.path() + kSettingsFileName, "-c", cleanDirectory.path() + "FIELD.CAT", "-p", std::to_string(first.objectX),
            std::to_string(first.objectY), std::to_string(last.objectX), std::to_string(last.objectY),
            "-n", "QV0002", "-o", directory.path() + output, night + "CCD/*.FIT"};
  }

  testing::TempDir directory, cleanDirectory, rawDirectory;
  test::GeneratedNight clean, rawNight;
  test::RawNight raw;
};

TEST_F(ReduceToolRawNight, MastersMadeAndTheRawFramesMeasuredAsTheCleanOnes) {
  // A single glob hands all fifteen calibration files to --make-masters. The dark master is named
  // after its 120 s exposure.
  const ToolRun made = Reduce({"--make-masters", "-s", directory.path() + kSettingsFileName, "-o",
                               directory.path() + "masters", directory.path() + "cal/*.fit"});
  ASSERT_EQ(made.status, 0) << made.err;
  for (const char* name : {"bias.fit", "dark_120s.fit", "flat.fit"})
    EXPECT_TRUE(std::filesystem::exists(directory.path() + "masters/" + name)) << name << "\n" << made.out;
  EXPECT_NE(made.out.find("dark 120 s"), std::string::npos) << made.out;

  // The 60 s frames take the 120 s dark scaled with the bias.
  std::vector<std::string> args = Args(rawDirectory.path(), "raw");
  // --masters is put in front of the ordinary command line and names a folder of masters.
  args.insert(args.begin(), {"--masters", directory.path() + "masters"});
  const ToolRun calibrated = Reduce(args);
  // Frame failures print as "NAME.FIT: cause", so finding none means every frame was calibrated
  // and measured.
  EXPECT_EQ(calibrated.err.find(".FIT: "), std::string::npos) << calibrated.err;
  EXPECT_TRUE(std::filesystem::exists(directory.path() + "raw/CREPORT.TXT")) << calibrated.err;

  // The same measured through the engine, against the clean night.
  InitDataType settings = clean.settings;
  // The engine is given the same object and designation as the command line, first with the clean
  // frames and then with the raw ones.
  SeriesInput input;
  input.settings = settings;
  input.object.firstX = clean.frames.front().objectX;
  input.object.firstY = clean.frames.front().objectY;
  input.object.lastX = clean.frames.back().objectX;
  input.object.lastY = clean.frames.back().objectY;
  input.object.temporaryDesignation = "QV0002";
  for (const auto& frame : clean.frames) input.frames.push_back(frame.path);
  const SeriesResult plain = MeasureSeries(input);
  // Only the frame list is replaced; settings and object are kept for the raw run.
  input.frames.clear();
  for (const auto& frame : rawNight.frames) input.frames.push_back(frame.path);
  CalibrationSetup setup;
  setup.mastersFolder = directory.path() + "masters";
  // The engine calibrates with the same folder of masters the tool was given.
  input.calibration = std::make_shared<FrameCalibrator>(setup);
  const SeriesResult result = MeasureSeries(input);
  ASSERT_EQ(result.frames.size(), plain.frames.size());
  for (std::size_t k = 0; k < plain.frames.size(); ++k) {
    ASSERT_TRUE(plain.frames[k].measured()) << plain.frames[k].failure;
    ASSERT_TRUE(result.frames[k].measured()) << result.frames[k].failure;
    // Hours to arcseconds: 1 h is 15 degrees, or 54000 arcseconds, scaled by cos(Dec) along the
    // sky. For example, 1e-5 h at Dec 60 degrees is 0.27 arcseconds.
    const double dRa = (result.frames[k].ra_hours - plain.frames[k].ra_hours) * 54000 *
                       std::cos(plain.frames[k].de_deg * M_PI / 180);
    const double dDe = (result.frames[k].de_deg - plain.frames[k].de_deg) * 3600;
    // The object's own noise, a few tenths of a second of arc at its S/N of 50.
    EXPECT_LT(std::hypot(dRa, dDe), 0.4) << k;
    // Calibration residue may at most double the plate's scatter, plus 0.05 arcseconds.
    EXPECT_LT(result.frames[k].plateRmsRa_arcsec, 2 * plain.frames[k].plateRmsRa_arcsec + 0.05) << k;
  }
}

// A bias master with half the columns is made from one frame and given with --bias, so it must be
// refused for every frame.
TEST_F(ReduceToolRawNight, MastersThatDoNotFitAreRefusedForEveryFrame) {
  test::RawNight small = raw;
  small.cols = 128;
  std::mt19937 random(3);
  const std::string bias = directory.path() + "small_bias.fit";
  test::WriteRawFits(bias, small, test::RenderRaw(small, test::NightFrame::kBias, 0, 0, random), "Bias Frame", 0);
  ASSERT_EQ(Reduce({"--make-masters", "-s", directory.path() + kSettingsFileName, "-o", directory.path() + "smallm",
                    bias})
                .status,
            0);
  std::vector<std::string> args = Args(rawDirectory.path(), "refused");
  args.insert(args.begin(), {"--bias", directory.path() + "smallm/bias.fit"});
  const ToolRun run = Reduce(args);
  // Status 1 is the one given when frames fail. Status 2 is for a refused command line, as
  // RefusesWrongCommandLines shows.
  EXPECT_EQ(run.status, 1);
  // For k = 1..4 this checks N001.FIT to N004.FIT. The sizes read columns by rows: 256x256 against
  // 128x256.
  for (int k = 1; k <= 4; ++k)
    EXPECT_NE(run.err.find("N00" + std::to_string(k) + ".FIT: The master bias does not fit: N00" + std::to_string(k) +
                           ".FIT has 256x256 pixels, bias.fit 128x256 pixels."),
              std::string::npos)
        << run.err;
  // With every frame refused, the run ends by saying that no frame was measured.
  EXPECT_NE(run.err.find("no frame measured"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace qv
