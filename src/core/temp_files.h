// Names of the temporary text files of ephemerides and scans: ~QVTMP01.TMP .. ~QVTMP99.TMP.
#pragma once

#include <string>

namespace qv {

// n < 0: the next name (the counter advances, wrapping from 99 to 1); n >= 0: the name of
// file n, leaving the counter alone (the exit sequence deletes files 1..GetTempCount()).
std::string CreateTempFileName(int n = -1);

// The number of the last name handed out; 0 before the first.
int GetTempCount();

// Whether `fileName` (without directory) is one of these temporary names.
bool IsTempFileName(const std::string& fileName);

}  // namespace qv
