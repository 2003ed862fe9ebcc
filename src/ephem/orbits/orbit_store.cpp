/*
 * Turns catalogue orbits into compact fixed records and back, saves them as one binary file and
 * reads that file again. OrbitStoreBuilder::Add packs each orbit into a record and appends its
 * name to a shared block; Finish sorts the records by their packed designation and drops repeats,
 * which the binary search in Find depends on; Write then saves the header, records and name block.
 * Open checks every size and name offset the file claims before trusting it. Orbit rebuilds a
 * CatalogueOrbit from a record, and ElementsOf turns that into the position code's OrbitType.
 */
#include "ephem/orbits/orbit_store.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>

#include "ephem/constants.h"

namespace qv::orbits {

namespace {

// Write and Open copy records as raw bytes, so changing this struct changes the file format; Open
// also refuses a header whose recordSize differs.
static_assert(sizeof(StoredOrbit) == 72, "the store's record layout is part of its format");

// Written and read as its raw bytes: 8 + 4 + 4 + 8 + 8 = 32 bytes, so its field order is part of
// the file format.
struct StoreHeader {
  char magic[8];
  std::uint32_t version;
  std::uint32_t recordSize;
  std::uint64_t records;
  std::uint64_t nameBytes;
};

// An angle in degrees as the store keeps it, and back.
std::int32_t StoredAngle(double degrees) {
  // fmod keeps the sign of its argument, so a negative angle is lifted into 0..360: -90 becomes
  // 270, stored as 27,000,000.
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  return static_cast<std::int32_t>(std::lround(wrapped * kStoredAnglesPerDegree));
}
double Degrees(std::int32_t stored) { return stored / kStoredAnglesPerDegree; }

// Orders by the unsigned byte values of all 12 packed columns; Finish sorts with it and Find
// searches with it, so the two must agree.
bool PackedLess(const StoredOrbit& a, const StoredOrbit& b) {
  return std::memcmp(a.packed, b.packed, sizeof a.packed) < 0;
}

// The part of an MPCORB name beyond what the designation already says: "(1) Ceres" keeps
// "Ceres", "2014 AA" nothing; comet names are kept whole ("1P/Halley").
std::string NameToKeep(const CatalogueOrbit& orbit) {
  // Comet names are kept whole, because the name carries more than the designation.
  if (orbit.designation.IsComet()) return orbit.name;
  std::string name = orbit.name;
  std::string number(1, '(');
  number += std::to_string(orbit.designation.number);
  number += ')';
  // rfind(x, 0) == 0 is a prefix test: number 1 builds "(1)", so "(1) Ceres" becomes " Ceres".
  if (orbit.designation.number != 0 && name.rfind(number, 0) == 0) {
    name.erase(0, number.size());
  } else if (!orbit.designation.provisional.empty() &&
             name.rfind(orbit.designation.provisional, 0) == 0) {
    name.erase(0, orbit.designation.provisional.size());
  }
  // Leading blanks are trimmed; a name made only of the designation ends up empty and is stored as
  // no name.
  const std::size_t first = name.find_first_not_of(' ');
  return first == std::string::npos ? "" : name.substr(first);
}

}  // namespace

bool OrbitStoreBuilder::Add(const CatalogueOrbit& orbit) {
  const std::optional<std::string> packed = PackedColumns(orbit.designation);
  if (!packed) return false;
  StoredOrbit record{};
  std::memcpy(record.packed, packed->data(), sizeof record.packed);
  const std::string name = NameToKeep(orbit);
  // Names are kept NUL-terminated in one block, and the offset is the byte index of the name's
  // first character. A record dropped later by Finish still leaves its name in the block.
  record.nameOffset = kNoName;
  if (!name.empty()) {
    record.nameOffset = static_cast<std::uint32_t>(names_.size());
    names_ += name;
    names_ += '\0';
  }
  record.perihelionJd = orbit.perihelionJd;
  record.perihelionAU = orbit.perihelionAU;
  record.eccentricity = orbit.eccentricity;
  record.inclination = StoredAngle(orbit.inclinationDeg);
  record.node = StoredAngle(orbit.nodeDeg);
  record.perihelionArg = StoredAngle(orbit.perihelionArgDeg);
  // An unknown H stays NaN after the cast to float.
  record.absoluteMagnitude = static_cast<float>(orbit.absoluteMagnitude);
  record.slope = static_cast<float>(orbit.slope);
  record.epochDay =
      orbit.epochJd > 0.0 ? static_cast<std::int32_t>(std::lround(orbit.epochJd - 0.5)) : 0;
  record.flags = orbit.flags;
  record.cometType = orbit.designation.cometType;
  records_.push_back(record);
  return true;
}

std::size_t OrbitStoreBuilder::Finish() {
  // A stable sort keeps a repeated designation's first orbit in front, where unique keeps it.
  std::stable_sort(records_.begin(), records_.end(), PackedLess);
  const std::size_t before = records_.size();
  records_.erase(std::unique(records_.begin(), records_.end(),
                             [](const StoredOrbit& a, const StoredOrbit& b) {
                               return std::memcmp(a.packed, b.packed, sizeof a.packed) == 0;
                             }),
                 records_.end());
  // The number of records that repeated an earlier designation.
  return before - records_.size();
}

std::optional<std::string> OrbitStoreBuilder::Write(const std::string& path) const {
  StoreHeader header{};
  std::memcpy(header.magic, kOrbitStoreMagic, sizeof header.magic);
  header.version = kOrbitStoreVersion;
  header.recordSize = sizeof(StoredOrbit);
  header.records = records_.size();
  header.nameBytes = names_.size();
  // The store is written beside the target first and only renamed over it once every write has
  // succeeded.
  const std::string newPath = path + ".new";
  std::ofstream file(newPath, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(&header), sizeof header);
  file.write(reinterpret_cast<const char*>(records_.data()),
             static_cast<std::streamsize>(records_.size() * sizeof(StoredOrbit)));
  file.write(names_.data(), static_cast<std::streamsize>(names_.size()));
  file.close();
  // A failed write or close leaves the stream in a failed state, so one test covers every step; on
  // failure the partial file is removed.
  if (!file || std::rename(newPath.c_str(), path.c_str()) != 0) {
    std::remove(newPath.c_str());
    return "Can't write " + path;
  }
  return std::nullopt;
}

std::optional<OrbitStore> OrbitStore::Open(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "No orbit store " + path + " (import the MPC's orbit files with quelvara-catalog)";
    return std::nullopt;
  }
  file.seekg(0, std::ios::end);
  const std::uint64_t fileSize = static_cast<std::uint64_t>(file.tellg());
  file.seekg(0);
  StoreHeader header{};
  file.read(reinterpret_cast<char*>(&header), sizeof header);
  const bool headerOk = file && std::memcmp(header.magic, kOrbitStoreMagic, 8) == 0 &&
                        header.version == kOrbitStoreVersion &&
                        header.recordSize == sizeof(StoredOrbit);
  // The sizes the header promises must be the file's, before anything is allocated for them.
  if (!headerOk || header.records > fileSize / sizeof(StoredOrbit) ||
      sizeof header + header.records * sizeof(StoredOrbit) + header.nameBytes != fileSize) {
    error = path + " is not an orbit store of this program, or it is damaged";
    return std::nullopt;
  }
  OrbitStore store;
  store.records_.resize(header.records);
  store.names_.resize(header.nameBytes);
  file.read(reinterpret_cast<char*>(store.records_.data()),
            static_cast<std::streamsize>(header.records * sizeof(StoredOrbit)));
  file.read(store.names_.data(), static_cast<std::streamsize>(header.nameBytes));
  if (!file) {
    error = "Can't read " + path;
    return std::nullopt;
  }
  // Every name offset must point inside the block.
  for (const StoredOrbit& record : store.records_) {
    if (record.nameOffset != kNoName && record.nameOffset >= store.names_.size()) {
      error = path + " is not an orbit store of this program, or it is damaged";
      return std::nullopt;
    }
  }
  // The block must end with a NUL, so a name read from any offset stops inside it.
  if (!store.names_.empty() && store.names_.back() != '\0') {
    error = path + " is not an orbit store of this program, or it is damaged";
    return std::nullopt;
  }
  return store;
}

