/*
 * Reduces a generated frame's star table with exact centroids, so that every residual comes only
 * from what a case changes. One case puts the stars on one line, where no plate follows. The other
 * shifts one catalogue place and checks its residual, its exclusion from the fit and the rows
 * BuildResultTable writes with and without the extra digit.
 */
#include "observation/measurement_reduction.h"

#include <gtest/gtest.h>

#include <string>

#include "measurement/generated_field.h"
#include "observation/result_table.h"

namespace qv {
namespace {

// The table after the measuring steps: the stars and the object found at their true pixel
// positions.
ObjectsInfoType MeasuredTable(const testing::GeneratedField& field) {
  ObjectsInfoType table;
  field.SelectStars(table);
  // Table slots are 1-based; the stars fill 1..No and the object takes slot No + 1.
  for (int i = 1; i <= table.No; ++i) {
    table.x[i] = field.references[i - 1].x;
    table.y[i] = field.references[i - 1].y;
  }
  table.x[table.No + 1] = field.object.x;
  table.y[table.No + 1] = field.object.y;
  return table;
}

ReductionInput Input() {
  ReductionInput input;
  input.cols = testing::GeneratedField::kCols;
  input.rows = testing::GeneratedField::kRows;
  input.date = {2026, 3, 14, 21, 47, 12};
  input.maxPosErr = 2.0F;
  input.maxMagErr = 0.5F;
  return input;
}

TEST(ReduceMeasurementTest, StarsOnOneLineDetermineNoPlate) {
  const testing::GeneratedField field;
  ObjectsInfoType table = MeasuredTable(field);
  // With No cut to 3, slot 4 becomes the object's; three centroids on one line leave the plate
  // equations singular.
  table.No = 3;
  for (int i = 1; i <= 3; ++i) table.y[i] = 100.0 + 0.5 * table.x[i];  // measured on one line
  table.x[4] = field.object.x;
  table.y[4] = field.object.y;
  MeasureInfoType plate;
  // A marker value: it must survive the failed reduction.
  plate.a = 42.0;
  const ReductionSummary summary = ReduceMeasurement(table, Input(), plate);
  EXPECT_FALSE(summary.plateDetermined);
  EXPECT_EQ(plate.a, 42.0);  // no constants from a singular system
}

TEST(ReduceMeasurementTest, ResidualsAndTheStarLeftOutOfTheFit) {
  const testing::GeneratedField field;
  ObjectsInfoType table = MeasuredTable(field);
  // The 8" shift is four times maxPosErr of 2", so star 3 is left out of the fit. The other five
  // still fit exactly, which keeps the mean residual at zero.
  table.De[3] += 8.0 / 3600.0;  // the catalogue place of star 3 (mid-field) is 8" off
  MeasureInfoType plate;
  const ReductionSummary summary = ReduceMeasurement(table, Input(), plate);
  ASSERT_TRUE(summary.plateDetermined);
  EXPECT_FALSE(summary.fewStarsWithinLimit);
  EXPECT_FALSE(summary.posUse[3]);
  EXPECT_NEAR(summary.dDe[3], -8.0, 0.05);
  EXPECT_NEAR(summary.meanDDe, 0.0, 0.01);
  EXPECT_EQ(plate.gamma, -10.0);  // no photometry
  const ResultTable result = BuildResultTable(table, summary, "Object", false);
  EXPECT_EQ(result.entries[3], " 3 GSC 0240 0013    10 12 00.06 (+0.0) -00 14 01.9 (-8.0)  207.60  122.40");
  EXPECT_EQ(result.means[1], "                  d\xEB = 0.00\"");
  // The extra digit adds a decimal to both coordinates: 00.06 becomes 00.059 and 01.9 becomes
  // 01.88.
  const ResultTable extra = BuildResultTable(table, summary, "Object", true);
  EXPECT_EQ(extra.entries[3], " 3 GSC 0240 0013    10 12 00.059(+0.0) -00 14 01.88(-8.0)  207.60  122.40");
}

}  // namespace
}  // namespace qv
