// The orbit store: every orbit of the MPC's files in one binary file of fixed records, sorted
// by packed designation, so that it loads in one read, a designation is found by binary
// search, and a night's positions are computed over a plain array (field_objects.h).
//
// File layout (little-endian, as the machine writes it): a header of kOrbitStoreMagic, the
// version, the record size, the number of records and the size of the name block; the
// records; the name block (names joined by NUL). Angles are kept in units of 1e-5 degree,
// exactly the precision of MPCORB.DAT (CometEls.txt gives 1e-4).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ephem/orbit_type.h"
#include "ephem/orbits/orbit_lines.h"

namespace qv::orbits {

inline constexpr char kOrbitStoreMagic[8] = {'Q', 'V', 'O', 'R', 'B', 'I', 'T', 'S'};
inline constexpr std::uint32_t kOrbitStoreVersion = 1;

// One orbit as the store keeps it.
struct StoredOrbit {
  char packed[12];               // the 12 packed report columns
  std::uint32_t nameOffset;      // into the name block; kNoName when the line had none
  double perihelionJd;           // TT
  double perihelionAU;
  double eccentricity;
  std::int32_t inclination;      // 1e-5 degree
  std::int32_t node;             // 1e-5 degree
  std::int32_t perihelionArg;    // 1e-5 degree
  float absoluteMagnitude;       // NaN when unknown
  float slope;
  std::int32_t epochDay;         // epoch of osculation as JD - 0.5 (0h TT); 0 when none
  std::uint16_t flags;
  char cometType;                // 0 for a minor planet
  char reserved[5];              // zero; keeps the record at 72 bytes
};
inline constexpr std::uint32_t kNoName = 0xFFFFFFFFu;

// Units of the stored angles per degree.
inline constexpr double kStoredAnglesPerDegree = 1e5;

class OrbitStore;

// Collects orbits for a store, one at a time, so that an import of the whole MPCORB.DAT keeps
// only the compact records in memory.
class OrbitStoreBuilder {
 public:
  // Adds the orbit; false when its designation cannot be packed (it is left out).
  bool Add(const CatalogueOrbit& orbit);
  // Sorts the records by designation, keeps the first orbit of a designation listed twice and
  // returns how many were dropped so.
  std::size_t Finish();
  // Writes the finished store to `path`: into a new file beside it that then replaces it, so
  // a failed write keeps the old store. Returns the message for the user on failure.
  std::optional<std::string> Write(const std::string& path) const;
  std::size_t size() const { return records_.size(); }
  const std::vector<StoredOrbit>& records() const { return records_; }

 private:
  friend class OrbitStore;
  std::vector<StoredOrbit> records_;
  std::string names_;
};

class OrbitStore {
 public:
  // Reads the store at `path`; nothing, with `error` set, when it is missing or damaged.
  static std::optional<OrbitStore> Open(const std::string& path, std::string& error);
  // A store of the given orbits, in memory (for tests and benchmarks).
  static OrbitStore FromOrbits(const std::vector<CatalogueOrbit>& orbits);

  std::size_t size() const { return records_.size(); }
  const StoredOrbit& record(std::size_t index) const { return records_[index]; }
  const std::vector<StoredOrbit>& records() const { return records_; }

  // The orbit of record `index` with its designation and name.
  CatalogueOrbit Orbit(std::size_t index) const;
  // The index of the object with the designation; nothing when the store lacks it.
  std::optional<std::size_t> Find(const Designation& designation) const;

 private:
  std::vector<StoredOrbit> records_;
  std::string names_;
};

// The epochs of osculation (Julian Dates) of the records and how many have each, most used
// first.
std::vector<std::pair<double, std::size_t>> CountEpochs(const std::vector<StoredOrbit>& records);

// The elements of a stored orbit as the program's position code takes them (equinox J2000.0,
// vector constants set); ShortName and Name carry the designation.
OrbitType ElementsOf(const CatalogueOrbit& orbit);

}  // namespace qv::orbits
