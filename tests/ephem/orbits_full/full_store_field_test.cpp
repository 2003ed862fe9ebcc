// The known objects in a field against PyEphem on a store at the size of today's MPCORB.DAT:
// 1.5 million generated minor planets (main belt, NEOs, Trojans, TNOs) and 1,000 comets, the
// fields near both poles, across 0 h and on the ecliptic (field_comparison.h). PyEphem
// computes all of them, so this runs for minutes: a program of its own with a longer limit;
// the main suite compares a store of 20,000 (orbit_tests).
#include <gtest/gtest.h>

#include "field_comparison.h"

namespace qv::orbits {
namespace {

TEST(FullStoreAgainstPyEphem, SameObjectsPlacesAndMagnitudes) {
  ComparisonSet set;
  MakeComparisonSet(1500000, 1000, set);
  ASSERT_EQ(set.store.size(), 1501000u);
  // Far more objects per field than the small store gives.
  EXPECT_GT(CompareFieldsWithPyEphem(set, kComparedFields), 1000u);
}

}  // namespace
}  // namespace qv::orbits
