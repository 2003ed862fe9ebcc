/*
 * Builds sets of orbital elements in memory and writes them out as element files. MinorPlanet and
 * CometElements fill an OrbitType from angles given in degrees and then call InitVectors.
 * MixedElements returns a fixed list covering many kinds of orbit, and GeneratedElements returns a
 * pseudo-random list drawn from a seeded generator. WriteElementFiles writes each set as one
 * element line, ended by CR LF, into a file of its own.
 */
#include "element_samples.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "ephem/constants.h"
#include "ephem/element_file.h"
#include "ephem/orbit_position.h"
#include "platform/host/files.h"

namespace qv::samples {

namespace {

constexpr double kEpoch2024 = 2460400.5;  // 2024 Mar. 31.0 TT

// A small generator whose numbers are the same with every compiler and library.
class Numbers {
 public:
  // The seed passes through one multiply-add before the first step. Unsigned arithmetic wraps
  // modulo 2^64, which the generator relies on.
  explicit Numbers(unsigned long long seed) : state_(seed * 2862933555777941757ULL + 3037000493ULL) {}
  double Uniform(double low, double high) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // Each call advances a 64-bit linear congruential state and keeps its top 53 bits; dividing by
    // 2^53 gives a fraction in [0, 1), which is then scaled to [low, high).
    return low + (high - low) * static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }

 private:
  unsigned long long state_;
};

// Spaces and slashes become underscores, so "2P/Encke" gives "2P_Encke.ELM" and "Faint One" gives
// "Faint_One.ELM". All other characters are kept as they are.
std::string FileNameOf(const std::string& name) {
  std::string file = name;
  for (char& c : file) {
    if (c == ' ' || c == '/') c = '_';
  }
  return file + ".ELM";
}

}  // namespace

// `a` is in AU and the angles are in degrees. q comes from a and e: for Ceres, 2.7675 x 0.9215 is
// about 2.550.
OrbitType MinorPlanet(const std::string& name, double a, double e, double i, double node, double peri,
                      double meanAnomaly, double epoch, float h, float g) {
  OrbitType elements;
  elements.Valid = true;
  elements.Name = name;
  elements.e = e;
  elements.q = a * (1.0 - e);
  elements.JDEpoch = epoch;
  // The mean motion is kGaussDegreesPerDay / a^1.5 degrees a day, and the mean anomaly divided by
  // it gives the days since perihelion. With a = 4 the motion is one eighth of the constant.
  elements.Tp = epoch - meanAnomaly / (kGaussDegreesPerDay / (a * std::sqrt(a)));
  elements.i = i * kDegToRad;
  elements.o = node * kDegToRad;
  elements.w = peri * kDegToRad;
  // The magnitude fields hold H and G here.
  elements.m0 = h;
  elements.kmag = g;
  // InitVectors runs only after every element is set. Changing an element later needs a second
  // call, as the 1950 orbit below shows.
  elements.InitVectors();
  return elements;
}

// Takes q and the perihelion time directly, so no epoch is set and e may be 1 or more.
OrbitType CometElements(const std::string& name, double q, double e, double i, double node, double peri,
                        double tp, float m0, float k) {
  OrbitType elements;
  elements.Valid = true;
  elements.Comet = true;
  elements.Name = name;
  elements.e = e;
  elements.q = q;
  elements.Tp = tp;
  elements.i = i * kDegToRad;
  elements.o = node * kDegToRad;
  elements.w = peri * kDegToRad;
  elements.m0 = m0;
  elements.kmag = k;
  elements.InitVectors();
  return elements;
}

