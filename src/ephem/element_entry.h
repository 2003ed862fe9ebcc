// The arithmetic of the entry form of orbital elements: the texts its fields start with,
// the input it refuses, the elements its fields give, and the semimajor axis of a mean
// daily motion (the form's "n -> a" button).
#pragma once

#include <optional>
#include <string>

#include "ephem/orbit_type.h"

namespace qv {

// The texts of the form's fields. A minor planet uses the mean anomaly and semimajor axis,
// a comet the perihelion date and distance.
struct ElementEntryFields {
  std::string name, shortName;
  std::string epochYear, epochMonth, epochDay;  // day with its fraction (TT)
  std::string meanAnomaly;                      // degrees, at the epoch
  std::string semimajorAxis;                    // AU
  std::string perihelionYear, perihelionMonth, perihelionDay;
  std::string perihelionDistance;               // AU
  std::string eccentricity;
  std::string argumentOfPerihelion, node, inclination;  // degrees
  std::string equinox;                          // year
  std::string magnitude, slope;                 // m0 and G (minor planet) or k (comet)
  std::string source;
};

// A calendar date of the form: today's for elements not yet given.
struct EntryDate {
  int year = 2000, month = 1, day = 1;
};

// The fields for `elements` when they are valid, otherwise blanks, `today` for the dates
// and the usual equinox and slope. Elements without an epoch show the perihelion time as
// their epoch (mean anomaly 0).
ElementEntryFields EntryFieldsFor(bool comet, const OrbitType& elements, EntryDate today);

// A message naming the field when the fields give no orbit a position can be computed from:
// a semimajor axis or perihelion distance of 0 or below, or for a minor planet an
// eccentricity of 1 or more; or an absolute magnitude with a G (k) that the element file
// cannot hold. Nothing when the fields are fine.
std::optional<std::string> EntryProblem(bool comet, const ElementEntryFields& fields);

// The elements of fields that passed the form's checks: valid, without a path, referred to
// the equinox 2000.0 and with their vector constants.
void ElementsFromEntry(bool comet, const ElementEntryFields& fields, OrbitType& elements);

// The mean anomaly at the epoch (degrees, 0..360) of elliptic elements.
double MeanAnomalyAtEpoch(const OrbitType& elements);

// The semimajor axis (AU) of an orbit with the mean daily motion `text` (degrees per day),
// from Kepler's third law; nothing when the text is no number above 0.
std::optional<double> SemimajorAxisOfDailyMotion(const std::string& text);

}  // namespace qv
