// The Gaia DR3 store as the source of the blind index: its stars to the limit, and an
// identity that changes when the store is built again from other files, so that an index of
// the old store is refused.
#include "blind/gaia_index_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "blind/blind_index.h"
#include "catalogues/gaia_store.h"
#include "catalogues/import/gaia_store_build.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// A Gaia extract of `count` stars along the equator and over both poles, G 8 to 15.
void WriteExtract(const fs::path& path, int count) {
  std::ofstream out(path);
  out << "source_id,ra,dec,pmra,pmdec,parallax,radial_velocity,phot_g_mean_mag\n";
  for (int i = 0; i < count; ++i) {
    const double ra = std::fmod(i * 7.3, 360.0), dec = -89.5 + std::fmod(i * 13.7, 179.0);
    out << i + 1 << "," << ra << "," << dec << ",,,,," << 8.0 + std::fmod(i * 0.37, 7.0) << "\n";
  }
}

TEST(GaiaIndexSourceTest, ReadsTheStarsToTheLimitAndKnowsTheStoreItCameFrom) {
  testing::TempDir dir;
  const fs::path extract = fs::path(dir.path()) / "first.csv";
  WriteExtract(extract, 500);
  import::GaiaBuildOptions options;
  options.inputs = {extract.string()};
  options.storeDirectory = dir.path();
  ASSERT_TRUE(import::BuildGaiaStore(options, {}).ok);
  const std::string store = (fs::path(dir.path()) / kGaiaStoreFile).string();

  std::vector<SkyStar> stars;
  CatalogueIdentity identity;
  std::string error;
  bool stopped = false;
  ASSERT_TRUE(ReadGaiaIndexStars(store, 11.0, stars, identity, error, {}, stopped)) << error;
  int expected = 0;
  for (int i = 0; i < 500; ++i) expected += 8.0 + std::fmod(i * 0.37, 7.0) <= 11.0;
  EXPECT_EQ(static_cast<int>(stars.size()), expected);
  for (const SkyStar& s : stars) {
    EXPECT_LE(s.mag, 11.0 + 1e-3);
    EXPECT_NEAR(Dot(s.direction, s.direction), 1.0, 1e-12);
  }
  EXPECT_EQ(identity.name, kGaiaCatalogueName);
  CatalogueIdentity again;
  ASSERT_TRUE(GaiaStoreIdentity(store, again, error));
  EXPECT_EQ(again, identity);

  // An index of this store is refused once the store is extended with another file.
  const std::string indexPath = (fs::path(dir.path()) / kBlindIndexFile).string();
  ASSERT_TRUE(BuildBlindIndex(stars, identity, 11.0, indexPath).ok);
  const fs::path more = fs::path(dir.path()) / "second.csv";
  WriteExtract(more, 600);
  options.inputs = {more.string()};
  ASSERT_TRUE(import::BuildGaiaStore(options, {}).ok);
  CatalogueIdentity extended;
  ASSERT_TRUE(GaiaStoreIdentity(store, extended, error));
  EXPECT_NE(extended, identity);
  EXPECT_EQ(BlindIndex::Open(indexPath, &extended, error), nullptr);
  EXPECT_NE(error.find("another catalogue"), std::string::npos);

  // Stopped while reading: no stars, and it says so.
  stars.clear();
  EXPECT_FALSE(ReadGaiaIndexStars(store, 11.0, stars, identity, error, [](double) { return false; }, stopped));
  EXPECT_TRUE(stopped);
}

}  // namespace
}  // namespace qv
