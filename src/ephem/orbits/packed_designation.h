// The Minor Planet Center's packed designations, piece by piece: permanent numbers (5
// characters), provisional designations of minor planets with the survey and the extended
// forms, and provisional designations of comets with their fragment letter (7 characters).
// Every function refuses (returns nothing) what the packing rules cannot express, rather than
// writing a string the MPC would read as another object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::orbits {

// The largest permanent number the 5-character form holds ("~zzzz").
inline constexpr std::uint32_t kMaxPackedNumber = 15396335;

// One base-62 digit: 0-9, A-Z = 10-35, a-z = 36-61; -1 for any other character.
int Base62Value(char c);
// The base-62 digit of a value 0..61.
char Base62Digit(int value);

// Permanent minor-planet number <-> 5 characters: "03202", "A0345" (100345), "~AZaz" (3140113).
// Given: number, 1..kMaxPackedNumber.
std::optional<std::string> PackNumber(std::uint32_t number);
std::optional<std::uint32_t> UnpackNumber(std::string_view packed);

// Provisional designation of a minor planet <-> 7 characters.
// Given: the unpacked form "1995 XL1", "1998 SQ108", "2026 CA620" (extended form "_QC0000"
//   beyond the 15,500th designation of a half-month), a survey designation "2040 P-L",
//   "3138 T-1", or an old form "A873 OA" (packed as 1873 OA).
// Returns the unpacked form with a plain-digit cycle count ("1998 SQ108"); an old "A873 OA"
// comes back as "1873 OA".
std::optional<std::string> PackProvisional(std::string_view unpacked);
std::optional<std::string> UnpackProvisional(std::string_view packed);

// Provisional designation of a comet <-> 7 characters: "1995 A1" = "J95A010", "1994 P1-B" =
// "J94P01b". A comet first designated as a minor planet keeps that form ("2024 XK14" =
// "K24X14K", "2025 DA620" = "_PD0000"), which both functions accept as well.
std::optional<std::string> PackCometProvisional(std::string_view unpacked);
std::optional<std::string> UnpackCometProvisional(std::string_view packed);

}  // namespace qv::orbits
