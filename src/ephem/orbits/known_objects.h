// The orbit store as the program keeps it between commands: loaded once from its path, with
// the coarse places of the night of the last frame, so that the following frames of a night
// are listed quickly and a measurement is named without loading anything.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ephem/orbits/field_objects.h"

namespace qv::orbits {

// How far a measured place may lie from a known object's predicted place for the measurement
// to take its designation (arcseconds).
inline constexpr double kDefaultNamingDistanceArcsec = 30.0;

class KnownObjects {
 public:
  // The objects of the store at `storePath` on the frame of `request`. `progress` (0..1,
  // false stops) is called while a night's places are computed. Nothing, with `error` set,
  // when the store cannot be read or the work was stopped.
  std::optional<std::vector<KnownObject>> InField(const std::string& storePath,
                                                  const FieldRequest& request,
                                                  const std::function<bool(double)>& progress,
                                                  std::string& error);

  // The known object nearest the place (J2000.0 radians) seen at jd (TT) within
  // `maxDistance` (radians), brighter than 99 (any magnitude); nothing when there is none or
  // the store cannot be read.
  std::optional<KnownObject> Nearest(const std::string& storePath, double ra, double dec,
                                     double jd, double maxDistance);

  // The stored orbit of a designation, as elements of the program; nothing, with `error`
  // set, when the store cannot be read or lacks the object.
  std::optional<CatalogueOrbit> Find(const std::string& storePath, const Designation& designation,
                                     std::string& error);

  // The store at `storePath`, loaded once and again after a new import; nothing, with `error`
  // set, when it cannot be read. Valid until the next call of this object.
  const OrbitStore* Store(const std::string& storePath, std::string& error);

  // Forgets the loaded store (after an import, or in tests).
  void Forget();

 private:
  const OrbitStore* Load(const std::string& storePath, std::string& error);
  std::string path_;
  std::filesystem::file_time_type written_{};
  std::unique_ptr<OrbitStore> store_;
  std::unique_ptr<NightPlaces> night_;
};

// The program's one instance.
KnownObjects& TheKnownObjects();

}  // namespace qv::orbits
