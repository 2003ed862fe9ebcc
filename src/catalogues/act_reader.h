// The ACT reader: one half-hour strip file at a time, in the reader protocol of the
// catalogues.
#pragma once

#include <string>

#include "catalogues/star_data.h"

namespace qv {

// Opens the strip that starts at stripRa hours (ActStripFile) from root path1 or path2 in
// turn (an empty path2 means path1), with the missing-file prompt at (x, y) naming the file
// under the root just tried. False when the observer skips the missing file.
bool OpenACT(const std::string& path1, const std::string& path2, double stripRa, int x, int y);

// The next star of the strip, in the order of the file (RA order); blank lines are passed
// over. endOfData true means no star was delivered.
void ReadACT(char magBand, StarDataType& star, bool& endOfData);

void CloseACT();

}  // namespace qv
