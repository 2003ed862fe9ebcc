// Frames of a generated whole sky solved without any hint: every region (the poles, across
// 0 h), widths from 10 arcminutes to 10 degrees, turned, mirrored, the scale unknown; and
// frames whose stars are not in the catalogue, which must stay unsolved.
#include "blind/blind_search.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "astrometry/solve_plate.h"
#include "blind/blind_index_build.h"
#include "blind/generated_sky.h"

namespace qv {
namespace {

using test::Cluster;
using test::FrameLayout;

const CatalogueIdentity kSkyIdentity{"Generated sky", 0x5eed};

class BlindSearchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Clusters at the north pole, across 0 h on the equator and in the south. A cluster that
    // holds most stars of a wide frame would let the check take a frame of another scale
    // on it by chance (it assumes stars spread evenly over a frame): the wide frames lie
    // beside them.
    sky_ = new std::vector<CatalogueStar>(test::GenerateSky(
        60000, {{23.99, 0.3}, {0.0, 90.0}, {13.0, -40.0}},
        7));
    std::vector<SkyStar> stars;
    for (const CatalogueStar& s : *sky_) stars.push_back({SkyVectorOf(s.ra, s.de), s.mag});
    path_ = new std::string((std::filesystem::temp_directory_path() /
                             ("blind_search_test_" + std::to_string(::getpid()) + ".idx"))
                                .string());
    const BlindIndexBuildOutcome built = BuildBlindIndex(stars, kSkyIdentity, 16.0, *path_);
    ASSERT_TRUE(built.ok) << built.error;
    std::string error;
    index_ = BlindIndex::Open(*path_, &kSkyIdentity, error).release();
    ASSERT_NE(index_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete index_;
    std::remove(path_->c_str());
    delete path_;
    delete sky_;
  }

  // The check of the hinted solver, with the sky's stars of the region the hint gives.
  static PlateSolution Check(const std::vector<ImageStar>& image, int cols, int rows, const SolveHint& hint,
                             const WorkProgress& progress) {
    const SkyRegion region = CatalogueRegionFor(hint, cols, rows);
    std::vector<CatalogueStar> near;
    for (const CatalogueStar& s : *sky_)
      if (test::SeparationDeg(s.ra, s.de, region.ra, region.de) <= region.radius_deg) near.push_back(s);
    return SolvePlate(image, cols, rows, near, hint, progress);
  }

  static BlindSolution Solve(const std::vector<ImageStar>& image, int cols, int rows) {
    BlindSearchOptions options;
    options.timeLimit_s = 120.0;
    return SolveBlind(image, cols, rows, *index_, options, [&](const SolveHint& hint, const WorkProgress& progress) {
      return Check(image, cols, rows, hint, progress);
    });
  }

  static std::vector<CatalogueStar>* sky_;
  static std::string* path_;
  static BlindIndex* index_;
};

std::vector<CatalogueStar>* BlindSearchTest::sky_ = nullptr;
std::string* BlindSearchTest::path_ = nullptr;
BlindIndex* BlindSearchTest::index_ = nullptr;

struct FieldCase {
  const char* where;
  double ra, de;  // true centre (hours, degrees)
  double width_deg;
  int cols, rows;
  double rotation_deg;
  bool mirrored;
};

TEST_F(BlindSearchTest, SolvesFieldsOfEveryRegionWidthAndOrientation) {
  const FieldCase cases[] = {
      {"10' across 0 h", 23.9995, 0.28, 10.0 / 60.0, 640, 480, 33.0, false},
      {"20' at the north pole", 3.0, 89.97, 20.0 / 60.0, 800, 600, 200.0, true},
      {"1 deg at the north pole", 11.0, 89.8, 1.0, 1024, 1024, 95.0, false},
      {"5 deg at the south pole", 2.0, -88.0, 5.0, 1600, 1200, 60.0, true},
      {"1.5 deg in the south", 13.02, -39.8, 1.5, 1536, 1024, 271.0, true},
      {"5 deg in the north", 7.3, 48.0, 5.0, 1600, 1200, 140.0, false},
      {"10 deg across 0 h", 0.1, 25.0, 10.0, 2048, 1536, 310.0, true},
      {"10 deg over the south pole", 18.0, -86.0, 10.0, 2048, 2048, 12.0, false},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.where);
    FrameLayout layout;
    layout.ra = c.ra;
    layout.de = c.de;
    layout.cols = c.cols;
    layout.rows = c.rows;
    layout.arcsecPerPixel = c.width_deg * 3600.0 / c.cols;
    layout.rotation_deg = c.rotation_deg;
    layout.mirrored = c.mirrored;
    const std::vector<ImageStar> image = test::FrameOf(*sky_, layout);
    const BlindSolution solution = Solve(image, c.cols, c.rows);
    ASSERT_TRUE(solution.plate.solved()) << SolveFailureMessage(solution.plate.failure) << " after "
                                         << solution.pointingsChecked << " pointings";
    // Right, not just solved: the centre within two pixels, the scale within half a percent.
    const double off_px = test::SeparationDeg(solution.plate.ra0, solution.plate.de0, c.ra, c.de) * 3600.0 /
                          layout.arcsecPerPixel;
    EXPECT_LT(off_px, 2.0);
    EXPECT_NEAR(solution.plate.arcsecPerPixel / layout.arcsecPerPixel, 1.0, 0.005);
    EXPECT_GE(solution.check, 0);
    EXPECT_LT(solution.check, solution.pointingsChecked);
  }
}

