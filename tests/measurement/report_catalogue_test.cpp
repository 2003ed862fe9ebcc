#include "reports/report_catalogue.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Each catalogue the program reads under both of the centre's spellings; a text catalogue by
// its code, and nothing where the settings do not say which catalogue it is.
TEST(ReportCatalogueTest, TheCentresNamesOfEachCatalogue) {
  const struct {
    const char* selection;
    const char* textCode;
    const char* net;  // nullptr: not known
    const char* astCat;
  } cases[] = {
      {"*GSC*", "", "GSC-1.1", "GSC1.1"},
      {"*A*", "", "USNO-A1.0", "USNOA1"},
      {"*SA*", "", "USNO-SA1.0", "USNOSA1"},
      {"*A2*", "", "USNO-A2.0", "USNOA2"},
      {"*SA2*", "Gaia3", "USNO-SA2.0", "USNOSA2"},  // the text catalogue's code is not asked
      {"*TYC*", "", "Tycho-1", "Tycho1"},
      {"*ACT*", "", "ACT", "ACT"},
      {"*UCAC4*", "", "UCAC-4", "UCAC4"},
      {"*GAIA3*", "", "Gaia-DR3", "Gaia3"},
      {"/obs/FIELD.CAT", "Gaia3", "Gaia-DR3", "Gaia3"},
      {"/obs/FIELD.CAT", "UCAC4", "UCAC-4", "UCAC4"},
      {"/obs/FIELD.CAT", "PPMXL", "PPMXL", "PPMXL"},  // no NET name known: the code itself
      {"/obs/FIELD.CAT", "", nullptr, nullptr},
      {"/obs/FIELD.CAT", "Gaia|3", nullptr, nullptr},
      {"/obs/FIELD.CAT", "Gaia-DR3", nullptr, nullptr},  // the NET spelling is no astCat
      {"/obs/FIELD.CAT", "Gaia3\x1b", nullptr, nullptr},
      {"*XYZ*", "Gaia3", nullptr, nullptr},
      {"*TMP*", "", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.selection) + " / " + c.textCode);
    const std::optional<ReportCatalogue> catalogue = ReportCatalogueOf(c.selection, c.textCode);
    ASSERT_EQ(catalogue.has_value(), c.net != nullptr);
    if (!catalogue) continue;
    EXPECT_EQ(catalogue->net, c.net);
    EXPECT_EQ(catalogue->astCat, c.astCat);
  }
}

// The Gaia DR3 store is a kind of its own, named as the centre knows Gaia DR3.
TEST(ReportCatalogueTest, TheGaiaStoreIsGaiaDR3) {
  const std::optional<ReportCatalogue> catalogue = ReportCatalogueOfKind(CatalogueKind::kGaiaDR3);
  ASSERT_TRUE(catalogue.has_value());
  EXPECT_EQ(catalogue->net, "Gaia-DR3");
  EXPECT_EQ(catalogue->astCat, "Gaia3");
  EXPECT_FALSE(ReportCatalogueOfKind(CatalogueKind::kTextFile).has_value());
}

}  // namespace
}  // namespace qv