// Orbits whose designation cannot be packed are left out silently. Finish sorts the records, so
// Find works on the result.
OrbitStore OrbitStore::FromOrbits(const std::vector<CatalogueOrbit>& orbits) {
  OrbitStoreBuilder builder;
  for (const CatalogueOrbit& orbit : orbits) builder.Add(orbit);
  builder.Finish();
  OrbitStore store;
  store.records_ = std::move(builder.records_);
  store.names_ = std::move(builder.names_);
  return store;
}

CatalogueOrbit OrbitStore::Orbit(std::size_t index) const {
  const StoredOrbit& record = records_[index];
  CatalogueOrbit orbit;
  orbit.designation =
      ReadPackedDesignation(std::string_view(record.packed, sizeof record.packed))
          .value_or(Designation{});
  // Reads up to the NUL that Add wrote after the name.
  if (record.nameOffset != kNoName) orbit.name = names_.c_str() + record.nameOffset;
  orbit.epochJd = record.epochDay != 0 ? record.epochDay + 0.5 : 0.0;
  orbit.perihelionJd = record.perihelionJd;
  orbit.perihelionAU = record.perihelionAU;
  orbit.eccentricity = record.eccentricity;
  orbit.inclinationDeg = Degrees(record.inclination);
  orbit.nodeDeg = Degrees(record.node);
  orbit.perihelionArgDeg = Degrees(record.perihelionArg);
  orbit.absoluteMagnitude = record.absoluteMagnitude;
  orbit.slope = record.slope;
  orbit.flags = record.flags;
  return orbit;
}

