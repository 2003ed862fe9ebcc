// The entry form's arithmetic and the summary of elements: fields to elements and back, the
// input refused, the "n -> a" conversion, the equinox conversion, and the summary's rows.
#include "ephem/element_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ephem/calendar.h"
#include "ephem/constants.h"
#include "ephem/element_summary.h"
#include "ephem/equinox.h"

namespace qv {
namespace {

// A minor planet as typed: epoch 2024 Mar. 31.5 TT.
ElementEntryFields MinorPlanetFields() {
  // Every field holds text as it would be typed; with equinox "2000.0" no equinox conversion is
  // applied, and the epoch day 31.50000 stands for 12h TT on March 31.
  ElementEntryFields f;
  f.name = "Ceres";
  f.shortName = "1";
  f.epochYear = "2024";
  f.epochMonth = "03";
  f.epochDay = "31.50000";
  f.meanAnomaly = "0";
  f.semimajorAxis = "2.7675";
  f.eccentricity = "0.0785";
  f.argumentOfPerihelion = "73.6";
  f.node = "80.3";
  f.inclination = "10.59";
  f.equinox = "2000.0";
  f.magnitude = "3.3";
  f.slope = "0.12";
  f.source = "MPC";
  return f;
}

// With a mean anomaly of 0 the perihelion time equals the epoch, and q is derived from the axis as
// a(1 - e): 2.7675 × 0.9215 = 2.55025125 AU.
TEST(ElementEntry, MeanAnomalyZeroPutsPerihelionAtTheEpoch) {
  OrbitType elements;
  ElementsFromEntry(false, MinorPlanetFields(), elements);
  EXPECT_TRUE(elements.Valid);
  EXPECT_FALSE(elements.Comet);
  EXPECT_TRUE(elements.Path.empty());
  EXPECT_EQ(elements.JDEpoch, JulianDate(2024, 3, 31, 12, 0));
  EXPECT_EQ(elements.Tp, elements.JDEpoch);
  EXPECT_NEAR(elements.q, 2.7675 * (1.0 - 0.0785), 1e-12);
  // The short name is right-aligned in ten characters, nine spaces before "1".
  EXPECT_EQ(elements.ShortName, "         1");
  EXPECT_NEAR(elements.w, 73.6 * kDegToRad, 1e-12);
  EXPECT_EQ(elements.Source, "MPC");
}

// Typed values go through the elements and come back as fields, each with its own fixed number of
// decimals.
TEST(ElementEntry, MeanAnomalyRoundTripsThroughTheFields) {
  ElementEntryFields typed = MinorPlanetFields();
  typed.meanAnomaly = "200.12345";
  OrbitType elements;
  ElementsFromEntry(false, typed, elements);
  // 200 degrees at 0.214 degrees a day: the perihelion passage lies 935 days before the epoch.
  EXPECT_NEAR(elements.JDEpoch - elements.Tp, 200.12345 / (kGauss / (2.7675 * std::sqrt(2.7675)) / kDegToRad), 1e-6);
  // Turns the elements back into the form's fields.
  const ElementEntryFields shown = EntryFieldsFor(false, elements, {});
  EXPECT_EQ(shown.meanAnomaly, "200.12345");
  // The axis shows 7 decimals, the eccentricity 8, the mean anomaly and the day 5.
  EXPECT_EQ(shown.semimajorAxis, "2.7675000");
  EXPECT_EQ(shown.epochYear, "2024");
  EXPECT_EQ(shown.epochMonth, "03");
  EXPECT_EQ(shown.epochDay, "31.50000");
  EXPECT_EQ(shown.eccentricity, "0.07850000");
  EXPECT_EQ(shown.slope, "0.12");
}

// A mean anomaly of -90 degrees comes back reduced into one turn, as 270.
TEST(ElementEntry, NegativeMeanAnomalyIsShownWithinACircle) {
  ElementEntryFields typed = MinorPlanetFields();
  typed.meanAnomaly = "-90";
  OrbitType elements;
  ElementsFromEntry(false, typed, elements);
  EXPECT_EQ(EntryFieldsFor(false, elements, {}).meanAnomaly, "270.00000");
}

// A comet's perihelion time comes from its own date fields: day 09.75 is May 9 at 18h. q is taken
// directly from the perihelion distance, not from an axis.
TEST(ElementEntry, CometTakesItsPerihelionDate) {
  ElementEntryFields f = MinorPlanetFields();
  f.perihelionYear = "2024";
  f.perihelionMonth = "05";
  f.perihelionDay = "09.75000";
  f.perihelionDistance = "0.85";
  f.eccentricity = "1.0";
  f.slope = "10.0";
  OrbitType elements;
  ElementsFromEntry(true, f, elements);
  EXPECT_TRUE(elements.Comet);
  EXPECT_EQ(elements.Tp, JulianDate(2024, 5, 9, 18, 0));
  EXPECT_EQ(elements.q, 0.85);
  EXPECT_EQ(elements.e, 1.0);
  const ElementEntryFields shown = EntryFieldsFor(true, elements, {});
  EXPECT_EQ(shown.perihelionDay, "09.75000");
  EXPECT_EQ(shown.perihelionDistance, "0.8500000");
  // A comet's slope shows one decimal, a minor planet's two.
  EXPECT_EQ(shown.slope, "10.0");
}

// An empty OrbitType gives blank fields (a single space), an epoch from the date handed in,
// equinox 2000.0, and a default slope of 0.15 for a minor planet or 10.0 for a comet.
TEST(ElementEntry, NewFormShowsBlanksTodayAndDefaults) {
  const ElementEntryFields planet = EntryFieldsFor(false, OrbitType{}, {1999, 3, 5});
  EXPECT_EQ(planet.name, " ");
  EXPECT_EQ(planet.semimajorAxis, " ");
  EXPECT_EQ(planet.epochYear, "1999");
  EXPECT_EQ(planet.epochMonth, "03");
  EXPECT_EQ(planet.epochDay, "05.00000");
  EXPECT_EQ(planet.equinox, "2000.0");
  EXPECT_EQ(planet.slope, "0.15");
  EXPECT_EQ(EntryFieldsFor(true, OrbitType{}, {1999, 3, 5}).slope, "10.0");
}

TEST(ElementEntry, RefusesFieldsThatGiveNoOrbit) {
  struct Case {
    bool comet;
    const char* axisOrDistance;
    const char* eccentricity;
    const char* problem;  // nullptr: accepted
  };
  const Case cases[] = {
      {false, "2.5", "0.1", nullptr},
      {false, "0", "0.1", "Semimajor Axis must be above 0."},
      {false, "-1", "0.1", "Semimajor Axis must be above 0."},
      {false, "2.5", "1.0", "Eccentricity of a minor planet must be below 1."},
      {false, "2.5", "1.1", "Eccentricity of a minor planet must be below 1."},
      {true, "0.85", "1.1", nullptr},  // a hyperbolic comet is fine
      {true, "0", "1.0", "Perihelion Distance must be above 0."},
  };
  for (const Case& c : cases) {
    ElementEntryFields f = MinorPlanetFields();
    // The same text goes into both the axis and the perihelion distance, so one table serves the
    // minor planet check and the comet check.
    f.semimajorAxis = f.perihelionDistance = c.axisOrDistance;
    f.eccentricity = c.eccentricity;
    // An empty optional means the fields are accepted; otherwise it holds the message shown to the
    // user.
    const std::optional<std::string> problem = EntryProblem(c.comet, f);
    if (c.problem == nullptr) {
      EXPECT_FALSE(problem) << c.axisOrDistance << " " << c.eccentricity;
    } else {
      EXPECT_EQ(problem.value_or(""), c.problem);
    }
  }
}

// The element file packs H and G (m0 and k) into one number: the form refuses what it cannot hold.
TEST(ElementEntry, RefusesMagnitudesTheElementFileCannotHold) {
  // An absolute magnitude of 120 is out of range, and a comet's k of -1.5 is below its limit;
  // 0.155 is accepted as a minor planet's slope.
  ElementEntryFields f = MinorPlanetFields();
  f.magnitude = "120";
  EXPECT_EQ(EntryProblem(false, f).value_or(""), "Abs. Magnitude must lie between -19.9 and 99.9.");
  f.magnitude = "15.5";
  f.perihelionDistance = "0.9";
  f.slope = "-1.5";
  EXPECT_EQ(EntryProblem(true, f).value_or(""), "k must not be below -0.99.");
  f.slope = "0.155";
  EXPECT_FALSE(EntryProblem(false, f));
}

// The semimajor axis follows from n by Kepler's third law, a = (k/n)^(2/3), with n converted to
// radians a day.
TEST(ElementEntry, MeanDailyMotionGivesTheSemimajorAxis) {
  // Kepler's third law with the Gaussian constant: n = 0.2 degrees a day at 2.8956 AU.
  EXPECT_NEAR(SemimajorAxisOfDailyMotion("0.2").value_or(0.0), 2.8956, 5e-4);
  // 0.9856076686 degrees a day is the Gaussian constant in degrees, so it gives 1 AU.
  EXPECT_NEAR(SemimajorAxisOfDailyMotion("0.9856076686").value_or(0.0), 1.0, 1e-9);
  // Zero, negative, non-numeric, empty and trailing-garbage text all give no value.
  for (const char* refused : {"0", "-0.2", "abc", "", "0.2x"}) {
    EXPECT_FALSE(SemimajorAxisOfDailyMotion(refused)) << refused;
  }
}

// Elements typed for 1950.0 are kept referred to 2000.0.
TEST(ElementEntry, ElementsFor1950AreStoredFor2000) {
  ElementEntryFields f = MinorPlanetFields();
  f.equinox = "1950.0";
  OrbitType elements;
  ElementsFromEntry(false, f, elements);
  EXPECT_EQ(elements.T0, 2000.0f);
  // The same elements referred from B1950 to J2000 by the element routines.
  OrbitType expected;
  expected.i = 10.59 * kDegToRad;
  expected.o = 80.3 * kDegToRad;
  expected.w = 73.6 * kDegToRad;
  expected.T0 = 1950.0f;
  // The expected angles come from ChangeAequinox between the Julian Dates of the two equinoxes,
  // B1950 to J2000.
  expected.ChangeAequinox(EquinoxJulianDate(1950.0), JD2000);
  EXPECT_NEAR(elements.o, expected.o, 1e-12);
  EXPECT_NEAR(elements.i, expected.i, 1e-12);
  // The node moves by the precession of 50 years, about 0.7 degree.
  EXPECT_NEAR((elements.o - 80.3 * kDegToRad) / kDegToRad, 0.7, 0.1);
  const ElementSummary summary = SummarizeElements(elements);
  // Row 12 of the summary names the equinox the stored elements now refer to.
  EXPECT_NE(summary.rows[12].find("\xF8  (2000.0)"), std::string::npos) << summary.rows[12];
}

// For an ellipse the summary includes the derived rows.
TEST(ElementSummary, EllipseShowsAxisMotionAndPeriod) {
  OrbitType elements;
  ElementsFromEntry(false, MinorPlanetFields(), elements);
  const ElementSummary summary = SummarizeElements(elements);
  EXPECT_EQ(summary.title, "Orbital Elements of asteroid Ceres");
  EXPECT_EQ(summary.width, 57);
  EXPECT_EQ(summary.height, 23);  // 22 and the source's row
  ASSERT_EQ(summary.rows.size(), 20u);
  EXPECT_TRUE(summary.centredFirst);
  EXPECT_EQ(summary.rows[0], "-MPC-");
  EXPECT_EQ(summary.rows[2], "Epoch:            2024 Mar. 31.5 TT = JDT 2460401.0");
  EXPECT_EQ(summary.rows[4], "Mean Anomaly:                0.00000\xF8");
  EXPECT_EQ(summary.rows[8], "Semimajor Axis:              2.7675000 A.U.");
  // The aphelion is a(1 + e) = 2.7675 × 1.0785 = 2.98474875, shown as 2.9847488.
  EXPECT_EQ(summary.rows[9], "Aphelion Distance:           2.9847488 A.U.");
  EXPECT_EQ(summary.rows[14], "");
  EXPECT_EQ(summary.rows[15], "Mean daily Motion:           0.21408\xF8/d");
  // The period in years is a^1.5 = 2.7675 × 1.6636 ≈ 4.60.
  EXPECT_EQ(summary.rows[16], "Orbital Period:              4.60   years");
  EXPECT_EQ(summary.rows[18], "Absolute Magnitude:          3.3 mag ");
  EXPECT_EQ(summary.rows[19], "Slope Factor:                0.12");
}

// Both parabolic and hyperbolic orbits are checked, since any e of 1 or more has no finite axis or
// period.
TEST(ElementSummary, OpenOrbitShowsNoAxisMotionOrPeriod) {
  for (double e : {1.0, 1.2}) {
    OrbitType elements;
    elements.Valid = true;
    elements.Comet = true;
    elements.Name = "C/2024 T1";
    elements.e = e;
    elements.q = 0.85;
    elements.Tp = 2460450.25;
    elements.kmag = 10.0f;
    const ElementSummary summary = SummarizeElements(elements);
    EXPECT_EQ(summary.width, 65);
    EXPECT_EQ(summary.height, 17);
    EXPECT_FALSE(summary.centredFirst);
    for (const std::string& row : summary.rows) {
      for (const char* absent : {"Semimajor", "Aphelion", "Motion", "Period"}) {
        EXPECT_EQ(row.find(absent), std::string::npos) << row;
      }
    }
    // Without an epoch the perihelion time stands in for it.
    EXPECT_EQ(summary.rows[1], "Epoch:            2024 May  19.8 TT     = JDT 2460450.2");
    // The epoch row shows Tp rounded to one decimal (19.75 as 19.8, 2460450.25 as 2460450.2),
    // while the perihelion row keeps five decimals.
    EXPECT_EQ(summary.rows[3], "Perihelion Time:  2024 May  19.75000 TT = JDT 2460450.25000");
    EXPECT_EQ(summary.rows.back(), "Magnitude Coefficient:      10.00");
  }
}

TEST(ElementSummary, LongSourceWidensTheDialog) {
  OrbitType elements;
  ElementsFromEntry(false, MinorPlanetFields(), elements);
  // A 70-character source gives a dialog width of 74, four more than the source's length.
  elements.Source = std::string(70, 'x');
  EXPECT_EQ(SummarizeElements(elements).width, 74);
}

}  // namespace
}  // namespace qv
