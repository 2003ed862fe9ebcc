// The commands of the Measure menu that measure: Measure Position, Measure Position & Mag,
// Remeasure Object and Information, on the global Image, ObjInfo and MeasureInfo.
#pragma once

#include <functional>
#include <vector>

#include "images/image.h"
#include "observation/observation_reduction.h"
#include "observation/observation_setup.h"
#include "reports/report_files.h"
#include "reduction/objects_info.h"

namespace qv {

// The settings, elements and image parameters a measurement of `image` is reduced with.
ObservationSetup SetupForImage(const ImageType& image, bool photometry);
// On Accept: the observation's lines into the report files, with the questions and boxes
// of the desktop (catalogue code, same observation again, files that cannot be written).
void WriteObservation(const ObjectsInfoType& table, const ReducedObservation& reduced, ObservationSetup setup);
// The same for files made by `filesFor` from the setup as the questions leave it (named) and
// the day of the headers.
void WriteObservation(
    ObservationSetup setup,
    const std::function<std::vector<ReportFileText>(const ObservationSetup& named, const ReportDay& day)>& filesFor);

// Measure Position (photometry false) and Measure Position & Mag: measureMag is set; a
// reduced measurement (accepted or not) is noted in Road for Remeasure and Information, a
// cancelled one takes Remeasure away.
void MeasurePositionCommand(bool photometry);
// Remeasure Object with the photometry of the last measuring command.
void RemeasureCommand();
// The Information box of the last measurement.
void DisplayInfoCommand();

}  // namespace qv
