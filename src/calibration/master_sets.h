// A night's calibration frames turned into a folder of masters in one step: the frames sorted
// by what their headers say (IMAGETYP) into bias, darks of each exposure and flats of each
// filter (and binning, size and mosaic), each set combined into its master, the flats with the
// bias and the dark of their exposure (or scaled) from the masters made before them.
#pragma once

#include <string>
#include <vector>

#include "calibration/value_combination.h"
#include "core/settings.h"

namespace qv {

struct MasterSetsOutcome {
  std::vector<std::string> written;  // the masters' paths and summaries, one a line
  std::vector<std::string> problems; // frames left out and sets not made, each naming the files
};

// Makes the masters of the FITS or XISF frames `paths` into `folder` (made when missing):
// bias[_bin2].fit, dark_60s[_bin2].fit, flat[_R][_bin2].fit (a filter's name cut to letters
// and digits). A frame whose header names no bias, dark or flat is left out and named; flats
// with neither a bias nor a dark of their exposure are not combined.
MasterSetsOutcome MakeMasterSets(const std::vector<std::string>& paths, const std::string& folder,
                                 const CombinationSetting& combination, const InitDataType& settings, int threads);

}  // namespace qv
