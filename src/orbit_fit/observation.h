// One astrometric observation of a minor planet or comet as the orbit fit uses it: read from
// an 80-column report line or an ADES PSV row.
#pragma once

#include <limits>
#include <string>

namespace qv::orbit_fit {

struct Observation {
  // How the object is named (ADES's three names): its number ("433", "1P"), its provisional
  // designation ("2026 VQ600", "C/2025 A1"), the observer's own name ("QVS401"). At least one.
  std::string permId, provId, trkSub;
  double jdUtc = 0.0;       // time of the observation, Julian Date (UTC)
  double ra = 0.0;          // right ascension, J2000.0 (radians)
  double dec = 0.0;         // declination, J2000.0 (radians)
  std::string station;      // observatory code ("695", "XXX")
  // 1-sigma uncertainty of the place (arcseconds; right ascension times cos declination and
  // declination); 0 when the file gives none and the catalogue's default is taken.
  double rmsRA_arcsec = 0.0, rmsDec_arcsec = 0.0;
  double mag = std::numeric_limits<double>::quiet_NaN();  // magnitude; NaN when not measured
  std::string catalogue;    // the reference catalogue as the file names it ("Gaia3", "Gaia-DR3")
  std::string source;       // file and line it came from, for the messages ("a.psv:12")

  // The name the object goes by: the number, else the provisional designation, else the
  // observer's own name.
  const std::string& Name() const {
    return !permId.empty() ? permId : !provId.empty() ? provId : trkSub;
  }
};

}  // namespace qv::orbit_fit
