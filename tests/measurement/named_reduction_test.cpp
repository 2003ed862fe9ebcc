// Reduce, name after the known object at the measured place, reduce again: when the second
// reduction runs, what it is given, and when the naming is left alone.
#include "observation/named_reduction.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ephem/constants.h"

namespace qv {
namespace {

struct NamingCase {
  const char* name;
  bool reductionGivesPlace;
  bool elementsLoaded;
  bool storeGiven;
  bool objectNear;
  bool named;  // and so reduced a second time, with the known object's elements and designation
};

class ReduceAndNameTest : public ::testing::TestWithParam<NamingCase> {};

TEST_P(ReduceAndNameTest, ReducesAgainOnlyWhenAKnownObjectNamesThePlace) {
  const NamingCase& c = GetParam();
  ObservationSetup setup;
  setup.param.Date = ImageDateTime(2026, 3, 14, 21, 47, 12);
  OrbitType loaded;
  loaded.Valid = true;
  if (c.elementsLoaded) setup.elements = &loaded;

  orbits::CatalogueOrbit known;
  known.designation = *orbits::ReadDesignation("2024 AB1");
  known.perihelionJd = 2461000.5;
  known.perihelionAU = 2.0;
  known.eccentricity = 0.1;
  double askedRa = 0, askedDec = 0;
  NearestKnownOrbit nearest;
  if (c.storeGiven) {
    nearest = [&](double ra, double dec, double) -> std::optional<orbits::CatalogueOrbit> {
      askedRa = ra;
      askedDec = dec;
      if (!c.objectNear) return std::nullopt;
      return known;
    };
  }

  struct Reduction {
    const OrbitType* elements;
    std::optional<orbits::Designation> designation;
  };
  std::vector<Reduction> reductions;
  OrbitType knownElements;
  const bool named = ReduceAndName(setup, nearest, knownElements,
                                   [&](const ObservationSetup& with) -> std::optional<MeasuredPlace> {
                                     reductions.push_back({with.elements, with.designation});
                                     if (!c.reductionGivesPlace) return std::nullopt;
                                     return MeasuredPlace{5.5, -12.25};
                                   });

  EXPECT_EQ(named, c.named);
  ASSERT_EQ(reductions.size(), c.named ? 2u : 1u);
  EXPECT_FALSE(reductions[0].designation);
  if (!c.named) {
    EXPECT_EQ(setup.elements, c.elementsLoaded ? &loaded : nullptr);
    EXPECT_FALSE(setup.designation);
    return;
  }
  // The store is asked at the measured place in radians; the second reduction and the setup
  // carry the known object's elements and designation.
  EXPECT_DOUBLE_EQ(askedRa, 5.5 * kHoursToRad);
  EXPECT_DOUBLE_EQ(askedDec, -12.25 * kDegToRad);
  EXPECT_EQ(reductions[1].elements, &knownElements);
  EXPECT_EQ(reductions[1].designation, known.designation);
  EXPECT_EQ(setup.elements, &knownElements);
  EXPECT_EQ(setup.designation, known.designation);
  EXPECT_TRUE(knownElements.Valid);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReduceAndNameTest,
    ::testing::Values(NamingCase{"KnownObjectNear", true, false, true, true, true},
                      NamingCase{"NoResult", false, false, true, true, false},
                      NamingCase{"ElementsLoaded", true, true, true, true, false},
                      NamingCase{"NoStore", true, false, false, true, false},
                      NamingCase{"NothingNear", true, false, true, false, false}),
    [](const ::testing::TestParamInfo<NamingCase>& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace qv
