// Generated lines of the MPC's orbit files: minor planets of the main belt, near-Earth
// objects, Jupiter Trojans and transneptunian objects in the MPCORB.DAT format, and comets
// (elliptic, near-parabolic, hyperbolic) in the CometEls.txt format. Every value is written at
// the precision of the real files, so a line holds exactly the elements it stands for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv::samples {

// The elements one MPCORB.DAT line is written from (degrees, AU).
struct MinorPlanetElements {
  std::string packed;      // columns 1-7
  double h = 15.0, g = 0.15;
  std::string epoch;       // packed, e.g. "K25BL"
  double meanAnomaly = 0.0, peri = 0.0, node = 0.0, incl = 0.0, e = 0.0, a = 1.0;
  std::string name;        // columns 167-194
};

// The elements one CometEls.txt line is written from.
struct CometElements {
  std::string packed;      // columns 1-12
  int year = 2026, month = 1;
  double day = 1.0;        // perihelion time, TT
  double q = 1.0, e = 0.5, peri = 0.0, node = 0.0, incl = 0.0;
  int epochYear = 2026, epochMonth = 5, epochDay = 14;
  double h = 10.0, k = 4.0;
  std::string name;
};

std::string MinorPlanetLine(const MinorPlanetElements& elements);
std::string CometLine(const CometElements& elements);

// `count` minor planets with the epoch `packedEpoch`: numbered 1.. for the first three
// fifths, provisional designations after that; about 85% main belt, 5% near-Earth objects,
// 5% Trojans, 5% transneptunian objects; one in ten on a steep orbit so that the poles get
// objects too.
std::vector<std::string> GenerateMinorPlanetLines(std::size_t count, std::uint32_t seed,
                                                  const std::string& packedEpoch = "K25BL");

// `count` comets with perihelion times around the year `aroundYear`.
std::vector<std::string> GenerateCometLines(std::size_t count, std::uint32_t seed,
                                            int aroundYear = 2025);

}  // namespace qv::samples
