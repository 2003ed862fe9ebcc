// The focal length of the header forms that FITS writers use, old and current.
#include "images/readers/fits_optics.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(FocalLength, HeaderFormsOfOldAndCurrentWriters) {
  const struct {
    const char* key;
    double value;
    const char* comment;
    double mm;  // 0: no focal length
  } cases[] = {
      // Old camera programs: FOCALLEN in inches, with or without saying so.
      {"FOCALLEN", 80.0, "", 2032.0},
      {"FOCALLEN", 10.0, "", 254.0},
      {"FOCALLEN", 250.0, "", 6350.0},
      {"FOCALLEN", 80.0, "Focal length in inches", 2032.0},
      {"FOCALLEN", 80.0, "focal length, in", 2032.0},
      // Current writers: millimetres, the unit in the comment.
      {"FOCALLEN", 1000.0, "[mm] Focal length", 1000.0},
      {"FOCALLEN", 135.0, "Focal length (mm)", 135.0},
      {"FOCALLEN", 530.0, "The focal length of the telescope in mm", 530.0},
      {"FOCALLEN", 200.0, "Focal length of telescope in millimeters", 200.0},
      {"FOCALLEN", 2.0, "[m]", 2000.0},
      {"FOCALLEN", 81.3, "focal length in cm", 813.0},
      // Without a unit, more than 250 inches (6.35 m) are millimetres.
      {"FOCALLEN", 251.0, "", 251.0},
      {"FOCALLEN", 2032.0, "Focal length", 2032.0},
      // FOCLEN: metres below 50, millimetres above, or as the comment says.
      {"FOCLEN", 2.5, "", 2500.0},
      {"FOCLEN", 0.4, "focal length [m]", 400.0},
      {"FOCLEN", 1200.0, "", 1200.0},
      {"FOCLEN", 40.0, "[mm]", 40.0},
      // No focal length at all.
      {"FOCALLEN", 0.0, "", 0.0},
      {"FOCALLEN", -5.0, "[mm]", 0.0},
  };
  for (const auto& c : cases) {
    const auto mm = FocalLengthMm(c.key, c.value, c.comment);
    if (c.mm == 0) {
      EXPECT_FALSE(mm.has_value()) << c.key << " " << c.value << " / " << c.comment;
    } else {
      ASSERT_TRUE(mm.has_value()) << c.key << " " << c.value << " / " << c.comment;
      EXPECT_NEAR(*mm, c.mm, 1e-9) << c.key << " " << c.value << " / " << c.comment;
    }
  }
}

}  // namespace
}  // namespace qv