TEST_F(BlindSearchTest, FramesOfStarsNotInTheCatalogueStayUnsolved) {
  // A sky of the same kind from another seed: its stars are in no catalogue the index knows.
  const std::vector<CatalogueStar> other = test::GenerateSky(0, {{13.0, -40.0}, {0.0, 90.0}}, 99);
  const FrameLayout layouts[] = {
      {13.0, -39.8, 1024, 1024, 2.0 * 3600.0 / 1024, 40.0, false, 0.2, 0.1, 0.2, 3},
      {5.0, 89.9, 800, 600, 0.5 * 3600.0 / 800, 100.0, true, 0.2, 0.1, 0.2, 4},
  };
  for (const FrameLayout& layout : layouts) {
    const BlindSolution solution = Solve(test::FrameOf(other, layout), layout.cols, layout.rows);
    EXPECT_FALSE(solution.plate.solved()) << "a frame of another sky solved at " << solution.plate.ra0 << " "
                                          << solution.plate.de0;
  }
}

TEST_F(BlindSearchTest, AScaleOutsideTheRangeIsNotSearched) {
  FrameLayout layout;
  layout.ra = 13.0;
  layout.de = -39.7;
  layout.cols = layout.rows = 1024;
  layout.arcsecPerPixel = 2.0 * 3600.0 / 1024;  // 7"/px
  const std::vector<ImageStar> image = test::FrameOf(*sky_, layout);
  BlindSearchOptions options;
  options.minArcsecPerPixel = 10.0;
  const BlindSolution solution =
      SolveBlind(image, layout.cols, layout.rows, *index_, options,
                 [&](const SolveHint& hint, const WorkProgress& progress) {
                   EXPECT_GE(hint.arcsecPerPixel, 10.0);
                   return Check(image, layout.cols, layout.rows, hint, progress);
                 });
  EXPECT_FALSE(solution.plate.solved());
}

TEST_F(BlindSearchTest, StopsWhenAskedAndWhenTheTimeIsUp) {
  FrameLayout layout;
  layout.ra = 13.0;
  layout.de = -39.7;
  layout.cols = layout.rows = 1024;
  layout.arcsecPerPixel = 2.0 * 3600.0 / 1024;
  const std::vector<ImageStar> image = test::FrameOf(*sky_, layout);
  const PointingCheck check = [&](const SolveHint& hint, const WorkProgress& progress) {
    return Check(image, layout.cols, layout.rows, hint, progress);
  };
  const BlindSolution stopped =
      SolveBlind(image, layout.cols, layout.rows, *index_, {}, check, [](double) { return false; });
  EXPECT_EQ(stopped.plate.failure, SolveFailure::Stopped);
  BlindSearchOptions noTime;
  noTime.timeLimit_s = 0.0;
  const BlindSolution late = SolveBlind(image, layout.cols, layout.rows, *index_, noTime, check);
  EXPECT_FALSE(late.plate.solved());
  EXPECT_TRUE(late.timedOut);
}

}  // namespace
}  // namespace qv
