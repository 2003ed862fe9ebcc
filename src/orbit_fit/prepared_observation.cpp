/*
 * Readies raw observations for the fit. Each observation gets its station looked up, its time
 * moved from UTC to TT, the observer's heliocentric place computed once, and its RA and Dec
 * sigmas, which fall back to a catalogue default when the file gives none. The result is then put
 * in order of TT. A station that is not found, or one without a fixed place, ends the whole batch
 * with an error and no observations.
 */
#include "orbit_fit/prepared_observation.h"

#include <algorithm>

#include "core/text_utils.h"
#include "ephem/constants.h"
#include "orbit_fit/observation_model.h"

namespace qv::orbit_fit {

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

const Observatory* StationOf(const std::string& code, const Stations& stations) {
  // The program's own site answers to XXX and to its own code before the list is searched, so it
  // wins over a list entry with that code.
  if (stations.own && (code == "XXX" || code == stations.ownCode)) return &*stations.own;
  const auto found = stations.codes.find(code);
  return found == stations.codes.end() ? nullptr : &found->second;
}

}  // namespace

double DefaultUncertainty(const std::string& catalogue) {
  // Matched by prefix without regard to case, so Gaia2 gives 0.3 and an empty or unknown name
  // gives 1.0.
  const std::string name = UpCaseStr(catalogue);
  if (StartsWith(name, "GAIA")) return 0.3;
  if (StartsWith(name, "UCAC") || StartsWith(name, "TYCHO") || StartsWith(name, "PPMXL")) return 0.5;
  return 1.0;
}

Preparation Prepare(const std::vector<Observation>& observations, const Stations& stations, double deltaT_s) {
  Preparation preparation;
  for (const Observation& observation : observations) {
    const Observatory* observatory = StationOf(observation.station, stations);
    if (!observatory) {
      preparation.error = "unknown observatory code " + observation.station + " (" + observation.source +
                          "): it is not in the list of observatory codes" +
                          (stations.codes.empty() ? " (no ObsCodes.html beside the settings)" : "");
      // Cleared so that the caller never gets a partial list beside an error.
      preparation.observations.clear();
      return preparation;
    }
    if (!observatory->fixed) {
      preparation.error = "observatory " + observation.station + " (" + observation.source +
                          ") has no fixed place on the Earth; its place is not read";
      preparation.observations.clear();
      return preparation;
    }
    PreparedObservation prepared;
    prepared.observation = observation;
    prepared.jdTT = observation.jdUtc + deltaT_s / kSecondsPerDay;
    prepared.observer = ObserverPosition(*observatory, prepared.jdTT, deltaT_s);
    const double fallback = DefaultUncertainty(observation.catalogue);
    // A zero or negative rms counts as not given.
    prepared.sigmaRA_arcsec = observation.rmsRA_arcsec > 0.0 ? observation.rmsRA_arcsec : fallback;
    prepared.sigmaDec_arcsec = observation.rmsDec_arcsec > 0.0 ? observation.rmsDec_arcsec : fallback;
    preparation.observations.push_back(std::move(prepared));
  }
  // The sort is stable, so observations at the same time keep their file order.
  std::stable_sort(preparation.observations.begin(), preparation.observations.end(),
                   [](const PreparedObservation& a, const PreparedObservation& b) { return a.jdTT < b.jdTT; });
  return preparation;
}

}  // namespace qv::orbit_fit
