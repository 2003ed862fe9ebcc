// The values of the chart dialog as texts, and back: the centre as hours, minutes and seconds
// of RA and degrees, minutes and seconds of Dec, optionally for another equinox, the field,
// the rotation and the magnitude limit.
#pragma once

#include <string>

namespace qv {

struct ChartEntry {
  std::string raH, raM, raS;   // RA hours 0..23, minutes, seconds
  std::string deD, deM, deS;   // Dec degrees with their sign ("-00" is south), minutes, seconds
  std::string equinox = "2000.0";
  std::string field;           // arcminutes, no decimals
  std::string rot;             // degrees, no decimals
  std::string mag;             // one decimal
};

// The texts the dialog starts with: the centre to whole seconds, equinox 2000.0.
ChartEntry InitialChartEntry(double ra_hours, double de_deg, float field, float rot, float mag);

struct ChartCentre {
  double ra_hours = 0;
  double de_deg = 0;
};

// The centre the texts give (whole seconds), for J2000.0. With `withEquinox` and an equinox
// other than 2000, the position is precessed from that equinox (a Julian epoch) to J2000.0.
ChartCentre CentreOfEntry(const ChartEntry& entry, bool withEquinox);

// Given: ra (hours), de (degrees) for the mean equinox of Julian epoch `equinox` (years).
// Returned: the position for J2000.0, RA in 0..24 hours.
ChartCentre PrecessToJ2000(double ra_hours, double de_deg, double equinox);

// The number a text gives, 0 when it gives none (validators have checked it before).
double EntryValue(const std::string& text);

}  // namespace qv