// Returns 29 objects: 26 in the list, then the 1950 orbit and the two twins, in that order.
std::vector<OrbitType> MixedElements() {
  std::vector<OrbitType> objects = {
      // Main belt, roughly the first minor planets in 2024.
      MinorPlanet("Ceres", 2.7675, 0.0785, 10.59, 80.25, 73.30, 200.0, kEpoch2024, 3.3f, 0.12f),
      MinorPlanet("Pallas", 2.7700, 0.2300, 34.90, 172.90, 310.90, 170.0, kEpoch2024, 4.1f, 0.11f),
      MinorPlanet("Juno", 2.6690, 0.2570, 12.99, 169.80, 247.90, 230.0, kEpoch2024, 5.2f, 0.32f),
      MinorPlanet("Vesta", 2.3610, 0.0880, 7.14, 103.70, 151.60, 60.0, kEpoch2024, 3.2f, 0.32f),
      MinorPlanet("Hygiea", 3.1420, 0.1100, 3.83, 283.10, 312.40, 90.0, kEpoch2024, 5.6f, 0.15f),
      MinorPlanet("Astraea", 2.5740, 0.1900, 5.37, 141.50, 359.00, 320.0, kEpoch2024, 6.9f, 0.15f),
      MinorPlanet("Hebe", 2.4250, 0.2030, 14.74, 138.60, 239.80, 10.0, kEpoch2024, 5.7f, 0.24f),
      MinorPlanet("Iris", 2.3870, 0.2310, 5.52, 259.50, 145.30, 280.0, kEpoch2024, 5.6f, 0.15f),
      MinorPlanet("Flora", 2.2020, 0.1560, 5.89, 110.80, 285.50, 140.0, kEpoch2024, 6.5f, 0.28f),
      MinorPlanet("Metis", 2.3860, 0.1230, 5.58, 68.90, 6.10, 350.0, kEpoch2024, 6.3f, 0.17f),
      MinorPlanet("Eunomia", 2.6430, 0.1870, 11.75, 292.90, 98.60, 45.0, kEpoch2024, 5.4f, 0.23f),
      MinorPlanet("Psyche", 2.9240, 0.1340, 3.10, 150.00, 229.20, 120.0, kEpoch2024, 6.0f, 0.20f),
      MinorPlanet("Faint One", 3.0100, 0.1500, 9.00, 40.00, 10.00, 75.0, kEpoch2024, 16.5f, 0.15f),
      MinorPlanet("Faint Two", 2.5500, 0.2000, 4.00, 200.00, 100.00, 15.0, kEpoch2024, 17.2f, 0.15f),
      // Near-Earth objects: Amor (a above 1 AU) and Aten (inside the Earth's orbit).
      MinorPlanet("Eros", 1.4581, 0.2228, 10.83, 304.30, 178.88, 246.95, 2460000.5, 10.4f, 0.46f),
      MinorPlanet("Aten Inner", 0.9670, 0.1830, 18.93, 108.60, 148.00, 210.0, kEpoch2024, 16.8f, 0.15f),
      MinorPlanet("Apophis", 0.9224, 0.1911, 3.34, 203.96, 126.60, 142.0, kEpoch2024, 19.1f, 0.24f),
      // Jupiter Trojans and a distant object.
      MinorPlanet("Hektor", 5.2600, 0.0240, 18.20, 342.80, 185.30, 150.0, kEpoch2024, 7.5f, 0.15f),
      MinorPlanet("Patroclus", 5.2100, 0.1390, 22.05, 44.30, 307.90, 300.0, kEpoch2024, 8.2f, 0.15f),
      MinorPlanet("Chiron", 13.690, 0.3790, 6.93, 209.30, 339.30, 160.0, kEpoch2024, 5.8f, 0.15f),
      // Comets: short period, near-parabolic, parabolic, hyperbolic.
      CometElements("2P/Encke", 0.3390, 0.8470, 11.35, 334.20, 187.30, 2460239.5, 11.5f, 10.0f),
      CometElements("12P/Pons", 0.7810, 0.9546, 74.19, 255.80, 199.00, 2460421.6, 5.0f, 15.0f),
      CometElements("C/2024 A1", 0.8500, 0.9970, 62.00, 145.00, 40.00, 2460450.25, 8.0f, 10.0f),
      CometElements("C/2024 P1", 1.2000, 1.0000, 120.00, 30.00, 250.00, 2460480.5, 9.0f, 10.0f),
      CometElements("C/2024 H1", 2.1000, 1.0150, 45.00, 200.00, 10.00, 2460380.5, 7.0f, 8.0f),
      CometElements("29P/S-W", 5.7700, 0.0440, 9.36, 312.40, 48.80, 2459280.5, 11.0f, 5.0f),
  };
  // Elements for the equinox 1950.0: the scans refer them to 2000.0.
  OrbitType old = MinorPlanet("Old Orbit", 2.7800, 0.1000, 12.00, 79.55, 73.70, 190.0, kEpoch2024, 6.0f, 0.15f);
  // T0 changes after construction, so the vectors are computed again.
  old.T0 = 1950.0f;
  old.InitVectors();
  objects.push_back(old);
  // Two files with the same orbit: the same altitude in the element scan.
  objects.push_back(MinorPlanet("Twin A", 2.6000, 0.1000, 8.00, 60.00, 30.00, 100.0, kEpoch2024, 8.0f, 0.15f));
  // Differs from Twin A in its name alone.
  objects.push_back(MinorPlanet("Twin B", 2.6000, 0.1000, 8.00, 60.00, 30.00, 100.0, kEpoch2024, 8.0f, 0.15f));
  return objects;
}

