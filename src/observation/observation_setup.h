// Everything a measurement is reduced and reported with besides its table: the settings, the
// image's parameters and the object's elements. The measuring commands fill it from the
// program's state; a measurement without a screen fills it from wherever its values come.
#pragma once

#include <optional>
#include <string>

#include "core/report_settings.h"
#include "core/settings.h"
#include "ephem/orbit_type.h"
#include "ephem/orbits/designation.h"
#include "images/image_param.h"

namespace qv {

class ImageType;

struct ObservationSetup {
  InitDataType settings;
  ReportSettingsType report;
  // The valid elements of the object, or null; the residuals of the object's place and its
  // name in the reports come from them.
  const OrbitType* elements = nullptr;
  // The designation the reports carry in place of what the elements' short name gives: of the
  // known object the measurement lies near, or the one the observer typed.
  std::optional<orbits::Designation> designation;
  // The observer's temporary designation of an object without one (at most 7 characters).
  std::string temporaryDesignation;
  ParamType param;        // of the image: date (UT), observer, display background, size
  std::string imageFile;  // the image's file name, with or without directory
  bool photometry = false;
  bool extraDigit = false;  // one more decimal in right ascension and declination
  // Measured on a stack of frames (param.Date is the stack's time): the reports carry the
  // note "K".
  bool stacked = false;
};

// The day the report headers carry (year, month, day of the clock) and the date and time of
// the CREPORT.TXT header.
struct ReportDay {
  int year = 0, month = 0, day = 0;
  std::string stamp;
};

// The setup of a measurement on the frame of parameters `param` (read from `imageFile`) with
// `settings` and `report`; the caller adds what names the object (elements, designation).
ObservationSetup SetupForFrame(const InitDataType& settings, const ReportSettingsType& report, const ParamType& param,
                               const std::string& imageFile = "", bool photometry = false, bool withExtraDigit = false);

// The setup of a measurement of the loaded `image` from the program's state: the settings,
// the report settings, the loaded elements when they are valid and the extra digit switch.
ObservationSetup SetupForImage(const ImageType& image, bool photometry);

}  // namespace qv
