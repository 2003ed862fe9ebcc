// Known objects in a frame: every object of the orbit store inside the field at the frame's
// mid-exposure time, brighter than a limit, with its predicted place, magnitude, motion and
// distance from the frame's centre.
//
// The search has two passes. A night's pass computes, once, a coarse geocentric place and
// motion of every object (two-body, no light time) for a reference instant of the night; the
// frames of that night then pick their candidates from these by a straight-line step, and
// only the candidates get the program's full position (light time, observer's place).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ephem/orbits/orbit_store.h"

namespace qv::orbits {

// Frames whose time lies this far from the night's reference instant use its places (days).
inline constexpr double kNightHalfSpanDays = 0.75;
// The list warns when the frame's date is further than this from the epoch of the elements.
inline constexpr double kEpochWarningDays = 365.25;
// The magnitude limit when the frame's own limit is unknown, and how much fainter than a known
// frame limit the list goes.
inline constexpr double kDefaultListMagnitudeLimit = 20.0;
inline constexpr double kListLimitBeyondFrame = 2.0;

// The default magnitude limit of the list for a frame whose limiting magnitude may be known.
double DefaultListMagnitudeLimit(std::optional<double> frameLimit);

// The coarse places of every object of a store for one night.
class NightPlaces {
 public:
  // Computes the places for the instant jd (TT). `progress` as for KnownObjectsInField; a
  // stopped computation leaves the object empty (Covers is then false for every instant).
  NightPlaces(const OrbitStore& store, double jd,
              const std::function<bool(double)>& progress = nullptr);
  // Whether the places serve a frame taken at jd (TT).
  bool Covers(double jd) const;
  double jd() const { return jd_; }

  struct Place {
    float x, y, z;        // geocentric, equator and equinox J2000.0 (AU)
    float vx, vy, vz;     // its change (AU per day)
    float brightestBound;  // the object is no brighter than this (magnitude); +inf without a
                          // place, -inf for an object so near that it is always a candidate,
                          // NaN for an orbit without H (no magnitude cuts it)
  };
  // One place per record of the store, in its order.
  const std::vector<Place>& places() const { return places_; }

 private:
  double jd_ = 0.0;
  bool complete_ = false;  // every place computed (not stopped)
  std::vector<Place> places_;
};

// The frame and the observer for the list.
struct FieldRequest {
  double centreRa = 0.0;       // frame centre, J2000.0 (radians)
  double centreDec = 0.0;
  double radius = 0.0;         // the frame's half diagonal (radians)
  // Whether a place (J2000.0 radians) lies on the frame itself; empty for the whole circle.
  std::function<bool(double ra, double dec)> onFrame;
  double jd = 0.0;             // mid-exposure, Julian Date (TT)
  bool topocentric = false;    // from the observer's place (else from the Earth's centre)
  double longitude = 0.0;      // radians, west positive
  double latitude = 0.0;       // radians
  double height = 0.0;         // metres
  double deltaT = 0.0;         // TT - UT (seconds), for the Earth's turn at jd
  double magnitudeLimit = kDefaultListMagnitudeLimit;
};

struct KnownObject {
  std::size_t index = 0;       // in the store
  Designation designation;
  std::string name;            // the readable name the MPC gives, or ""
  double ra = 0.0, dec = 0.0;  // predicted place, J2000.0 (radians), light time included
  double magnitude = 0.0;         // predicted; NaN for an orbit without H
  double motionArcsecPerMinute = 0.0;
  double positionAngleDeg = 0.0;  // direction of the motion, from north through east
  double centreDistanceArcmin = 0.0;
  double r = 0.0, delta = 0.0;    // distances from the Sun and the observer (AU)
  double daysFromEpoch = 0.0;     // frame date minus the epoch of the elements (days); 0 if none
};

// The objects of the store on the frame, brightest first. `night` must cover request.jd.
std::vector<KnownObject> KnownObjectsInField(const OrbitStore& store, const NightPlaces& night,
                                             const FieldRequest& request);

// The nearest object of `objects` within `maxDistance` (radians) of the place (J2000.0
// radians), or nothing: the object a measurement is named after.
std::optional<KnownObject> NearestKnownObject(const std::vector<KnownObject>& objects, double ra,
                                              double dec, double maxDistance);

}  // namespace qv::orbits
