// The known objects of the orbit store on a night's used frames: for each, its predicted
// place and magnitude on every frame it is on; and the known object a tracklet is, when the
// store lists one along it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/report_settings.h"
#include "core/settings.h"
#include "ephem/orbits/field_objects.h"
#include "movers/night_candidates.h"
#include "movers/night_frames.h"
#include "movers/tracklet_linking.h"

namespace qv::movers {

struct KnownOnFrames {
  orbits::KnownObject object;  // as listed on the first frame it is on
  // Per linked frame (NightCandidates::nightFrame), its listing there when it is on the frame.
  std::vector<std::optional<orbits::KnownObject>> onFrame;
};

// Every object of the store at `storePath` on the used frames of `candidates`, of any
// magnitude; nothing, with `error` set, when the store cannot be read.
std::optional<std::vector<KnownOnFrames>> KnownObjectsOnFrames(const std::vector<NightFrame>& frames,
                                                               const NightCandidates& candidates,
                                                               const InitDataType& settings,
                                                               const ReportSettingsType& report,
                                                               const std::string& storePath, std::string& error);

// The known object (index into `known`) that the tracklet is: listed within the naming
// distance of its detections on at least half of its frames; nothing when none is.
std::optional<std::size_t> KnownObjectOfTracklet(const Tracklet& tracklet, const NightCandidates& candidates,
                                                 const std::vector<KnownOnFrames>& known);

}  // namespace qv::movers
