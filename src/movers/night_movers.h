// Every moving object of a night's frames: the known objects of the orbit store that the
// frames show, measured where their orbits put them and named by their designations, and the
// unknown ones found on the frames themselves, linked into tracklets and given temporary
// designations; each measured on every frame with the road's reduction. The objects of the
// store too faint on every frame are listed as not seen, with the S/N they were expected at.
// No screen: quelvara-reduce and the review window show and write what this returns.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calibration/frame_calibrator.h"
#include "core/report_settings.h"
#include "core/settings.h"
#include "core/work_progress.h"
#include "ephem/orbit_type.h"
#include "ephem/orbits/designation.h"
#include "movers/night_candidates.h"
#include "movers/night_frames.h"
#include "movers/tracklet_linking.h"
#include "night/series_measurement.h"
#include "observation/observation_setup.h"
#include "reports/report_files.h"

namespace qv::movers {

struct NightMoversInput {
  std::vector<std::string> frames;  // in the order of their mid-exposure times
  InitDataType settings;
  ReportSettingsType report;
  std::string storePath;         // the orbit store; "" for none (no known objects)
  bool unknown = true;           // search for unknown movers (false: the known ones alone)
  double knownMagnitudeLimit = 20.0;  // objects of the store predicted fainter are passed over
  LinkSettings link;
  bool photometry = true;
  ReportDay day;                 // the report headers' date and stamp
  int threads = 1;
  // The calibration every frame is read with; none for frames calibrated already.
  std::shared_ptr<FrameCalibrator> calibration;
  // The next temporary designation for an unknown mover; "" when none is left.
  std::function<std::string()> nextTemporaryDesignation;
};

enum class MoverKind { kKnown, kUnknown };

struct NightMover {
  MoverKind kind = MoverKind::kUnknown;
  std::string name;  // as shown: the designation, or the temporary designation
  std::optional<orbits::Designation> designation;
  std::string temporaryDesignation;
  OrbitType elements;  // of a known object (valid), for its residuals
  // Found as a tracklet (an unknown object, or a known one found among them).
  bool fromTracklet = false;
  int trackletFrames = 0;
  double expectedFalse = 0;       // chance tracklets of as many frames
  double rate_arcsecPerMin = 0;   // from the measured places (or the tracklet)
  double positionAngle_deg = 0;
  double magnitude = 0;           // mean of the measured frames; 0 without photometry
  // Every used frame where the object was looked for, with the night's motion fit.
  SeriesResult series;
  std::vector<int> reported;      // frames of `series` that go into the reports
};

// A known object of the store on the frames that no frame shows well enough.
struct NotSeenMover {
  std::string name;
  double predictedMag = 0;
  double predictedSnr = 0;  // the best of the frames it is on
  int framesOn = 0;         // frames it is predicted on
};

struct NightMoversResult {
  std::vector<NightFrame> frames;  // every frame given: used, or why not (no pixels kept)
  NightCandidates candidates;      // the linking's input and what was left out as static
  LinkResult link;                 // its figures (expected chance tracklets) and tracklets
  std::vector<NightMover> movers;  // known ones first (brightest first), then unknown ones
  std::vector<NotSeenMover> notSeen;
  std::string storeError;          // why the known objects could not be listed ("" when they were)
  std::string designationError;    // why an unknown mover got no temporary designation
  bool stopped = false;
};

NightMoversResult FindNightMovers(const NightMoversInput& input, const WorkProgress& progress = {});

// The report files' texts for the movers `chosen` (indices into result.movers): each file's
// header once, then a block of lines for each mover in turn (its reported frames).
std::vector<ReportFileText> MoverReportFiles(const NightMoversResult& result, const std::vector<int>& chosen);

}  // namespace qv::movers
