// The Tycho reader: the records of one GSC region at a time from CATS/TYC_MAIN.DAT, found
// through CATS/TYC_MAIN.IDX, in the reader protocol of the catalogues.
#pragma once

#include <cstdint>
#include <string>

#include "catalogues/star_data.h"

namespace qv {

// Positions the data file at the first record of GSC region `region` (1..9537) and returns
// the region's record count. The index is looked for on path1 and path2 in turn (an empty
// path2 means path1) with the missing-file prompt at (x, y); the data file on the same root.
// False for a number outside 1..9537, an index that lacks the region, or a missing index the
// observer skips. A data file that cannot be read gives a region without stars.
bool OpenTYC(const std::string& path1, const std::string& path2, int region, int x, int y,
             std::int64_t& count);

// The next star of the open region; `count` (the records left) drops with every record read,
// records marked "H" are passed over. endOfData true means no star was delivered.
void ReadTYC(char magBand, StarDataType& star, std::int64_t& count, bool& endOfData);

void CloseTYC();

}  // namespace qv
