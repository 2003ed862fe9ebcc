// Types, limits and tables that several subsystems share: the vectors of the measurement
// table, the month names and the ephemeris modes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qv {

// Highest index of the measurement table: the object and up to 13 reference stars.
inline constexpr int maxObj = 13;

using Vector = std::array<double, maxObj + 1>;
using SingleVector = std::array<float, maxObj + 1>;
using IntVector = std::array<std::int32_t, maxObj + 1>;
using StringVector = std::array<std::string, maxObj + 1>;  // at most 16 characters each
using BoolVector = std::array<bool, maxObj + 1>;
inline constexpr std::size_t kStringVectorLength = 16;

// Colours of the 16-colour graphics modes and grey levels of the palette.
inline constexpr int GraphColors = 16;
inline constexpr int GraphShades = 64;

// What an ephemeris table is computed for.
enum EphemerisMode : int { morning = 1, selTime = 2, evening = 3, scan = 4, scanOpp = 5 };

// Month abbreviations of four characters, index 1..12 (index 0 unused).
inline constexpr std::array<const char*, 13> Month = {
    "",     "Jan.", "Feb.", "Mar.", "Apr.", "May ", "June",
    "July", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};

}  // namespace qv
