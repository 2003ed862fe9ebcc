/*
 * Keeps one loaded orbit store and one night's coarse places between calls, so that frames of the
 * same night reuse them. Every public method goes through Load, which reloads the store only when
 * its path or file write time changes. InField reuses the night's places while they cover the
 * frame's time and recomputes them otherwise. Nearest searches a circle as wide as the naming
 * distance, at any magnitude. Forget drops the store and the night together, so the places never
 * outlive the store whose record order they follow.
 */
#include "ephem/orbits/known_objects.h"

#include <filesystem>

namespace qv::orbits {

namespace {

// Whatever the magnitude: a measured object is named after the nearest orbit.
constexpr double kAnyMagnitude = 99.0;

}  // namespace

const OrbitStore* KnownObjects::Load(const std::string& storePath, std::string& error) {
  // A store imported anew since it was loaded is loaded again.
  std::error_code noTime;
  // With an error code this returns the minimum file time instead of throwing, and Open then
  // reports whether the path can be read.
  const auto written = std::filesystem::last_write_time(storePath, noTime);
  if (store_ && path_ == storePath && written == written_) return store_.get();
  // Forgetting also drops the night places, which index the records of the old store by position.
  Forget();
  std::optional<OrbitStore> store = OrbitStore::Open(storePath, error);
  if (!store) return nullptr;
  store_ = std::make_unique<OrbitStore>(std::move(*store));
  path_ = storePath;
  written_ = written;
  return store_.get();
}

std::optional<std::vector<KnownObject>> KnownObjects::InField(
    const std::string& storePath, const FieldRequest& request,
    const std::function<bool(double)>& progress, std::string& error) {
  const OrbitStore* store = Load(storePath, error);
  if (store == nullptr) return std::nullopt;
  // A night is reused for any frame within kNightHalfSpanDays of its instant; a new night is
  // centred on this frame's jd.
  if (!night_ || !night_->Covers(request.jd)) {
    night_ = std::make_unique<NightPlaces>(*store, request.jd, progress);
    if (!night_->Covers(request.jd)) {
      // A stopped computation leaves an empty NightPlaces; dropping it makes the next call start
      // afresh.
      night_.reset();
      error = "Stopped.";
      return std::nullopt;
    }
  }
  return KnownObjectsInField(*store, *night_, request);
}

std::optional<KnownObject> KnownObjects::Nearest(const std::string& storePath, double ra,
                                                 double dec, double jd, double maxDistance) {
  FieldRequest request;
  request.centreRa = ra;
  request.centreDec = dec;
  request.radius = maxDistance;
  request.jd = jd;
  request.magnitudeLimit = kAnyMagnitude;
  std::string error;
  // No progress is passed, so the night cannot be stopped here; only a store that cannot be read
  // gives nothing.
  const std::optional<std::vector<KnownObject>> objects = InField(storePath, request, nullptr, error);
  if (!objects) return std::nullopt;
  return NearestKnownObject(*objects, ra, dec, maxDistance);
}

std::optional<CatalogueOrbit> KnownObjects::Find(const std::string& storePath,
                                                 const Designation& designation,
                                                 std::string& error) {
  const OrbitStore* store = Load(storePath, error);
  if (store == nullptr) return std::nullopt;
  const std::optional<std::size_t> index = store->Find(designation);
  if (!index) {
    error = DesignationText(designation) + " is not in the orbit store.";
    return std::nullopt;
  }
  return store->Orbit(*index);
}

const OrbitStore* KnownObjects::Store(const std::string& storePath, std::string& error) {
  return Load(storePath, error);
}

void KnownObjects::Forget() {
  night_.reset();
  store_.reset();
  path_.clear();
}

KnownObjects& TheKnownObjects() {
  static KnownObjects known;
  return known;
}

}  // namespace qv::orbits