std::optional<std::size_t> OrbitStore::Find(const Designation& designation) const {
  const std::optional<std::string> packed = PackedColumns(designation);
  if (!packed) return std::nullopt;
  StoredOrbit key{};
  std::memcpy(key.packed, packed->data(), sizeof key.packed);
  const auto found = std::lower_bound(records_.begin(), records_.end(), key, PackedLess);
  // found is the first record not below the key; it is a match only if all 12 packed bytes are
  // equal.
  if (found == records_.end() || std::memcmp(found->packed, key.packed, 12) != 0) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(found - records_.begin());
}

std::vector<std::pair<double, std::size_t>> CountEpochs(const std::vector<StoredOrbit>& records) {
  // The map keeps days in ascending order, and records with no epoch (day 0) are skipped.
  std::map<std::int32_t, std::size_t> counts;
  for (const StoredOrbit& record : records) {
    if (record.epochDay != 0) ++counts[record.epochDay];
  }
  std::vector<std::pair<double, std::size_t>> epochs;
  for (const auto& [day, count] : counts) epochs.emplace_back(day + 0.5, count);
  // Stable, so equal counts keep ascending day order: counts {A:3, B:5, C:3} come out as B, A, C.
  std::stable_sort(epochs.begin(), epochs.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  return epochs;
}

OrbitType ElementsOf(const CatalogueOrbit& orbit) {
  OrbitType elements;
  elements.Comet = orbit.designation.IsComet();
  elements.Tp = orbit.perihelionJd;
  elements.q = orbit.perihelionAU;
  elements.e = orbit.eccentricity;
  elements.i = orbit.inclinationDeg * kDegToRad;
  elements.w = orbit.perihelionArgDeg * kDegToRad;
  elements.o = orbit.nodeDeg * kDegToRad;
  elements.JDEpoch = orbit.epochJd;
  elements.T0 = 2000.0f;
  // An unknown H leaves the magnitude at 0; the field list makes such objects' magnitude unknown.
  elements.m0 = std::isnan(orbit.absoluteMagnitude)
                    ? 0.0f
                    : static_cast<float>(orbit.absoluteMagnitude);
  // Comets: the store's slope K is the coefficient 2.5 K of log10 r.
  elements.kmag = static_cast<float>(elements.Comet ? 2.5 * orbit.slope : orbit.slope);
  const std::string text = DesignationText(orbit.designation);
  elements.Name = text.substr(0, kElementNameLength);
  // Right-aligns the designation: with a length of 12, "1P" would get 10 blanks in front.
  elements.ShortName = std::string(kElementNameLength - elements.Name.size(), ' ') + elements.Name;
  elements.Source = ("MPC orbit " + text + " " + orbit.name).substr(0, kElementSourceLength);
  while (!elements.Source.empty() && elements.Source.back() == ' ') elements.Source.pop_back();
  elements.Valid = elements.HasComputableOrbit();
  elements.InitVectors();
  return elements;
}

}  // namespace qv::orbits
