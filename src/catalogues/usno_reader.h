// The USNO-A1.0, USNO-SA1.0, USNO-A2.0 and USNO-SA2.0 reader: one zone at a time, in the
// reader protocol of the catalogues (Open positions near the field, Read delivers stars in
// RA order until EndOfData, Close). `catalog` is the selection mask ("*A*", "*SA*", "*A2*",
// "*SA2*").
#pragma once

#include <cstdint>
#include <string>

#include "catalogues/star_data.h"

namespace qv {

// Opens zone `zone` (1..24) from root path1 or path2 (an empty path2 means path1): the index
// STEM.ACC on the first root that has it (the prompt at (x, y) names it under path1 with the
// disc of the A catalogues), then STEM.CAT on the same root. Returns the field's RA window
// in raStart, raEnd (hours; raEnd may exceed 24) and positions the zone so that the next
// Read returns a star at or a little before raStart. False for a zone outside 1..24, a
// selection that is no USNO catalogue, or a missing file the observer skips.
bool OpenUSNO(const std::string& path1, const std::string& path2, double ra, double de,
              double fieldW, double fieldH, int zone, int x, int y, const std::string& catalog,
              double& raStart, double& raEnd);

// The next star of the open zone in RA order; magBand is the preferred band letter.
// endOfData true means no star was delivered.
void ReadUSNO(int zone, const std::string& catalog, char magBand, StarDataType& star,
              bool& endOfData);

// Positions the open zone at its first record (a window that passes 24 h goes on there).
void RestartUSNO();

void CloseUSNO();

// Records read from zone data files so far (searching and reading), for measurements.
std::uint64_t UsnoRecordsRead();

}  // namespace qv
