// A night's series of frames of one object measured at once: every frame loaded, its plate
// solved from all matched stars, the object's place predicted and measured there, reduced and
// turned into the lines of the report files; then the night's motion fitted to the places so
// that a frame that stands out shows. No screen: the Measure Series window and quelvara-reduce
// show and write what this returns.
#pragma once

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
#include "images/image_param.h"
#include "observation/frame_solving.h"
#include "observation/observation_naming.h"
#include "observation/observation_setup.h"
#include "observation/pointing_hints.h"
#include "observation/trailed_object.h"
#include "reports/report_files.h"
#include "night/series_motion_fit.h"

namespace qv {

// Where the object of the series is.
struct SeriesObject {
  // The object's elements (loaded, read from an element file or a known object's orbit from
  // the store); when they are not valid, the two places below give its motion.
  OrbitType elements;
  // The designation the reports carry: of the known object whose orbit `elements` is.
  std::optional<orbits::Designation> designation;
  // The observer's own name for an object without designation (at most 7 characters).
  std::string temporaryDesignation;
  // Without elements: the object's pixel place on the first frame and on the last frame
  // (x = 1..cols from the left, y = 1..rows from the top); it moves on a great circle at a
  // steady rate between the two places on the sky.
  double firstX = 0, firstY = 0, lastX = 0, lastY = 0;

  bool HasElements() const { return elements.Valid; }
};

struct SeriesInput {
  // The frames in the order of their mid-exposure times (SortByMidExposure).
  std::vector<std::string> frames;
  SeriesObject object;
  InitDataType settings;
  ReportSettingsType report;
  bool photometry = true;
  bool extraDigit = false;  // one more decimal in right ascension and declination
  // The headers' date and stamp (the CREPORT.TXT header's date and time).
  ReportDay day;
  // Without elements: names the object after the known object at its measured place.
  NearestKnownOrbit nearest;
  // Frames measured at once (1: one after the other). The catalogue readers ask the shell
  // whether Esc was pressed (Shell().EscPressed) from the thread that reads: with more than
  // one, the installed shell must answer that from any thread (quelvara-reduce's default
  // does); the catalogue itself is read by one frame at a time.
  int threads = 1;
  // Calibrates every frame before it is measured; null: the frames are measured as read.
  std::shared_ptr<FrameCalibrator> calibration;
};

// What became of a frame.
enum class FrameOutcome {
  kMeasured,     // the object's place and the report lines are there
  kUnreadable,   // the file is missing, damaged or of another kind
  kNotSolved,    // no pointing, another field, too few stars: no plate
  kNotMeasured,  // solved, but the object was not found (off the frame, lost in the noise)
  kStopped,      // the observer stopped the series before this frame was done
};

// What the observer is warned of about a measured frame.
enum SeriesWarning : unsigned {
  kFewStars = 1u << 0,        // the plate rests on few stars
  kNearStar = 1u << 1,        // another star lies close enough to pull the centroid
  kNearEdge = 1u << 2,        // the object is close to the frame's edge
  kFaint = 1u << 3,           // barely above the noise
  kFarFromPrediction = 1u << 4,  // measured well away from where it was expected
};

struct SeriesFrame {
  std::string path;
  FrameOutcome outcome = FrameOutcome::kUnreadable;
  // The cause when the frame was not measured, for a message that names the frame.
  std::string failure;

  ImageDateTime date;  // mid-exposure (UT)
  double jdUt = 0;     // the same as a Julian Date
  int cols = 0, rows = 0;

