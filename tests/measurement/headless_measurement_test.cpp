// The measurement without a screen where it gives no result. Its results themselves are
// compared with those of the measuring commands in the walk tests.
#include "measurement/headless_measurement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "measurement/generated_field.h"

namespace qv {
namespace {

MeasuringBox BoxAt(double x, double y, int half) {
  return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), half, half};
}

class HeadlessMeasurementTest : public ::testing::Test {
 protected:
  HeadlessMeasurementTest() {
    field.SelectStars(stars);
    places.sky = BoxAt(255, 195, 15);
    places.object = places.objectBrightness = BoxAt(field.object.x, field.object.y, 7);
    setup.settings.SetDefaults();
    setup.param = frame->Param;
  }

  testing::GeneratedField field;
  std::unique_ptr<testing::TestImage> frame = field.MakeImage();
  ObjectsInfoType stars;
  MeasuringPlaces places;
  ObservationSetup setup;
};

// Every box on the same star puts all centroids on one point, which determines no plate.
TEST_F(HeadlessMeasurementTest, StarsOnOnePointReportNothing) {
  const testing::GeneratedStar& first = field.references[0];
  places.stars.assign(static_cast<std::size_t>(stars.No), BoxAt(first.x, first.y, 7));
  const MeasuredObservation result = MeasureObservation(ImagePixels(*frame), stars, places, setup, ReportDay{});
  EXPECT_NE(result.reduced.error.find("do not determine the plate"), std::string::npos) << result.reduced.error;
  EXPECT_TRUE(result.files.empty());
}

TEST_F(HeadlessMeasurementTest, AStarWithoutAPlaceReportsNothing) {
  for (std::size_t i = 0; i + 1 < field.references.size(); ++i) {
    places.stars.push_back(BoxAt(field.references[i].x, field.references[i].y, 7));
  }
  const MeasuredObservation result = MeasureObservation(ImagePixels(*frame), stars, places, setup, ReportDay{});
  EXPECT_FALSE(result.reduced.error.empty());
  EXPECT_TRUE(result.files.empty());
}

}  // namespace
}  // namespace qv
