/*
 * Tests two lookups on a catalogue string: the display name it maps to and the kind it is
 * classified as. A string wrapped in asterisks is a catalogue mask, and anything else is taken as
 * the path of a text catalogue.
 */
#include "catalogues/catalogue_selection.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(GetCatalogName, MasksGiveTheCatalogueNames) {
  EXPECT_EQ(GetCatalogName("*GSC*"), "GSC");
  // "*A*" and "*A2*" are distinct masks that give different releases.
  EXPECT_EQ(GetCatalogName("*A*"), "USNO-A1.0");
  EXPECT_EQ(GetCatalogName("*SA*"), "USNO-SA1.0");
  EXPECT_EQ(GetCatalogName("*A2*"), "USNO-A2.0");
  EXPECT_EQ(GetCatalogName("*SA2*"), "USNO-SA2.0");
  EXPECT_EQ(GetCatalogName("*TYC*"), "Tycho");
  EXPECT_EQ(GetCatalogName("*ACT*"), "ACT");
  EXPECT_EQ(GetCatalogName("*GAIA3*"), "Gaia DR3");
}

TEST(GetCatalogName, PathGivesFileNameWithExtension) {
  EXPECT_EQ(GetCatalogName("/home/obs/stars/MYSTARS.CAT"), "MYSTARS.CAT");
  EXPECT_EQ(GetCatalogName("local.cat"), "local.cat");
  // The dot in the directory name v1.2 is not treated as the file's extension.
  EXPECT_EQ(GetCatalogName("/data/v1.2/list"), "list");
}

TEST(ClassifyCatalogue, MasksAreComparedExactly) {
  EXPECT_EQ(ClassifyCatalogue("*GSC*"), CatalogueKind::kGSC);
  EXPECT_EQ(ClassifyCatalogue("*SA2*"), CatalogueKind::kUSNOSA2);
  EXPECT_EQ(ClassifyCatalogue("*TMP*"), CatalogueKind::kTMP);
  EXPECT_EQ(ClassifyCatalogue("*GAIA3*"), CatalogueKind::kGaiaDR3);
  // Not wildcard patterns: near misses are not the catalogue.
  EXPECT_EQ(ClassifyCatalogue("*gsc*"), CatalogueKind::kUnknownMask);
  EXPECT_EQ(ClassifyCatalogue("*GSC"), CatalogueKind::kUnknownMask);
  // A bare name without asterisks is a text catalogue file, even when it matches a catalogue's
  // letters.
  EXPECT_EQ(ClassifyCatalogue("GSC"), CatalogueKind::kTextFile);
  EXPECT_EQ(ClassifyCatalogue("/home/obs/GSC.CAT"), CatalogueKind::kTextFile);
}

}  // namespace
}  // namespace qv
