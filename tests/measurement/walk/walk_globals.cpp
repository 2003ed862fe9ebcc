// The program's globals as at start-up, for the shell fixture.
#include "core/report_settings.h"
#include "core/switches.h"
#include "ephem/orbit_type.h"
#include "images/camera_images.h"
#include "reduction/measure_info.h"
#include "reduction/objects_info.h"

namespace qv {

void ResetShellGlobals() {
  Image.reset();
  Elem = OrbitType{};
  ObjInfo = ObjectsInfoType{};
  MeasureInfo = MeasureInfoType{};
  ReportSettings.SetDefaults();
  firstSave = true;
  reportDirectory.clear();
  measureMag = false;
  extraDigit = false;
  multiBack = false;
}

}  // namespace qv
