// The commands of the Measure menu that measure: Measure Position, Measure Position & Mag,
// Remeasure Object and Information, on the global Image, ObjInfo and MeasureInfo.
#pragma once

#include "measurement/report_files.h"

namespace qv {

// What the measuring commands need of the shell that runs them.
class MeasurementHost {
 public:
  virtual ~MeasurementHost() = default;
  // After a measurement that was reduced, accepted or not.
  virtual void EnableRemeasureAndInformation() = 0;
  // After Measure Position (& Mag) was cancelled.
  virtual void DisableRemeasure() = 0;
  // Refreshes the status window.
  virtual void Status() = 0;
};

// The measuring routine: the steps on the graphics screen, the reduction, the warnings, the
// result table and, on Accept, the report files (through `files`). True when a measurement
// was completed and reduced, false when it was cancelled or the plate could not be solved.
bool MeasureObject(bool remeasure, bool photometry, MeasurementHost& host, ReportFileSystem& files);

// Measure Position (photometry false) and Measure Position & Mag: measureMag is set, and a
// cancelled measurement disables Remeasure.
void MeasurePositionCommand(MeasurementHost& host, bool photometry);
// Remeasure Object with the photometry of the last measuring command.
void RemeasureCommand(MeasurementHost& host);
// The Information box of the last measurement.
void DisplayInfoCommand();

}  // namespace qv