  // Only when measured:
  double x = 0, y = 0;                    // the object's centroid or trail's centre (pixels)
  double predictedX = 0, predictedY = 0;  // where it was looked for
  double ra_hours = 0, de_deg = 0;        // J2000.0
  float mag = 0;                          // 0: no magnitude
  double plateRmsRa_arcsec = 0, plateRmsDe_arcsec = 0;
  int stars = 0;                          // in the plate fit
  double snr = 0;                         // of the object in the photometric aperture (of a
                                          // trail: of its fitted light)
  unsigned warnings = 0;                  // SeriesWarning bits
  std::vector<std::string> warningTexts;  // the same in words, and the reduction's own
  // Against the elements (right ascension times cos declination; arcseconds).
  bool hasElementResiduals = false;
  double dRaElements = 0, dDeElements = 0;
  // Against the night's motion fit (MotionFit); outliers are left out of the fit.
  bool hasFitResiduals = false;
  double dRaFit = 0, dDeFit = 0;
  bool outlier = false;
  // The name the result table and the reports give the object.
  std::string objectName;
  // The report files' share of this observation, as the measuring road writes it.
  std::vector<ReportFileText> files;
  // Nothing names the object: no elements, no known object at its place, no designation or
  // temporary designation given. Its lines would carry a placeholder the MPC refuses.
  bool needsDesignation = false;

  bool measured() const { return outcome == FrameOutcome::kMeasured; }
};

struct SeriesResult {
  std::vector<SeriesFrame> frames;  // in the order of the input
  MotionFit fit;
  bool stopped = false;
};

// The mid-exposure time (UT) of the frame `path`; nothing when it cannot be read. Reads its
// header only where the format allows.
std::optional<ImageDateTime> MidExposureOf(const std::string& path, const InitDataType& settings);

// The frames of `paths` in the order of their mid-exposure times; a frame that cannot be read
// goes to the end, in the order given. Reads every frame's header (MidExposureOf).
std::vector<std::string> SortByMidExposure(const std::vector<std::string>& paths, const InitDataType& settings);

// Measures every frame of `input`. `progress` hears the share of frames done (from the
// calling thread only); when it returns false the frames not yet begun are kStopped.
SeriesResult MeasureSeries(const SeriesInput& input, const WorkProgress& progress = {});

// Measures frame `index` of `input` anew with the object at the pixel place (x, y), as the
// observer points it out where the series missed it. The places `measured` holds (when given)
// point the way for a frame whose header gives none. Call FitSeriesMotion after taking it in.
SeriesFrame MeasureFrameAt(const SeriesInput& input, std::size_t index, double x, double y,
                           const SeriesResult* measured = nullptr);

// Measures the object on the solved frame `pixels` where it is looked for, the pixel place
// (px, py), and reduces it with every matched star: the one step that measures an object on
// one frame, for a series and for every mover of a night. `out` holds the frame's path, time,
// size and plate figures already; its outcome, place, magnitude, warnings and report lines
// are filled in (or the failure). Without elements `nearest` (when set) names the object after
// the known object at its place; `day` dates the report headers.
void MeasureObjectOnFrame(const PixelSource& pixels, const SolvedFrame& solved, ObservationSetup& setup, double px,
                          double py, const NearestKnownOrbit& nearest, const ReportDay& day, SeriesFrame& out);
// The same for an object that leaves a trail during the exposure: measured by the fit of its
// trailed image along `trail`, the motion predicted for it on the frame.
void MeasureTrailOnFrame(const PixelSource& pixels, const SolvedFrame& solved, ObservationSetup& setup, double px,
                         double py, const PredictedTrail& trail, const NearestKnownOrbit& nearest, const ReportDay& day,
                         SeriesFrame& out);

// Fits the night's motion to the measured frames of `result` and fills their fit residuals
// and outlier marks; call again after frames were dropped or measured anew. `dropped`
// (indices into result.frames) are left out of the fit, and so are the frames with a star
// near the object while enough others are left.
void FitSeriesMotion(SeriesResult& result, const std::vector<int>& dropped = {});

// The report files' texts for the measured frames `chosen` (indices into result.frames, in
// the order given): each file's header once, then each frame's lines; a file fitted to what it
// holds (ADES.PSV after a stacked measure gave it the notes column) fits them in turn. Empty
// when none of the chosen frames was measured. The Measure Series window passes them to
// WriteReportFiles in one step; quelvara-reduce writes them to its directory.
std::vector<ReportFileText> SeriesReportFiles(const SeriesResult& result, const std::vector<int>& chosen);

// Every `n`-th measured frame that is no outlier, from the first (n >= 1).
std::vector<int> EveryNthFrame(const SeriesResult& result, int n);

}  // namespace qv
