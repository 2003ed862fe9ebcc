// The observations of one object made ready for the fit: time in TT, the observer's
// heliocentric place and the weights. The observer's place costs a series of the Earth's
// orbit, so it is computed once here and not for every trial orbit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orbit_fit/observation.h"
#include "orbit_fit/observatory_codes.h"
#include "orbit_fit/vector3.h"

namespace qv::orbit_fit {

struct PreparedObservation {
  Observation observation;
  double jdTT = 0.0;
  Vector3 observer;               // heliocentric (AU, J2000.0)
  double sigmaRA_arcsec = 0.0;    // 1-sigma uncertainty used for the weight (times cos dec)
  double sigmaDec_arcsec = 0.0;
};

// The uncertainty taken for an observation whose file gives none (arcseconds), by the
// catalogue it was reduced with, as ADES (astCat) or the NET line of an 80-column report
// names it: 0.3" for Gaia's releases, 0.5" for UCAC, Tycho-2 and PPMXL, 1.0" for the older
// catalogues (GSC 1, USNO-A and -SA) and for a catalogue not named. These are the errors of
// careful CCD measures with such stars, as observers of the centre's lists see them.
double DefaultUncertainty(const std::string& catalogue);

// Where to find the observatories: the list of codes, and the program's own site, which
// stands for its own code and for XXX (an observer without a code).
struct Stations {
  ObservatoryCodes codes;
  std::optional<Observatory> own;
  std::string ownCode;
};

struct Preparation {
  std::vector<PreparedObservation> observations;  // in the order of time
  std::string error;                              // an observatory not known, in words
};

// Prepares `observations`; `deltaT_s` is TT - UT (seconds) of the settings.
Preparation Prepare(const std::vector<Observation>& observations, const Stations& stations, double deltaT_s);

}  // namespace qv::orbit_fit
