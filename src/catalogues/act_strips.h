// The ACT catalogue's strips: 48 files of half an hour of right ascension each
// (DATA1/ACT0000.DAT, DATA1/ACT0030.DAT, ... DATA1/ACT2330.DAT), and which of them a field
// needs.
#pragma once

#include <string>
#include <vector>

namespace qv {

// The RA window of a field centred at ra (hours), de (degrees), fieldW x fieldH (degrees):
// half the width at the declination farthest from the equator that the field can reach, both
// with a margin (1.9 instead of 2); raStart goes down to a half-hour boundary, and raEnd is
// above raStart (beyond 24 when the window passes 0 h). A field that reaches the pole, or
// whose window would cover the whole day, gets [0, 24].
void ACTRegions(double ra, double de, double fieldW, double fieldH, double& raStart,
                double& raEnd);

// One strip to read: the strip starting at stripRa (hours), read while its stars' RA is
// below raEnd.
struct ActStrip {
  double stripRa = 0;
  double raEnd = 0;
};

// The strips of a window from ACTRegions, in the order they are read: from raStart upwards,
// on from 0 h when the window passes 24 h. A strip that cannot hold a star below its raEnd is
// left out.
std::vector<ActStrip> ActStripsForWindow(double raStart, double raEnd);

// The strip file below a catalogue root: "DATA1/ACT" + hhmm + ".DAT" (12.5 h: ACT1230).
std::string ActStripFile(double stripRa);

}  // namespace qv
