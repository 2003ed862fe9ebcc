/*
 * Produces fixed-column lines for the MPC's minor-planet and comet orbit files. The generators
 * draw elements from a seeded Mersenne Twister, round each value to the digits its column prints,
 * and fill an elements struct. MinorPlanetLine and CometLine then lay the formatted fields into a
 * blank line by 1-based column through Put. The line writers are also called on their own with
 * given elements. Within one standard library, a seed and count repeat the same lines.
 * Designations are built here and then packed by the orbits library, whose result is dereferenced.
 */
#include "orbit_samples.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "ephem/orbits/designation.h"
#include "ephem/orbits/packed_designation.h"

namespace qv::samples {

namespace {

// Writes `text` into `line` from the 1-based column `first`.
void Put(std::string& line, std::size_t first, const std::string& text) {
  // Overwrites exactly text.size() characters, so the line keeps its length. For example,
  // Put(line, 9, "15.00") fills columns 9 to 13.
  line.replace(first - 1, text.size(), text);
}

std::string Format(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// A value rounded to `decimals`, as the file will show it.
double Rounded(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // Rounded(2.345678, 2) gives 234.5678, which rounds to 235, so 2.35.
  return std::round(value * scale) / scale;
}

// There is one letter per half-month (24 of them) and 25 second letters; neither list holds I.
const char kHalfMonths[] = "ABCDEFGHJKLMNOPQRSTUVWXY";
const char kSecondLetters[] = "ABCDEFGHJKLMNOPQRSTUVWXYZ";
const char kCometTypes[] = "CPCPCA";

// A provisional designation of its own for every index: the order within a half-month,
// the half-month, then the year.
std::string ProvisionalFor(std::size_t index) {
  // Index 26 gives order 26, half-month A, second letter B and cycle 1, so "2000 AB1". Index 15500
  // starts half-month B as "2000 BA", and each year holds 372000 indices.
  const std::size_t perHalfMonth = 15500, perYear = perHalfMonth * 24;
  const std::size_t order = index % perHalfMonth;
  std::string text = std::to_string(2000 + index / perYear) + " " +
                     kHalfMonths[(index / perHalfMonth) % 24] + kSecondLetters[order % 25];
  if (order / 25 > 0) text += std::to_string(order / 25);
  return text;
}

}  // namespace

std::string MinorPlanetLine(const MinorPlanetElements& x) {
  std::string line(202, ' ');
  Put(line, 1, x.packed);
  Put(line, 9, Format("%5.2f", x.h));
  Put(line, 15, Format("%5.2f", x.g));
  Put(line, 21, x.epoch);
  Put(line, 27, Format("%9.5f", x.meanAnomaly));
  Put(line, 38, Format("%9.5f", x.peri));
  Put(line, 49, Format("%9.5f", x.node));
  Put(line, 60, Format("%9.5f", x.incl));
  Put(line, 71, Format("%9.7f", x.e));
  // Mean motion in degrees per day is 0.9856076686 / a^1.5. For example, a = 4 gives 0.12320096.
  Put(line, 81, Format("%11.8f", 0.9856076686 / (x.a * std::sqrt(x.a))));
  Put(line, 93, Format("%11.7f", x.a));
  Put(line, 106, "0");
  Put(line, 108, "MPO000000");
  Put(line, 162, "0000");
  // Cut to 28 characters, so the name ends by column 194 inside the 202-character line.
  Put(line, 167, x.name.substr(0, 28));
  return line;
}

std::string CometLine(const CometElements& x) {
  std::string line(168, ' ');
  Put(line, 1, x.packed);
  char date[32];
  // The date is year, month and fractional day, e.g. "2026 01  1.0000", in columns 15 to 29.
  std::snprintf(date, sizeof date, "%04d %02d %7.4f", x.year, x.month, x.day);
  Put(line, 15, date);
  Put(line, 31, Format("%9.6f", x.q));
  Put(line, 42, Format("%8.6f", x.e));
  Put(line, 52, Format("%8.4f", x.peri));
  Put(line, 62, Format("%8.4f", x.node));
  Put(line, 72, Format("%8.4f", x.incl));
  std::snprintf(date, sizeof date, "%04d%02d%02d", x.epochYear, x.epochMonth, x.epochDay);
  Put(line, 82, date);
  Put(line, 92, Format("%4.1f", x.h));
  Put(line, 97, Format("%4.1f", x.k));
  // Cut to 56 characters (columns 103 to 158), so the reference at column 160 fills the line to
  // exactly 168.
  Put(line, 103, x.name.substr(0, 56));
  Put(line, 160, "MPC000000");
  return line;
}

std::vector<std::string> GenerateMinorPlanetLines(std::size_t count, std::uint32_t seed,
                                                  const std::string& packedEpoch) {
  std::mt19937 random(seed);
  auto uniform = [&random](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  std::vector<std::string> lines;
  lines.reserve(count);
  // Integer division decides the split. Count 10 gives numbers 1 to 6, then indices 6 to 9 take
  // ProvisionalFor(0..3), starting with "2000 AA".
  const std::size_t numbered = count * 3 / 5;
  for (std::size_t index = 0; index < count; ++index) {
    MinorPlanetElements x;
    if (index < numbered && index + 1 <= orbits::kMaxPackedNumber) {
      const std::uint32_t number = static_cast<std::uint32_t>(index + 1);
      x.packed = *orbits::PackNumber(number);
      x.name = "(" + std::to_string(number) + ")";
    } else {
      x.name = ProvisionalFor(index - numbered);
      x.packed = *orbits::PackProvisional(x.name);
    }
    x.epoch = packedEpoch;
    // Every draw advances the shared engine, so adding or reordering a draw changes all later
    // lines for the same seed.
    const double kind = uniform(0.0, 1.0);
    if (kind < 0.85) {  // main belt
      x.a = uniform(2.1, 3.3);
      x.e = uniform(0.0, 0.3);
      x.incl = uniform(0.0, 25.0);
      x.h = uniform(10.0, 19.0);
    } else if (kind < 0.90) {  // near-Earth objects
      x.a = uniform(0.8, 2.6);
      x.e = uniform(0.05, 0.7);
      x.incl = uniform(0.0, 40.0);
      x.h = uniform(16.0, 25.0);
    } else if (kind < 0.95) {  // Jupiter Trojans
      x.a = uniform(5.05, 5.35);
      x.e = uniform(0.0, 0.15);
      x.incl = uniform(0.0, 35.0);
      x.h = uniform(9.0, 15.0);
    } else {  // transneptunian objects
      x.a = uniform(30.0, 60.0);
      x.e = uniform(0.0, 0.3);
      x.incl = uniform(0.0, 30.0);
      x.h = uniform(3.0, 8.0);
    }
    // About one object in ten, of any kind, has its inclination replaced by one of 40 to 140
    // degrees.
    if (uniform(0.0, 1.0) < 0.1) x.incl = uniform(40.0, 140.0);
    x.h = Rounded(x.h, 2);
    x.a = Rounded(x.a, 7);
    x.e = Rounded(x.e, 7);
    x.incl = Rounded(x.incl, 5);
    // Upper bounds just below 360 keep rounding from printing 360.00000.
    x.meanAnomaly = Rounded(uniform(0.0, 359.99999), 5);
    x.peri = Rounded(uniform(0.0, 359.99999), 5);
    x.node = Rounded(uniform(0.0, 359.99999), 5);
    lines.push_back(MinorPlanetLine(x));
  }
  return lines;
}

std::vector<std::string> GenerateCometLines(std::size_t count, std::uint32_t seed, int aroundYear) {
  std::mt19937 random(seed);
  auto uniform = [&random](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  std::vector<std::string> lines;
  lines.reserve(count);
  for (std::size_t index = 0; index < count; ++index) {
    CometElements x;
    orbits::Designation designation;
    designation.cometType = kCometTypes[index % 6];
    // Comet numbers run 1 to 99 within a half-month. Index 100 gives "2000 B2" with type
    // kCometTypes[100 % 6], a C.
    designation.provisional = std::to_string(2000 + index / (24 * 99)) + " " +
                              kHalfMonths[(index / 99) % 24] + std::to_string(index % 99 + 1);
    x.packed = *orbits::PackedColumns(designation);
    x.name = orbits::AdesProvId(designation);
    // floor of a draw in [-2, 2) is -2 to 1, so the year runs from aroundYear - 2 to aroundYear +
    // 1.
    x.year = aroundYear + static_cast<int>(std::floor(uniform(-2.0, 2.0)));
    // Truncation gives months 1 to 12; days stay below 29, so every month has them.
    x.month = static_cast<int>(uniform(1.0, 12.999));
    x.day = Rounded(uniform(1.0, 28.9999), 4);
    const double kind = uniform(0.0, 1.0);
    // Half are periodic, 30% near-parabolic, and 20% hyperbolic with e from 1.0 to 1.05.
    if (kind < 0.5) {  // periodic
      x.q = uniform(0.5, 5.0);
      x.e = uniform(0.2, 0.9);
    } else if (kind < 0.8) {  // long period, near-parabolic
      x.q = uniform(0.5, 8.0);
      x.e = uniform(0.97, 0.99999);
    } else {  // hyperbolic
      x.q = uniform(0.5, 8.0);
      x.e = uniform(1.0, 1.05);
    }
    x.q = Rounded(x.q, 6);
    x.e = Rounded(x.e, 6);
    x.incl = Rounded(uniform(0.0, 179.9999), 4);
    x.peri = Rounded(uniform(0.0, 359.9999), 4);
    x.node = Rounded(uniform(0.0, 359.9999), 4);
    x.h = Rounded(uniform(4.0, 16.0), 1);
    x.k = Rounded(uniform(2.0, 6.0), 1);
    lines.push_back(CometLine(x));
  }
  return lines;
}

}  // namespace qv::samples
