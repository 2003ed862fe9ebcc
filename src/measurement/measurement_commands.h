// The commands of the Measure menu that measure: Measure Position, Measure Position & Mag,
// Remeasure Object and Information, on the global Image, ObjInfo and MeasureInfo.
#pragma once

namespace qv {

// Measure Position (photometry false) and Measure Position & Mag: measureMag is set; a
// reduced measurement (accepted or not) is noted in Road for Remeasure and Information, a
// cancelled one takes Remeasure away.
void MeasurePositionCommand(bool photometry);
// Remeasure Object with the photometry of the last measuring command.
void RemeasureCommand();
// The Information box of the last measurement.
void DisplayInfoCommand();

}  // namespace qv
