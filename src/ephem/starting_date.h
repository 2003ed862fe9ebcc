// What the dialog of the ephemeris and scan commands asks for (start date and time, step,
// number of lines, variation columns, the scans' limits) and how its answer becomes the
// start instant and the step, with the settings and the remembered dialog state updated.
#pragma once

#include "core/last_state.h"
#include "core/settings.h"
#include "core/shared_types.h"

namespace qv {

// The values of the dialog's fields, as whole numbers where the fields take them.
struct StartingDateFields {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0;                       // selTime and scan only
  int stepDays = 0, stepHours = 0, stepMinutes = 0;  // hours and minutes in selTime only
  int lines = 1;                                  // ephemeris modes
  bool variation = false;                         // ephemeris modes
  float magnitudeLimit = 0.0f;                    // scan modes
  float altitudeLimit = 0.0f;                     // scan modes (degrees)
};

// Where a scan takes its objects from.
enum class ScanObjectSource {
  kElementFiles,  // the element files of the element directory
  kOrbitStore,    // the objects of the orbit store
  kBoth,
};

// What the dialog answers.
struct StartingDate {
  double jd = 0.0;    // the start (Julian Date, UT)
  double step = 0.0;  // days; 0 in the scan modes
  int lines = 0;      // ephemeris modes
  float magnitudeLimit = 0.0f;
  float altitudeLimit = 0.0f;  // degrees
  ScanObjectSource source = ScanObjectSource::kElementFiles;  // scan modes
};

// Whether the mode asks for a time of day (selTime, scan).
bool AsksForTime(EphemerisMode mode);
// Whether the mode is one of the two scans.
bool IsScanMode(EphemerisMode mode);

// The fields as the dialog first shows them: the remembered state and the scan limits.
StartingDateFields InitialStartingDate(const LastStateType& last, const InitDataType& settings);

// The answer for the fields closed with OK. Fields a mode does not show count as 0 (the
// time in the twilight modes, the step's hours and minutes outside selTime). The remembered
// state takes what the mode showed; the scans write their limits into the settings.
StartingDate ApplyStartingDate(EphemerisMode mode, const StartingDateFields& fields,
                               LastStateType& last, InitDataType& settings);

}  // namespace qv
