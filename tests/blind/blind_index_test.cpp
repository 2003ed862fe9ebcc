// The blind index file: the codes of groups as the search sees them, the tree's look-up
// against a plain scan, and a file refused with its cause when it is damaged, cut, of
// another version or made from another catalogue.
#include "blind/blind_index.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "blind/blind_index_build.h"
#include "blind/code_tree.h"
#include "blind/generated_sky.h"

namespace qv {
namespace {

// The code of four points must not change when they are turned, scaled, mirrored, shifted or
// listed in another order; the 1e-12 tolerance allows only rounding.
TEST(QuadCodeTest, SameForTurnedScaledAndMirroredGroups) {
  const std::array<QuadPoint, 4> group{{{0, 0}, {10, 1}, {3, 7}, {8, 9}}};
  QuadCode reference;
  double diameter = 0.0;
  ASSERT_TRUE(QuadCodeOf(group, reference, diameter));
  for (const double turn : {0.3, 2.0, 4.5})
    for (const double scale : {0.01, 3.0})
      for (const double mirror : {1.0, -1.0}) {
        std::array<QuadPoint, 4> moved;
        // The points in another order as well: the code does not depend on it.
        for (int i = 0; i < 4; ++i) {
          const QuadPoint& p = group[3 - i];
          // Each point, taken from the group in reverse order, is mirrored by flipping y, turned
          // by turn radians, scaled and shifted by (50, -7).
          moved[i] = {scale * (std::cos(turn) * p.x - std::sin(turn) * mirror * p.y) + 50.0,
                      scale * (std::sin(turn) * p.x + std::cos(turn) * mirror * p.y) - 7.0};
        }
        QuadCode code;
        ASSERT_TRUE(QuadCodeOf(moved, code, diameter));
        for (int k = 0; k < kQuadCodeSize; ++k) EXPECT_NEAR(code[k], reference[k], 1e-12);
      }
  // Two points nearly on top of each other: no code.
  EXPECT_FALSE(QuadCodeOf({{{0, 0}, {10, 0}, {5, 5}, {5.2, 5.1}}}, reference, diameter));
}

TEST(CodeTreeTest, FindsWhatAPlainScanFinds) {
  std::mt19937 random(3);
  std::uniform_int_distribution<int> ratio(0, 65535);
  std::vector<IndexQuad> quads(3000);
  for (std::size_t i = 0; i < quads.size(); ++i) {
    // stars[0] carries the quad's place in quads, so it can be traced after OrderAsCodeTree
    // reorders the copy.
    quads[i].stars = {static_cast<std::uint32_t>(i), 0, 0, 0};
    for (auto& c : quads[i].code) c = static_cast<std::uint16_t>(ratio(random));
  }
  // Repeated values on a split must be found on either side.
  for (int i = 0; i < 200; ++i) quads[i].code[0] = 30000;
  std::vector<IndexQuad> tree = quads;
  OrderAsCodeTree(tree);
  std::vector<char> bytes(tree.size() * kBlindQuadBytes);
  // FindNearCodes searches the encoded bytes, as an index file holds them, and reports positions
  // in the tree order, which tree[n] maps back to the original quad.
  for (std::size_t i = 0; i < tree.size(); ++i) EncodeIndexQuad(tree[i], bytes.data() + i * kBlindQuadBytes);
  for (int trial = 0; trial < 50; ++trial) {
    QuadCode code;
    for (double& c : code) c = ratio(random) * kCodeUnit;
    // Every fifth trial sits exactly on the repeated value 30000 given to the first component.
    if (trial % 5 == 0) code[0] = 30000 * kCodeUnit;
    const double tolerance = 0.05 + 0.1 * (trial % 3);
    std::set<std::uint32_t> expected, found;
    for (const IndexQuad& q : quads) {
      bool inside = true;
      for (int k = 0; k < kQuadCodeSize; ++k)
        inside = inside && std::fabs(q.code[k] * kCodeUnit - code[k]) <= tolerance - kCodeUnit;
      if (inside) expected.insert(q.stars[0]);
    }
    FindNearCodes(bytes.data(), tree.size(), code, tolerance,
                  [&](std::uint64_t n) { found.insert(tree[n].stars[0]); });
    // Everything within the tolerance is found; what lies just beyond it in the last unit
    // may be found too.
    for (std::uint32_t e : expected) EXPECT_TRUE(found.count(e)) << "trial " << trial << " star " << e;
    for (std::uint32_t f : found) {
      for (int k = 0; k < kQuadCodeSize; ++k)
        EXPECT_LE(std::fabs(quads[f].code[k] * kCodeUnit - code[k]), tolerance + kCodeUnit);
    }
  }
}

class BlindIndexFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The later test treats 5 h, +20 degrees as a cluster centre and looks for stars within a
    // degree of it.
    const std::vector<CatalogueStar> sky = test::GenerateSky(3000, {{5.0, 20.0}}, 11);
    for (const CatalogueStar& s : sky) stars_.push_back({SkyVectorOf(s.ra, s.de), s.mag});
    // The process id keeps test runs in separate processes off each other's file.
    path_ = (std::filesystem::temp_directory_path() / ("blind_index_test_" + std::to_string(::getpid()) + ".idx")).string();
    const BlindIndexBuildOutcome built = BuildBlindIndex(stars_, identity_, 16.0, path_);
    ASSERT_TRUE(built.ok) << built.error;
    ASSERT_GT(built.quads, 100u);
    EXPECT_EQ(built.fileBytes, std::filesystem::file_size(path_));
  }
  void TearDown() override { std::remove(path_.c_str()); }

