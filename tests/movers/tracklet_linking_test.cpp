#include "movers/tracklet_linking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace qv::movers {
namespace {

constexpr double kField_arcsec = 1000;

// A night of `frames` frames `minutesApart` with `noise` unrelated detections a frame spread
// over the field, each place good to `sigma`.
std::vector<LinkFrame> NoiseNight(int frames, double minutesApart, int noise, double sigma, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> across(0, kField_arcsec);
  std::vector<LinkFrame> night(frames);
  for (int f = 0; f < frames; ++f) {
    night[f].minutes = f * minutesApart;
    for (int i = 0; i < noise; ++i) night[f].detections.push_back({{across(random), across(random)}, sigma});
  }
  return night;
}

struct Mover {
  double xi, eta;    // at minute 0
  double rate;       // arcseconds a minute
  double angle_deg;  // from the xi axis
  double curvature = 0;  // arcseconds a minute squared, across the motion
};

PlanePoint MoverAt(const Mover& m, double minutes) {
  const double a = m.angle_deg * M_PI / 180;
  const double along = m.rate * minutes, across = m.curvature * minutes * minutes;
  return {m.xi + along * std::cos(a) - across * std::sin(a), m.eta + along * std::sin(a) + across * std::cos(a)};
}

// Adds the mover's detections (scattered by `sigma`) on the frames not in `missing`; returns
// their indices, -1 where missing.
std::vector<int> AddMover(std::vector<LinkFrame>& night, const Mover& m, double sigma, unsigned seed,
                          const std::vector<int>& missing = {}) {
  std::mt19937 random(seed);
  std::normal_distribution<double> scatter(0, sigma);
  std::vector<int> indices;
  for (std::size_t f = 0; f < night.size(); ++f) {
    if (std::find(missing.begin(), missing.end(), static_cast<int>(f)) != missing.end()) {
      indices.push_back(-1);
      continue;
    }
    PlanePoint p = MoverAt(m, night[f].minutes);
    p.xi += scatter(random);
    p.eta += scatter(random);
    indices.push_back(static_cast<int>(night[f].detections.size()));
    night[f].detections.push_back({p, sigma});
  }
  return indices;
}

bool SameDetections(const Tracklet& t, const std::vector<int>& indices) {
  std::size_t k = 0;
  for (std::size_t f = 0; f < indices.size(); ++f) {
    if (indices[f] < 0) continue;
    if (k >= t.points.size() || t.points[k].frame != static_cast<int>(f) || t.points[k].detection != indices[f])
      return false;
    ++k;
  }
  return k == t.points.size();
}

TEST(TrackletLinking, FindsEveryMoverOfTheRatesAskedForAmongNoiseAndNothingElse) {
  struct Case {
    double rate, angle, minutesApart;
  } cases[] = {{0.05, 10, 12}, {0.3, 100, 5}, {2, 200, 2}, {15, 300, 2}, {30, 45, 1}, {59, 135, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    std::vector<LinkFrame> night = NoiseNight(8, c.minutesApart, 150, 0.3, 7);
    const Mover m{400, 450, c.rate, c.angle};
    const std::vector<int> truth = AddMover(night, m, 0.1, 11);
    const LinkResult result = LinkTracklets(night, LinkSettings{});
    ASSERT_EQ(result.tracklets.size(), 1u);
    EXPECT_TRUE(SameDetections(result.tracklets[0], truth));
    EXPECT_NEAR(result.tracklets[0].rate, c.rate, 0.05 * c.rate + 0.01);
  }
}

TEST(TrackletLinking, AMoverMissingOnSomeFramesKeepsTheOthers) {
  std::vector<LinkFrame> night = NoiseNight(9, 3, 100, 0.3, 3);
  const std::vector<int> truth = AddMover(night, {200, 700, 4, 250}, 0.15, 5, {1, 4, 5});
  const LinkResult result = LinkTracklets(night, LinkSettings{});
  ASSERT_EQ(result.tracklets.size(), 1u);
  EXPECT_TRUE(SameDetections(result.tracklets[0], truth));
}

TEST(TrackletLinking, TwoMoversCrossingStayApart) {
  std::vector<LinkFrame> night = NoiseNight(8, 2, 50, 0.3, 9);
  // Both pass (500, 500) at minute 7.
  const std::vector<int> one = AddMover(night, {500 - 7 * 3.0, 500, 3, 0}, 0.1, 1);
  const std::vector<int> two = AddMover(night, {500, 500 - 7 * 2.5, 2.5, 90}, 0.1, 2);
  const LinkResult result = LinkTracklets(night, LinkSettings{});
  ASSERT_EQ(result.tracklets.size(), 2u);
  const bool inOrder = SameDetections(result.tracklets[0], one);
  EXPECT_TRUE(SameDetections(result.tracklets[inOrder ? 0 : 1], one));
  EXPECT_TRUE(SameDetections(result.tracklets[inOrder ? 1 : 0], two));
}

TEST(TrackletLinking, WhatDoesNotMoveOrMovesTooFastOrTooSlowIsNoTracklet) {
  struct Case {
    const char* what;
    Mover mover;
  } cases[] = {{"a star seen on some frames", {300, 300, 0, 0}},
               {"faster than asked for", {100, 100, 90, 20}},
               {"slower than asked for", {600, 600, 0.02, 20}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<LinkFrame> night = NoiseNight(6, 4, 20, 0.3, 4);
    AddMover(night, c.mover, 0.05, 8, {1, 3});
    EXPECT_TRUE(LinkTracklets(night, LinkSettings{}).tracklets.empty());
  }
}

TEST(TrackletLinking, ALongNightsCurvedPathIsFollowedWithAQuadraticTerm) {
  std::vector<LinkFrame> night = NoiseNight(20, 15, 30, 0.3, 12);
  const std::vector<int> truth = AddMover(night, {100, 200, 2, 30, 0.0002}, 0.1, 13);
  const LinkResult result = LinkTracklets(night, LinkSettings{});
  ASSERT_EQ(result.tracklets.size(), 1u);
  EXPECT_TRUE(SameDetections(result.tracklets[0], truth));
  EXPECT_TRUE(result.tracklets[0].line.quadratic());
}

TEST(TrackletLinking, ADenseNightAsksForMoreFramesThanTheLeast) {
  // So many detections that three in a row on a line happen by chance: the night says how
  // many frames a tracklet needs, and a mover of that many is kept.
  std::vector<LinkFrame> night = NoiseNight(10, 2, 800, 0.5, 21);
  const std::vector<int> truth = AddMover(night, {300, 300, 5, 60}, 0.2, 22);
  const LinkResult result = LinkTracklets(night, LinkSettings{});
  EXPECT_GT(result.expectedFalse[3], 1.0);
  EXPECT_GT(result.fewestFramesKept, 3);
  EXPECT_LT(result.expectedFalse[result.fewestFramesKept], LinkSettings{}.falseLimit);
  ASSERT_EQ(result.tracklets.size(), 1u);
  EXPECT_TRUE(SameDetections(result.tracklets[0], truth));
}

// The expected number of chance tracklets against the count on nights of noise alone: a
// small Monte Carlo of nights whose detections are spread at random, every tracklet kept. For
// three frames the figure is the count's own expectation; for more it is a bound (a chance
// tracklet of more frames is confirmed from several of its triples), which may not fall below
// the count and must stay within a few times of it.
TEST(TrackletLinking, TheExpectedChanceTrackletsMatchTheCountOnNoise) {
  struct Case {
    int minFrames, noise;
    double sigma;
    double mostOverCount;  // how many times the count the figure may be
  } cases[] = {{3, 40, 0.5, 1.25}, {4, 60, 1.0, 4}, {5, 60, 3.0, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minFrames);
    LinkSettings settings;
    settings.minFrames = c.minFrames;
    settings.falseLimit = 1e9;
    double expected = 0, counted = 0;
    for (unsigned trial = 0; trial < 40; ++trial) {
      const LinkResult result = LinkTracklets(NoiseNight(8, 5, c.noise, c.sigma, 100 + trial), settings);
      expected += result.expectedFalse[c.minFrames];
      counted += result.tracklets.size();
    }
    ASSERT_GT(counted, 20);
    // The count's Poisson scatter about its expectation.
    EXPECT_GT(expected, counted - 3 * std::sqrt(counted)) << counted << " counted";
    EXPECT_LT(expected, c.mostOverCount * (counted + 3 * std::sqrt(counted))) << counted << " counted";
  }
}

}  // namespace
}  // namespace qv::movers
