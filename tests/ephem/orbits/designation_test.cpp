// Packed and unpacked designations: the MPC's own examples (shared/data/mpcorb/README.md,
// section 3) in both directions, forms that must be refused, and a round trip of generated
// designations of every kind.
#include "ephem/orbits/designation.h"

#include <gtest/gtest.h>

#include <random>

#include "ephem/orbits/packed_designation.h"

namespace qv::orbits {
namespace {

// One row of the tables below. Every row is checked in both directions, so packing and unpacking
// must be exact inverses on it.
struct Case {
  const char* unpacked;
  const char* packed;
};

// Numbers up to 99999 stay as digits, and a letter stands for the ten-thousands from 10 up. From
// 620000 on, "~" is followed by four base-62 digits (0-9, A-Z, a-z) counting from 620000. For
// "~AZaz": 10*62^3 + 35*62^2 + 36*62 + 61 = 2520113, and adding 620000 gives 3140113. "~zzzz" is
// 620000 + 62^4 - 1 = 15396335.
TEST(PackedNumber, MpcExamplesBothWays) {
  const std::pair<std::uint32_t, const char*> cases[] = {
      {1, "00001"},       {3202, "03202"},     {50000, "50000"},   {99999, "99999"},
      {100000, "A0000"},  {100345, "A0345"},   {203289, "K3289"},  {360017, "a0017"},
      {619999, "z9999"},  {620000, "~0000"},   {620061, "~000z"},  {3140113, "~AZaz"},
      {15396335, "~zzzz"}};
  for (const auto& [number, packed] : cases) {
    EXPECT_EQ(PackNumber(number), packed) << number;
    EXPECT_EQ(UnpackNumber(packed), number) << packed;
  }
}

TEST(PackedNumber, RefusesWhatTheFormCannotHold) {
  // Both results are used as booleans, so an empty result is how a number or text outside the form
  // is refused.
  EXPECT_FALSE(PackNumber(0));
  EXPECT_FALSE(PackNumber(kMaxPackedNumber + 1));
  // Refused here are: all zeros, four or six characters, a stray non-digit, a leading blank, and a
  // first character outside the number alphabet.
  for (const char* packed : {"00000", "0001", "000001", "A03x5", "~00-0", " 0001", "!0001"}) {
    EXPECT_FALSE(UnpackNumber(packed)) << packed;
  }
}

TEST(PackedProvisional, MpcExamplesBothWays) {
  // In the cycle count, a letter stands for the tens, as in 108 giving "A8" and 360 giving "a0".
  const Case cases[] = {
      {"1995 XA", "J95X00A"},     {"1995 XL1", "J95X01L"},    {"1995 FB13", "J95F13B"},
      {"1998 SQ108", "J98SA8Q"},  {"1998 SV127", "J98SC7V"},  {"1998 SS162", "J98SG2S"},
      {"2099 AZ193", "K99AJ3Z"},  {"2008 AA360", "K08Aa0A"},  {"2007 TA418", "K07Tf8A"},
      {"1873 OA", "I73O00A"},
      // Survey designations.
      {"2040 P-L", "PLS2040"},    {"3138 T-1", "T1S3138"},    {"1010 T-2", "T2S1010"},
      {"4101 T-3", "T3S4101"},
      // The last normal designation of a half-month and the extended form after it.
      {"2026 CZ619", "K26Cz9Z"},  {"2026 CA620", "_QC0000"},  {"2026 CZ6190", "_QC0aEM"},
      {"2026 CL591673", "_QCzzzz"}, {"2025 DA620", "_PD0000"}, {"2026 DY620", "_QD000N"},
      // Converters disagree here; the MPC's rule gives order 15777 - 15501 = 276.
      {"2024 AB631", "_OA004S"}};
  for (const Case& c : cases) {
    EXPECT_EQ(PackProvisional(c.unpacked), c.packed) << c.unpacked;
    EXPECT_EQ(UnpackProvisional(c.packed), c.unpacked) << c.packed;
  }
  // The old form of years before 1925 packs by the same rule.
  EXPECT_EQ(PackProvisional("A873 OA"), "I73O00A");
}

TEST(PackedProvisional, RefusesMalformedDesignations) {
  for (const char* unpacked :
       {"1995 IA", "1995 ZA", "1995 XI", "1995 X", "1995XA", "1995 Xa", "1995 XA01",
        "1799 XA", "2100 XA", "2009 AA620", "2062 AA620", "0 P-L", "12345 P-L", "1995 XA-1"}) {
    EXPECT_FALSE(PackProvisional(unpacked)) << unpacked;
  }
  // The packed refusals mirror those above, and add a wrong century letter, a non-digit cycle, bad
  // base-62 digits and survey numbers.
  for (const char* packed : {"J95I00A", "J95Z00A", "J95X00I", "J95X0AA", "H95X00A",
                             "J95X00", "J9XX00A", "_9C0000", "_QC00-0", "PLS0000", "T4S1234"}) {
    EXPECT_FALSE(UnpackProvisional(packed)) << packed;
  }
}

TEST(PackedCometProvisional, MpcExamplesBothWays) {
  // The last packed character is "0" when there is no fragment, and the lower-case fragment
  // otherwise. Number 103 packs as "A3", like the minor-planet cycle.
  const Case cases[] = {{"1995 A1", "J95A010"},   {"1994 P1-B", "J94P01b"},
                        {"2048 X13", "K48X130"},  {"2033 L89-C", "K33L89c"},
                        {"2088 A103", "K88AA30"}, {"2024 XK14", "K24X14K"},
                        {"2025 UX109", "K25UA9X"}, {"2025 DA620", "_PD0000"}};
  for (const Case& c : cases) {
    EXPECT_EQ(PackCometProvisional(c.unpacked), c.packed) << c.unpacked;
    EXPECT_EQ(UnpackCometProvisional(c.packed), c.unpacked) << c.packed;
  }
  // Refused here are: number 0 or 620, a dash with no fragment, a lower-case fragment and a
  // zero-padded number.
  for (const char* unpacked : {"1995 A0", "1995 A620", "1995 A1-", "1995 A1-b", "1995 A01"}) {
    EXPECT_FALSE(PackCometProvisional(unpacked)) << unpacked;
  }
}

// Designations as people write them, their 12 report columns and ADES fields.
TEST(Designation, ReadPackAndName) {
  struct Row {
    const char* typed;
    const char* columns;
    const char* permId;
    const char* provId;
  };
  // In every row exactly one of permId and provId is non-empty. Numbered comets put their fragment
  // in column 12.
  const Row rows[] = {
      {"(1) Ceres", "00001       ", "1", ""},
      {"(99942) Apophis", "99942       ", "99942", ""},
      {"100345", "A0345       ", "100345", ""},
      {"620000", "~0000       ", "620000", ""},
      {"1995 XA", "     J95X00A", "", "1995 XA"},
      {"2040 P-L", "     PLS2040", "", "2040 P-L"},
      {"2026 CA620", "     _QC0000", "", "2026 CA620"},
      {"1P/Halley", "0001P       ", "1P", ""},
      {"73P", "0073P       ", "73P", ""},
      {"73P-A", "0073P      a", "73P-A", ""},
      {"3D-A/Biela", "0003D      a", "3D-A", ""},
      {"3I", "0003I       ", "3I", ""},
      {"C/2025 A1 (Lemmon)", "    CK25A010", "", "C/2025 A1"},
      {"C/2025 K1-B", "    CK25K01b", "", "C/2025 K1-B"},
      {"P/2025 UX109 (Ye)", "    PK25UA9X", "", "P/2025 UX109"},
      {"C/2024 XK14", "    CK24X14K", "", "C/2024 XK14"},
      {"C/1942 EA", "    CJ42E00A", "", "C/1942 EA"},
      {"D/1884 O1", "    DI84O010", "", "D/1884 O1"},
      {"P/2025 DA620", "    P_PD0000", "", "P/2025 DA620"},
  };
  for (const Row& row : rows) {
    const std::optional<Designation> designation = ReadDesignation(row.typed);
    ASSERT_TRUE(designation) << row.typed;
    EXPECT_EQ(PackedColumns(*designation), row.columns) << row.typed;
    EXPECT_EQ(AdesPermId(*designation), row.permId) << row.typed;
    EXPECT_EQ(AdesProvId(*designation), row.provId) << row.typed;
    // Reading the 12 columns back must give the very designation read from the typed text.
    EXPECT_EQ(ReadPackedDesignation(row.columns), designation) << row.columns;
  }
}

TEST(Designation, ShortPackedFormsOfTheFiles) {
  // These are unpadded forms as the files hold them, with trailing blanks allowed. A comet type
  // letter leads its packed provisional designation.
  const std::pair<const char*, const char*> cases[] = {
      {"00001", "1"},          {"99942  ", "99942"},       {"J95X00A", "1995 XA"},
      {"PLS2040", "2040 P-L"}, {"CK25A010", "C/2025 A1"},  {"CK25K01b", "C/2025 K1-B"},
      {"0001P", "1P"},         {"P_PD0000", "P/2025 DA620"}, {"AK25A070", "A/2025 A7"}};
  for (const auto& [packed, text] : cases) {
    const std::optional<Designation> designation = ReadPackedDesignation(packed);
    ASSERT_TRUE(designation) << packed;
    EXPECT_EQ(DesignationText(*designation), text) << packed;
  }
}

TEST(Designation, RefusesWhatIsNoDesignation) {
  // Refused here are: blank text, zero, an unclosed parenthesis, a number beyond the tilde form, a
  // bare name, a lower-case fragment, an unknown comet type, a missing number and a five-digit
  // periodic number.
  for (const char* typed : {"", "   ", "0", "(0)", "(12", "15396336", "Ceres", "P1", "1Q",
                            "73P-a", "Z/2025 A1", "C/2025", "10000P"}) {
    EXPECT_FALSE(ReadDesignation(typed)) << typed;
  }
  for (const char* packed : {"", "            ", "0001Q       ", "00001  J95X0", "0001P     a ",
                             "ABCDEFGH", "X"}) {
    EXPECT_FALSE(ReadPackedDesignation(packed)) << packed;
  }
}

// Generated designations of every kind survive packing and unpacking unchanged.
TEST(Designation, RoundTripsGeneratedDesignations) {
  // The fixed seed makes the 100000 designations the same on every run, so a failure reproduces.
  std::mt19937 random(35);
  auto uniform = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const std::string halfMonths = "ABCDEFGHJKLMNOPQRSTUVWXY";
  const std::string letters = "ABCDEFGHJKLMNOPQRSTUVWXYZ";
  const std::string surveys[] = {"P-L", "T-1", "T-2", "T-3"};
  const std::string cometTypes = "CPDXIA";
  for (int n = 0; n < 100000; ++n) {
    Designation designation;
    const char halfMonth = halfMonths[uniform(0, 23)];
    // n % 6 takes the six kinds in turn, about 16667 of each.
    switch (n % 6) {
      case 0:
        designation.number = static_cast<std::uint32_t>(uniform(1, kMaxPackedNumber));
        break;
      case 1: {
        // Cycle 0 writes no digits, as in "1995 XA".
        const int cycle = uniform(0, 619);
        designation.provisional = std::to_string(uniform(1800, 2099)) + " " + halfMonth +
                                  letters[uniform(0, 24)] +
                                  (cycle > 0 ? std::to_string(cycle) : "");
        break;
      }
      case 2:
        // The extended form is generated only in 2010 to 2061 and for cycles 620 to 591673, the
        // range the tables accept.
        designation.provisional = std::to_string(uniform(2010, 2061)) + " " + halfMonth +
                                  letters[uniform(0, 24)] + std::to_string(uniform(620, 591673));
        break;
      case 3:
        designation.provisional =
            std::to_string(uniform(1, 9999)) + " " + surveys[uniform(0, 3)];
        break;
      case 4:
        // A numbered comet, with a fragment half the time.
        designation.cometType = cometTypes[uniform(0, 5)];
        designation.number = static_cast<std::uint32_t>(uniform(1, 9999));
        if (uniform(0, 1)) designation.fragment = letters[uniform(0, 24)];
        break;
      default:
        designation.cometType = cometTypes[uniform(0, 5)];
        designation.provisional =
            std::to_string(uniform(1800, 2099)) + " " + halfMonth + std::to_string(uniform(1, 619));
        if (uniform(0, 1)) designation.fragment = letters[uniform(0, 24)];
        break;
    }
    // The 12 columns must exist and round-trip through both the packed reader and the typed-text
    // reader.
    const std::optional<std::string> columns = PackedColumns(designation);
    ASSERT_TRUE(columns) << DesignationText(designation);
    ASSERT_EQ(columns->size(), 12u);
    ASSERT_EQ(ReadPackedDesignation(*columns), designation) << *columns;
    ASSERT_EQ(ReadDesignation(DesignationText(designation)), designation)
        << DesignationText(designation);
  }
}

}  // namespace
}  // namespace qv::orbits
