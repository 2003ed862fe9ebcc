// The movers of generated nights: unknown objects of S/N 3 to 50 a frame at rates from
// 0.05 to 30"/min among hot pixels, cosmic rays, a satellite's trail and a variable star;
// every mover of S/N 6 and more on three frames or more is found, and nothing else.
#include "movers/night_movers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "support/generated_night.h"

namespace qv::movers {
namespace {

struct Found {
  NightMoversResult result;
  test::GeneratedNight night;
  test::NightPlan plan;
};

Found Search(const test::NightPlan& plan, const testing::TempDir& directory) {
  Found found;
  found.plan = plan;
  found.night = test::WriteNight(plan, directory);
  NightMoversInput input;
  for (const test::NightFrameTruth& frame : found.night.frames) input.frames.push_back(frame.path);
  input.settings = found.night.settings;
  input.day = {2026, 11, 12, "2026 11 12, 00:00:00"};
  int next = 0;
  input.nextTemporaryDesignation = [&] { return "QT" + std::to_string(++next); };
  found.result = FindNightMovers(input);
  return found;
}

// The truth a measured frame of a mover stands for: the index of the plan's mover within two
// pixels of it (the plan's own object is -1), or nothing.
std::optional<int> TruthAt(const Found& found, const SeriesFrame& frame) {
  for (const test::NightFrameTruth& truth : found.night.frames) {
    if (truth.path != frame.path) continue;
    if (found.plan.drawObject && std::hypot(frame.x - truth.objectX, frame.y - truth.objectY) < 2) return -1;
    for (std::size_t m = 0; m < truth.moverPixels.size(); ++m)
      if (std::hypot(frame.x - truth.moverPixels[m].first, frame.y - truth.moverPixels[m].second) < 2)
        return static_cast<int>(m);
  }
  return std::nullopt;
}

// For each mover found, the one true mover all its reported frames stand for; a mover that
// stands for none or for several fails the test.
std::map<int, const NightMover*> TrueMovers(const Found& found) {
  std::map<int, const NightMover*> movers;
  for (const NightMover& mover : found.result.movers) {
    std::optional<int> truth;
    for (int i : mover.reported) {
      const std::optional<int> at = TruthAt(found, mover.series.frames[i]);
      EXPECT_TRUE(at.has_value()) << mover.name << " on " << mover.series.frames[i].path << ": no mover there";
      if (!at) continue;
      EXPECT_TRUE(!truth || *truth == *at) << mover.name << " mixes two movers";
      truth = at;
    }
    if (!truth) continue;
    EXPECT_EQ(movers.count(*truth), 0u) << "mover " << *truth << " found twice";
    movers[*truth] = &mover;
  }
  return movers;
}

// Frames where the plan's mover m stands inside the frame by a margin of `margin` pixels.
int FramesInside(const Found& found, int m, double margin) {
  int inside = 0;
  for (const test::NightFrameTruth& truth : found.night.frames) {
    const auto [x, y] = truth.moverPixels[m];
    inside += x > margin && y > margin && x < found.plan.cols - margin && y < found.plan.rows - margin;
  }
  return inside;
}

test::NightPlan SmallNight(double minutesApart, double exposure_s) {
  test::NightPlan plan;
  plan.frames = 8;
  plan.cols = plan.rows = 256;
  plan.minutesApart = minutesApart;
  plan.exposure_s = exposure_s;
  plan.catalogueStars = 40;
  plan.driftPerFrame_arcsec = 1.5;
  plan.hotPixels = 6;
  plan.cosmicRays = 4;
  plan.seed = 3;
  return plan;
}

TEST(NightMovers, FindsTheFastMoversAmongDefectsHitsATrailAndAVariableStar) {
  testing::TempDir directory;
  test::NightPlan plan = SmallNight(1.5, 10);
  // The plan's object crosses a bright star on frame 3.
  plan.objectRate_arcsecPerMin = 3;
  plan.objectSnr = 20;
  plan.crossedFrames = {3};
  plan.movers = {{-60, 50, 1, 250, 8},     // faint and slow
                 {-20, -10, 25, 0, 30},    // fast, trailed, leaves the field after a few frames
                 {40, 80, 10, 200, 12},    // trailed
                 {-90, -90, 5, 45, 50},    // bright
                 {80, -100, 4, 120, 3},    // too faint to be found for sure
                 {90, 20, 0.5, 100, 6}};   // at the limit
  plan.satelliteFrames = {5};
  plan.variableStar = true;
  plan.variableXi_arcsec = -30;
  plan.variableEta_arcsec = -20;
  plan.variableBrightFrames = {1, 4, 6};
  const Found found = Search(plan, directory);
  const std::map<int, const NightMover*> movers = TrueMovers(found);
  EXPECT_EQ(movers.count(-1), 1u) << "the object crossing a star";
  for (std::size_t m = 0; m < plan.movers.size(); ++m) {
    if (plan.movers[m].snr < 6 || FramesInside(found, static_cast<int>(m), 10) < 3) continue;
    EXPECT_EQ(movers.count(static_cast<int>(m)), 1u) << "mover " << m;
  }
  for (const NightMover& mover : found.result.movers) {
    EXPECT_EQ(mover.kind, MoverKind::kUnknown);
    EXPECT_TRUE(mover.fromTracklet);
    EXPECT_LT(mover.expectedFalse, LinkSettings{}.falseLimit);
  }
}

TEST(NightMovers, FindsTheSlowMoversOfALongerNight) {
  testing::TempDir directory;
  test::NightPlan plan = SmallNight(12, 60);
  plan.drawObject = false;
  plan.movers = {{-50, 40, 0.05, 30, 40}, {30, -60, 0.3, 160, 10}, {-80, -80, 2, 60, 6}};
  const Found found = Search(plan, directory);
  const std::map<int, const NightMover*> movers = TrueMovers(found);
  for (int m = 0; m < 3; ++m) {
    ASSERT_EQ(movers.count(m), 1u) << "mover " << m;
    EXPECT_NEAR(movers.at(m)->rate_arcsecPerMin, plan.movers[m].rate_arcsecPerMin,
                0.2 * plan.movers[m].rate_arcsecPerMin + 0.02);
  }
}

TEST(NightMovers, ANightWithoutMoversGivesNoTracklet) {
  testing::TempDir directory;
  test::NightPlan plan = SmallNight(1.5, 30);
  plan.drawObject = false;
  plan.satelliteFrames = {5};
  plan.variableStar = true;
  plan.variableBrightFrames = {1, 4, 6};
  const Found found = Search(plan, directory);
  EXPECT_TRUE(found.result.link.tracklets.empty());
  EXPECT_TRUE(found.result.movers.empty());
}

TEST(NightMovers, NamesTheFramesLeftOutAndWhy) {
  testing::TempDir directory;
  test::NightPlan plan = SmallNight(1.5, 30);
  plan.hotPixels = plan.cosmicRays = 0;
  plan.damagedFrames = {2};
  plan.otherFieldFrames = {5};
  const Found found = Search(plan, directory);
  ASSERT_EQ(found.result.frames.size(), 8u);
  EXPECT_EQ(found.result.frames[2].use, NightFrameUse::kUnreadable);
  // Another field: its stars are not in the catalogue of this one, or it lies elsewhere.
  EXPECT_TRUE(found.result.frames[5].use == NightFrameUse::kNotSolved ||
              found.result.frames[5].use == NightFrameUse::kOtherField);
  EXPECT_FALSE(found.result.frames[5].failure.empty());
  for (int k : {0, 1, 3, 4, 6, 7}) EXPECT_TRUE(found.result.frames[k].used()) << k;
  // The object is still found on the six frames left.
  EXPECT_EQ(TrueMovers(found).count(-1), 1u);
}

}  // namespace
}  // namespace qv::movers
