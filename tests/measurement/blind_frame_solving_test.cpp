// A frame rendered from a generated sky, its scale and pointing unknown, solved by the frame
// solving of the program through the blind index beside the Gaia DR3 store on a catalogue
// root; without the index it says how to build one.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>

#include "blind/blind_index_format.h"
#include "catalogues/import/gaia_store_build.h"
#include "observation/blind_frame_solving.h"
#include "observation/frame_solving.h"
#include "support/generated_sky_frame.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

TEST(BlindFrameSolvingTest, AFrameWithoutPointingOrScaleIsSolvedBlind) {
  testing::TempDir dir;
  test::SkyFrameLimits limits;
  limits.sizes = {{768, 512}};
  limits.fewestStars = limits.mostStars = 150;
  const test::GeneratedSkyFrame generated = test::GenerateSkyFrame(12, limits);
  // The catalogue of the region as a Gaia DR3 extract, made into the store.
  const fs::path extract = fs::path(dir.path()) / "field.csv";
  {
    std::ofstream out(extract);
    out << "source_id,ra,dec,pmra,pmdec,parallax,radial_velocity,phot_g_mean_mag\n" << std::setprecision(12);
    for (std::size_t i = 0; i < generated.catalogue.size(); ++i) {
      const CatalogueStar& s = generated.catalogue[i];
      out << i + 1 << "," << s.ra * 15.0 << "," << s.de << ",,,,," << s.mag << "\n";
    }
  }
  import::GaiaBuildOptions options;
  options.inputs = {extract.string()};
  options.storeDirectory = dir.path();
  ASSERT_TRUE(import::BuildGaiaStore(options, {}).ok);

  InitDataType settings;
  settings.SetDefaults();
  settings.StarCatalog = "*GAIA3*";
  settings.GSCPath1 = settings.GSCPath2 = dir.path();
  settings.Mag = 30;
  ParamType param;  // no focal length, no pixel size: the scale is not known
  param.Date = ImageDateTime(2016, 1, 1, 0, 0, 0);
  const test::SyntheticStarFrame frame(generated.recipe);

  const SolvedFrame noIndex = SolveFrame(frame, param, settings, {});
  EXPECT_FALSE(noIndex.solved());
  EXPECT_NE(noIndex.failure.find("quelvara-catalog index"), std::string::npos) << noIndex.failure;

  ASSERT_EQ(std::system(("\"" + std::string(QUELVARA_CATALOG) + "\" index -s \"" + dir.path() + "\" --mag-limit 20 > /dev/null").c_str()), 0);
  const SolvedFrame solved = SolveFrame(frame, param, settings, {});
  ASSERT_TRUE(solved.solved()) << solved.failure;
  EXPECT_EQ(solved.hint.source, kBlindSearchSource);
  double ra = 0, de = 0;
  solved.plate.PixelToSky(generated.truth.xCentre(), generated.truth.yCentre(), ra, de);
  double x = 0, y = 0;
  ASSERT_TRUE(generated.truth.SkyToPixel(ra, de, x, y));
  EXPECT_NEAR(x, generated.truth.xCentre(), 0.5);
  EXPECT_NEAR(y, generated.truth.yCentre(), 0.5);
  EXPECT_EQ(solved.matches.size(), solved.plate.matches.size());
  EXPECT_FALSE(solved.catalogue.stars.empty());
}

}  // namespace
}  // namespace qv
