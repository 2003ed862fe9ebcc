// The commands of the Measure menu that measure: Measure Position, Measure Position & Mag,
// Remeasure Object and Information, on the global Image, ObjInfo and MeasureInfo.
#pragma once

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

// Measure Position (photometry false) and Measure Position & Mag: measureMag is set, and a
// cancelled measurement disables Remeasure.
void MeasurePositionCommand(MeasurementHost& host, bool photometry);
// Remeasure Object with the photometry of the last measuring command.
void RemeasureCommand(MeasurementHost& host);
// The Information box of the last measurement.
void DisplayInfoCommand();

}  // namespace qv
