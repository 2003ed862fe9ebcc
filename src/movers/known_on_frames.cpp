/*
 * Asks the orbit store, frame by frame, for every object predicted on each linked frame, and
 * merges the answers by designation into one entry per object with a slot for each frame. A
 * tracklet is then matched to the first entry whose listings lie within the naming distance of its
 * detections on at least half of its points.
 */
#include "movers/known_on_frames.h"

#include <cmath>
#include <map>

#include "catalogues/angular_distance.h"
#include "core/angle_units.h"
#include "ephem/orbits/known_objects.h"
#include "observation/known_objects_list.h"
#include "observation/observation_naming.h"
#include "observation/observation_setup.h"

namespace qv::movers {

namespace {
// Every object, however faint: a tracklet is named after the object it is, whatever the
// magnitude its orbit predicts.
constexpr double kAnyMagnitude = 99.0;
}  // namespace

std::optional<std::vector<KnownOnFrames>> KnownObjectsOnFrames(const std::vector<NightFrame>& frames,
                                                               const NightCandidates& candidates,
                                                               const InitDataType& settings,
                                                               const ReportSettingsType& report,
                                                               const std::string& storePath, std::string& error) {
  std::vector<KnownOnFrames> known;
  // Maps designation text to the entry's index in known, so that an object listed on several
  // frames gets a single entry.
  std::map<std::string, std::size_t> byName;
  const std::size_t count = candidates.nightFrame.size();
  for (std::size_t f = 0; f < count; ++f) {
    const NightFrame& frame = frames[candidates.nightFrame[f]];
    const ObservationSetup setup = SetupForFrame(settings, report, frame.param, frame.path);
    const FrameField field = FieldOfSolvedFrame(frame.solved.plate, frame.cols, frame.rows);
    orbits::FieldRequest request = ObservatoryFieldRequest(field, settings, MidExposureJd(setup), kAnyMagnitude);
    const PlateSolution& plate = frame.solved.plate;
    const int cols = frame.cols, rows = frame.rows;
    request.onFrame = [&plate, cols, rows](double ra, double dec) { return OnSolvedFrame(plate, cols, rows, ra, dec); };
    const std::optional<std::vector<orbits::KnownObject>> objects =
        orbits::TheKnownObjects().InField(storePath, request, nullptr, error);
    // One failed store read gives up on the whole night, leaving error as the store set it.
    if (!objects) return std::nullopt;
    for (const orbits::KnownObject& object : *objects) {
      const std::string name = orbits::DesignationText(object.designation);
      auto entry = byName.find(name);
      if (entry == byName.end()) {
        entry = byName.emplace(name, known.size()).first;
        // The entry keeps its first listing as its object and gets count empty slots, one per
        // linked frame, which later frames fill.
        known.push_back({object, std::vector<std::optional<orbits::KnownObject>>(count)});
      }
      known[entry->second].onFrame[f] = object;
    }
  }
  return known;
}

std::optional<std::size_t> KnownObjectOfTracklet(const Tracklet& tracklet, const NightCandidates& candidates,
                                                 const std::vector<KnownOnFrames>& known) {
  // The detection and the listing are both passed as hours and degrees, and the distance is
  // compared against the naming distance in radians.
  const double limit = orbits::kDefaultNamingDistanceArcsec * kArcsecToRad;
  for (std::size_t k = 0; k < known.size(); ++k) {
    int near = 0;
    for (const TrackletPoint& p : tracklet.points) {
      const std::optional<orbits::KnownObject>& listed = known[k].onFrame[p.frame];
      // A frame where the object is not listed adds nothing to near, but it still counts in the
      // tracklet's point total below.
      if (!listed) continue;
      double ra = 0, de = 0;
      candidates.plane.ToSky(candidates.linkFrames[p.frame].detections[p.detection].place, ra, de);
      if (AngularDistance(ra, de, listed->ra / kHoursToRad, listed->dec / kDegToRad) < limit) ++near;
    }
    // Four points need two near matches, and three points also need two, since 2 * 1 < 3. The
    // first entry that passes wins, in the order objects were first listed.
    if (2 * near >= static_cast<int>(tracklet.points.size())) return k;
  }
  return std::nullopt;
}

}  // namespace qv::movers
