// The GSC reader: one region file at a time, in the reader protocol of the catalogues
// (Open positions at the first star, Read delivers stars until EndOfData, Close).
#pragma once

#include <string>

#include "catalogues/star_data.h"

namespace qv {

// Opens region `region` (1..9537) from root path1 or path2 (roots cut to 79 characters; an
// empty path2 means path1) with the missing-file prompt at (x, y). False for a number
// outside 1..9537 or when the observer skips the missing file; then nothing is to be read or
// closed.
bool OpenGSC(const std::string& path1, const std::string& path2, int region, int x, int y);

// The next star of the open region in the order of the file. endOfData true means no star
// was delivered.
void ReadGSC(StarDataType& star, bool& endOfData);

void CloseGSC();

}  // namespace qv