// Every object draws from one generator: first kind, inclination, node and perihelion, then the
// values for its branch. A given seed and count therefore give one list.
std::vector<OrbitType> GeneratedElements(int count, unsigned long long seed) {
  Numbers numbers(seed);
  std::vector<OrbitType> objects;
  objects.reserve(static_cast<std::size_t>(count));
  char name[16];
  for (int k = 0; k < count; ++k) {
    // Names run "G0000001", "G0000002" and so on.
    std::snprintf(name, sizeof name, "G%07d", k + 1);
    const double kind = numbers.Uniform(0.0, 1.0);
    const double i = numbers.Uniform(0.0, 30.0), node = numbers.Uniform(0.0, 360.0);
    const double peri = numbers.Uniform(0.0, 360.0);
    // Of the draws of kind, 90% give main-belt orbits, 5% orbits between 0.8 and 2 AU, and 5%
    // comets.
    if (kind < 0.9) {
      objects.push_back(MinorPlanet(name, numbers.Uniform(2.1, 3.5), numbers.Uniform(0.0, 0.3), i, node, peri,
                                    numbers.Uniform(0.0, 360.0), kEpoch2024,
                                    static_cast<float>(numbers.Uniform(8.0, 18.0)), 0.15f));
    } else if (kind < 0.95) {
      objects.push_back(MinorPlanet(name, numbers.Uniform(0.8, 2.0), numbers.Uniform(0.1, 0.6), i, node, peri,
                                    numbers.Uniform(0.0, 360.0), kEpoch2024,
                                    static_cast<float>(numbers.Uniform(15.0, 22.0)), 0.15f));
    } else {
      // The inclination is scaled to 0 to 90 degrees. e reaches 1.05, so some comets are
      // hyperbolic, and perihelion lies within 2000 days of the epoch.
      objects.push_back(CometElements(name, numbers.Uniform(0.5, 5.0), numbers.Uniform(0.2, 1.05), i * 3.0, node,
                                      peri, kEpoch2024 + numbers.Uniform(-2000.0, 2000.0),
                                      static_cast<float>(numbers.Uniform(5.0, 15.0)), 10.0f));
    }
  }
  return objects;
}

void WriteElementFiles(const std::string& directory, const std::vector<OrbitType>& objects, bool numbered) {
  std::filesystem::create_directories(directory);
  char number[16];
  for (std::size_t k = 0; k < objects.size(); ++k) {
    // Numbered names follow the list order from 1: "E0000001.ELM", "E0000002.ELM" and so on.
    std::snprintf(number, sizeof number, "E%07zu.ELM", k + 1);
    const std::string file = numbered ? std::string(number) : FileNameOf(objects[k].Name);
    // Each file holds one element line ended by CR LF.
    WriteFileReplacing(directory + "/" + file, ElementLine(objects[k]) + "\r\n");
  }
}

}  // namespace qv::samples
