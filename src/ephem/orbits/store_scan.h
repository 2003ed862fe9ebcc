// The objects of the orbit store for the element scan and the opposition scan (scan_tables.h):
// each named by its readable designation, with the elements the store holds. An object the
// scan's limits cannot take is cut before its full place is computed, from its quick two-body
// place (coarse_orbit.h) or from the bounds its orbit sets on the oppositions the search can
// find (how near the Sun it comes over the span searched, how near the Earth's orbit, how far
// from the ecliptic it can be seen), so that a scan
// over the 1.5 million orbits of today's MPCORB.DAT computes the program's place of only a
// few thousand.
//
// Notes: the cuts only drop objects the scan would not list, with one exception: an object
// that no opposition can bring to the limits is left out even when its search would have found
// no opposition (the element files list such an object with the reason).
#pragma once

#include <cstddef>
#include <string>

#include "ephem/orbits/orbit_store.h"
#include "ephem/scan_tables.h"

namespace qv::orbits {

class StoreScanObjects final : public ScanObjects {
 public:
  // The objects of `store`, which must outlive this.
  explicit StoreScanObjects(const OrbitStore& store);

  std::size_t size() const override { return store_.size(); }
  bool ForElementScan(std::size_t index, const ElementScanSky& sky, const ScanRequest& request,
                      const InitDataType& settings, OrbitType& elements, std::string& name) const override;
  bool ForOppositionScan(std::size_t index, const ScanRequest& request, const InitDataType& settings,
                         OrbitType& elements, std::string& name) const override;

 private:
  // The elements and name of object `index`; false when they give no place.
  bool Take(std::size_t index, OrbitType& elements, std::string& name) const;

  const OrbitStore& store_;
  double obliquity_;                    // of J2000.0 (radians)
  double sinEps_ = 0.0, cosEps_ = 1.0;
};

}  // namespace qv::orbits
