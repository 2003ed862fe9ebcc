#include <gtest/gtest.h>

#include "reduction/centroid.h"
#include "reduction/intensity.h"
#include "test_image.h"

namespace qv {
namespace {

// The measuring primitives read the pixels of the image model: a 3 x 3 star off the box centre.
TEST(ImageMeasuring, CentroidAndIntensityOfTheLoadedPixels) {
  testing::TestImage image(20, 20, 100);
  image.Set(12, 9, 200);
  image.Set(13, 9, 300);
  image.Set(12, 10, 300);
  image.Set(13, 10, 600);
  double xc = 0, yc = 0, S = 0;
  int N = 0;
  Centeroid(ImagePixels(image), 10, 10, 4, 4, 150.0f, image.Param.Bkground, xc, yc, S, N);
  EXPECT_EQ(N, 4);
  EXPECT_DOUBLE_EQ(S, 50 + 150 + 150 + 450);
  EXPECT_NEAR(xc, (12 * 50 + 13 * 150 + 12 * 150 + 13 * 450) / 800.0, 1e-12);
  EXPECT_NEAR(yc, (9 * 50 + 9 * 150 + 10 * 150 + 10 * 450) / 800.0, 1e-12);
  // The signed sum over the box above the sky of 100: 100 + 200 + 200 + 500.
  EXPECT_DOUBLE_EQ(Intensity(ImagePixels(image), 10, 10, 4, 4, 100.0f), 1000.0);
  EXPECT_EQ(image.cols(), 20);
  EXPECT_EQ(image.GetPixel(21, 1), 0);
}

}  // namespace
}  // namespace qv
