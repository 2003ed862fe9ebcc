/*
 * Sets the program's globals for the shell tests: ResetShellGlobals returns the image, elements,
 * object info and road state to their start values, and the other two helpers fill them as a test
 * needs.
 */
#include "core/road_state.h"
#include "ephem/orbit_type.h"
#include "images/camera_images.h"
#include "reduction/objects_info.h"

namespace qv {

void ResetShellGlobals() {
  Image.reset();
  Elem = OrbitType{};
  ObjInfo = ObjectsInfoType{};
  Road = RoadState{};
}

void LoadSampleState() {
  Image = std::make_unique<ImageType>();
  Image->Valid = true;
  Image->Path = "/home/obs/CCD/M42.FIT";
  Image->TBLPath = "/home/obs/CCD/RAINBOW.TBL";
  Image->Negative = true;
  Image->Binning = 2;
  Elem.Valid = true;
  Elem.Path = "/home/obs/ELM/COMETS.ELM";
  ObjInfo.No = 5;
  Road.chartToRecall = true;  // the five stars were picked on a chart
}

void MakeUnsavedElements() {
  Elem.Valid = true;
  Elem.Path = kNewElementsPath;
}

}  // namespace qv
