/*
 * Fills an ObservationSetup either from values passed in or from the program's global settings,
 * report settings, loaded elements and extra-digit switch. Both paths leave the designation empty.
 */
#include "observation/observation_setup.h"

#include "core/switches.h"
#include "images/image.h"

namespace qv {

ObservationSetup SetupForFrame(const InitDataType& settings, const ReportSettingsType& report, const ParamType& param,
                               const std::string& imageFile, bool photometry, bool withExtraDigit) {
  ObservationSetup setup;
  setup.settings = settings;
  setup.report = report;
  setup.param = param;
  setup.imageFile = imageFile;
  setup.photometry = photometry;
  setup.extraDigit = withExtraDigit;
  return setup;
}

ObservationSetup SetupForImage(const ImageType& image, bool photometry) {
  ObservationSetup setup = SetupForFrame(InitData, ReportSettings, image.Param, image.Path, photometry, extraDigit);
  // Invalid global elements leave the pointer null, which lets naming by a known object happen
  // later. Valid ones are pointed at, not copied.
  setup.elements = Elem.Valid ? &Elem : nullptr;
  return setup;
}

}  // namespace qv
