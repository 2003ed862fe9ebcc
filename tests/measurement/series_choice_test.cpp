// What the observer makes of a measured series in its window: the first choice, frames
// dropped and taken back, every n-th frame of those kept, and the rows that show it.
#include "night/series_choice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/angle_units.h"
#include "reduction/standard_coordinates.h"

namespace qv {
namespace {

// Eight frames two minutes apart of an object moving 30"/min west, a little scatter; frame
// 2 lies 6" off its track and frame 5 was not solved.
SeriesResult Series() {
  SeriesResult result;
  std::mt19937 random(3);
  std::normal_distribution<double> noise(0, 0.1);
  for (int i = 0; i < 8; ++i) {
    SeriesFrame frame;
    frame.path = "/night/F" + std::to_string(i) + ".FIT";
    frame.jdUt = 2461355.5 + i * 2.0 / 1440;
    if (i == 5) {
      frame.outcome = FrameOutcome::kNotSolved;
      frame.failure = "Too few stars matched.";
      result.frames.push_back(frame);
      continue;
    }
    frame.outcome = FrameOutcome::kMeasured;
    const double x = 60.0 * i + noise(random) + (i == 2 ? 6.0 : 0.0), y = noise(random);
    RaDecl(3.12, 14.7, x / kArcsecPerRadian, y / kArcsecPerRadian, frame.ra_hours, frame.de_deg);
    frame.mag = 17.3F;
    frame.stars = 40;
    frame.files = {{"CREPORT.TXT", {"header"}, {"line " + std::to_string(i)}}};
    result.frames.push_back(frame);
  }
  FitSeriesMotion(result);
  return result;
}

std::vector<int> Indices(std::initializer_list<int> list) { return list; }

TEST(SeriesChoice, FirstChoosesTheMeasuredFramesThatAreNoOutliers) {
  const SeriesResult result = Series();
  ASSERT_TRUE(result.frames[2].outlier);
  const SeriesChoice choice = FirstChoice(result);
  EXPECT_EQ(choice.Chosen(), Indices({0, 1, 3, 4, 6, 7}));
  EXPECT_TRUE(choice.Dropped().empty());
}

TEST(SeriesChoice, ADroppedFrameLeavesTheFitAndTheChoiceUntilTakenBack) {
  SeriesResult result = Series();
  SeriesChoice choice = FirstChoice(result);
  const int fittedBefore = result.fit.fitted;
  ToggleDropped(result, choice, 3);
  EXPECT_EQ(choice.Dropped(), Indices({3}));
  EXPECT_EQ(choice.Chosen(), Indices({0, 1, 4, 6, 7}));
  EXPECT_EQ(result.fit.fitted, fittedBefore - 1);
  // Chosen again it stays out: a dropped frame is reported only when taken back.
  ToggleChosen(result, choice, 3);
  EXPECT_EQ(choice.Chosen(), Indices({0, 1, 4, 6, 7}));
  ToggleDropped(result, choice, 3);
  EXPECT_TRUE(choice.Dropped().empty());
  EXPECT_EQ(result.fit.fitted, fittedBefore);
  ToggleChosen(result, choice, 3);
  EXPECT_EQ(choice.Chosen(), Indices({0, 1, 3, 4, 6, 7}));
}

TEST(SeriesChoice, AFrameNotMeasuredIsNeitherChosenNorDropped) {
  SeriesResult result = Series();
  SeriesChoice choice = FirstChoice(result);
  ToggleChosen(result, choice, 5);
  ToggleDropped(result, choice, 5);
  ToggleChosen(result, choice, 99);
  EXPECT_EQ(choice.Chosen(), Indices({0, 1, 3, 4, 6, 7}));
  EXPECT_TRUE(choice.Dropped().empty());
}

TEST(SeriesChoice, EveryNthCountsOnlyTheFramesKept) {
  SeriesResult result = Series();
  SeriesChoice choice = FirstChoice(result);
  ToggleDropped(result, choice, 1);
  // Kept and no outlier: 0, 3, 4, 6, 7.
  ChooseEveryNth(result, choice, 2);
  EXPECT_EQ(choice.Chosen(), Indices({0, 4, 7}));
  ChooseEveryNth(result, choice, 1);
  EXPECT_EQ(choice.Chosen(), Indices({0, 3, 4, 6, 7}));
  EXPECT_EQ(choice.Dropped(), Indices({1}));
}

TEST(SeriesChoice, AFrameMeasuredAnewIsFittedAndChosen) {
  SeriesResult result = Series();
  SeriesChoice choice = FirstChoice(result);
  ToggleDropped(result, choice, 4);
  // Frame 2 measured again on its track, as a click on the right object would.
  RaDecl(3.12, 14.7, 120.0 / kArcsecPerRadian, 0.0, result.frames[2].ra_hours, result.frames[2].de_deg);
  FrameMeasuredAnew(result, choice, 2);
  EXPECT_FALSE(result.frames[2].outlier);
  EXPECT_EQ(choice.Chosen(), Indices({0, 1, 2, 3, 6, 7}));
  FrameMeasuredAnew(result, choice, 4);
  EXPECT_EQ(choice.Chosen(), Indices({0, 1, 2, 3, 4, 6, 7}));
  EXPECT_TRUE(choice.Dropped().empty());
}

TEST(SeriesChoice, RowsShowTheMarksTheWarningsAndWhyAFrameIsMissing) {
  SeriesResult result = Series();
  result.frames[6].warnings = kNearStar | kFaint;
  SeriesChoice choice = FirstChoice(result);
  ToggleDropped(result, choice, 4);
  const std::string titles = SeriesColumnTitles();
  const std::string chosen = SeriesRow(result, choice, 0);
  EXPECT_EQ(chosen[0], '*') << chosen;
  EXPECT_EQ(chosen.find("00:00:00"), 1u) << chosen;
  // Columns line up with their titles.
  EXPECT_EQ(chosen.find(" 17.3 "), titles.find(" mag") - 1) << chosen << "\n" << titles;
  const std::string outlier = SeriesRow(result, choice, 2);
  EXPECT_EQ(outlier[0], ' ') << outlier;
  EXPECT_EQ(outlier.substr(outlier.find_last_of(' ') + 1), "O") << outlier;
  EXPECT_EQ(SeriesRow(result, choice, 4)[0], '-');
  const std::string warned = SeriesRow(result, choice, 6);
  EXPECT_EQ(warned.substr(warned.find_last_of(' ') + 1), "SN") << warned;
  EXPECT_NE(SeriesRow(result, choice, 5).find("F5.FIT: Too few stars matched."), std::string::npos);
  for (int i = 0; i < 8; ++i) EXPECT_LE(SeriesRow(result, choice, i).size(), 76u);
}

}  // namespace
}  // namespace qv