  // Empty text means the file opened; a null identity leaves the catalogue check out, as the
  // refusal test shows.
  std::string OpenError(const CatalogueIdentity* expected) const {
    std::string error;
    const std::unique_ptr<BlindIndex> index = BlindIndex::Open(path_, expected, error);
    return index ? "" : error;
  }
  // Opening for both input and output overwrites the one byte in place without truncating the
  // file.
  void Poke(std::uint64_t offset, char byte) const {
    std::fstream file(path_, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    file.put(byte);
  }

  const CatalogueIdentity identity_{"Gaia DR3", 0x1234};
  std::vector<SkyStar> stars_;
  std::string path_;
};

TEST_F(BlindIndexFileTest, OpensWhatItWroteAndFindsTheStarsOfAField) {
  std::string error;
  const std::unique_ptr<BlindIndex> index = BlindIndex::Open(path_, &identity_, error);
  ASSERT_NE(index, nullptr) << error;
  EXPECT_EQ(index->header().catalogue, identity_);
  EXPECT_DOUBLE_EQ(index->header().magnitudeLimit, 16.0);
  // Every star of the index within a degree of the cluster's centre is delivered.
  const SkyVector centre = SkyVectorOf(5.0, 20.0);
  const double radius = 1.0 * kDegToRad;
  int near = 0, delivered = 0;
  for (std::uint32_t n = 0; n < index->header().stars; ++n) {
    const IndexStar s = index->Star(n);
    // The plain count reads every star; StarsNear may deliver stars beyond the radius, so only
    // those inside it are counted against it.
    near += Dot({s.x, s.y, s.z}, centre) >= std::cos(radius);
  }
  index->StarsNear(centre, radius, [&](const IndexStar& s) { delivered += Dot({s.x, s.y, s.z}, centre) >= std::cos(radius); });
  EXPECT_GT(near, 10);
  EXPECT_EQ(delivered, near);
}

// Each damage stays in the file while the next is added, so the expected messages require Open to
// check the identity on an intact file, then the magic before the version, the version before the
// size and the size before the checksum.
TEST_F(BlindIndexFileTest, RefusesADamagedOrForeignFileSayingWhy) {
  const CatalogueIdentity otherExtent{"Gaia DR3", 0x9999};
  EXPECT_NE(OpenError(&otherExtent).find("made from another catalogue (Gaia DR3, another edition or extent)"),
            std::string::npos);
  const CatalogueIdentity ucac4{"UCAC4", 0x1234};
  EXPECT_NE(OpenError(&ucac4).find("made from another catalogue (Gaia DR3) than the one selected (UCAC4)"),
            std::string::npos);
  EXPECT_EQ(OpenError(nullptr), "");

  const auto size = std::filesystem::file_size(path_);
  Poke(size - 5, 'x');
  EXPECT_NE(OpenError(&identity_).find("damaged (its checksum is wrong)"), std::string::npos);
  // Cutting 28 bytes also removes the byte poked 5 from the end, yet the size mismatch is what
  // gets reported.
  std::filesystem::resize_file(path_, size - 28);
  EXPECT_NE(OpenError(&identity_).find("damaged (its size does not agree with its header)"), std::string::npos);
  Poke(8, 2);
  EXPECT_NE(OpenError(&identity_).find("another version"), std::string::npos);
  Poke(0, 'X');
  EXPECT_NE(OpenError(&identity_).find("is not a blind index"), std::string::npos);
  // With the file gone, the remove in TearDown simply fails.
  std::remove(path_.c_str());
  EXPECT_NE(OpenError(&identity_).find("cannot be opened"), std::string::npos);
}

TEST_F(BlindIndexFileTest, AStoppedBuildLeavesTheOldIndex) {
  const auto before = std::filesystem::file_size(path_);
  const BlindIndexBuildOutcome stopped =
      BuildBlindIndex(stars_, {"Other", 1}, 12.0, path_, [](double share) { return share < 0.3; });
  EXPECT_TRUE(stopped.stopped);
  EXPECT_FALSE(stopped.ok);
  EXPECT_EQ(std::filesystem::file_size(path_), before);
  EXPECT_EQ(OpenError(&identity_), "");
  EXPECT_FALSE(std::filesystem::exists(path_ + ".new"));
}

}  // namespace
}  // namespace qv
