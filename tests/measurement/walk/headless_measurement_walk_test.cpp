// The measurement without a screen against the measuring commands: the same clicks on the
// generated frame give the same bytes in all five report files.
#include <cmath>
#include <string>
#include <vector>

#include "core/text_utils.h"
#include "reports/headless_measurement.h"
#include "measurement_walk_fixture.h"
#include "platform/host/clock.h"

namespace qv {
namespace {

struct WalkCase {
  const char* name;
  bool photometry;
  double noiseSigma;
  bool extraDigit;
};

class HeadlessMeasurementTest : public MeasurementWalkTest, public ::testing::WithParamInterface<WalkCase> {
 protected:
  // The boxes the walk puts: the sky in 31 x 31 at its star-free place, the object and the
  // stars in 15 x 15 where it clicks them.
  MeasuringPlaces PlacesOfTheWalk() const {
    auto at = [](double x, double y, int half) {
      return MeasuringBox{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), half, half};
    };
    MeasuringPlaces places;
    places.sky = at(kSkyX, kSkyY, 15);
    places.objectBrightness = at(field.object.x, field.object.y, 7);
    places.object = places.objectBrightness;
    for (const testing::GeneratedStar& star : field.references) places.stars.push_back(at(star.x, star.y, 7));
    return places;
  }

  // What the run used: the settings it ended with, the e-mail address of its second settings
  // file, the frame's parameters, no elements, the temporary designation given at Accept.
  ObservationSetup SetupOfTheWalk(const ImageType& image, const WalkCase& c) const {
    ObservationSetup setup;
    setup.settings = InitData;
    setup.report.EMail = kEMail;
    setup.param = image.Param;
    setup.imageFile = image.Path;
    setup.photometry = c.photometry;
    setup.extraDigit = c.extraDigit;
    setup.temporaryDesignation = kTemporaryDesignation;
    return setup;
  }

  static std::string FileBytes(const ReportFileText& file) {
    std::string bytes;
    for (const std::string& line : file.header) bytes += line + "\r\n";
    for (const std::string& line : file.lines) bytes += line + "\r\n";
    return bytes;
  }

  static constexpr const char* kEMail = "jhs@example.org";
};

TEST_P(HeadlessMeasurementTest, GivesTheBytesTheMeasuringCommandWrites) {
  const WalkCase& c = GetParam();
  ASSERT_TRUE(WriteFileReplacing(kReportSettingsFileName, std::string("EMail=") + kEMail + "\r\n"));
  LoadField(c.noiseSigma);
  MeasureAll(c.photometry);
  Enter();  // Accept
  NameTheObject();
  Key(AltLetterKey('X'));
  RunQuelvara(c.extraDigit ? std::vector<std::string>{"/ED"} : std::vector<std::string>{});

  const auto frame = field.MakeImage(c.noiseSigma);
  ObjectsInfoType stars;
  field.SelectStars(stars);
  const DateTime now = Clock::Now();
  const ReportDay day{now.year, now.month, now.day, GetDateTimeStr()};
  const MeasuredObservation headless =
      MeasureObservation(ImagePixels(*frame), stars, PlacesOfTheWalk(), SetupOfTheWalk(*frame, c), day);

  ASSERT_TRUE(headless.reduced.error.empty()) << headless.reduced.error;
  ASSERT_EQ(headless.files.size(), 5u);
  for (const ReportFileText& file : headless.files) {
    const auto written = ReadWholeFile(file.name);
    ASSERT_TRUE(written.has_value()) << file.name;
    EXPECT_EQ(FileBytes(file), *written) << file.name;
  }
  // The plate of the Information box is the same as well.
  EXPECT_EQ(headless.plate.a, MeasureInfo.a);
  EXPECT_EQ(headless.plate.h, MeasureInfo.h);
  EXPECT_EQ(headless.plate.gamma, MeasureInfo.gamma);
}

INSTANTIATE_TEST_SUITE_P(Walks, HeadlessMeasurementTest,
                         ::testing::Values(WalkCase{"PositionAndMagnitude", true, 0.0, false},
                                           WalkCase{"PositionOnly", false, 0.0, false},
                                           WalkCase{"NoisyWithTheExtraDigit", true, 5.0, true}),
                         [](const ::testing::TestParamInfo<WalkCase>& walk) { return std::string(walk.param.name); });

}  // namespace
}  // namespace qv
