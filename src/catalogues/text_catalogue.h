// The observer's own star list (a text file, "*.CAT"), in the reader protocol of the
// catalogues. Each line is one star (see text_catalogue_line.h); an empty or short line ends
// the catalogue silently; the first malformed line ends it after ReportColumnError.
#pragma once

#include <string>

#include "catalogues/star_data.h"

namespace qv {

// Opens the file `name` (cut to 79 characters); false when it cannot be opened.
bool OpenCatalogue(const std::string& name);

// The next star; (x, y) is the centre of the error box on the graphics screen.
void ReadCatalogue(StarDataType& star, bool& endOfData, int x, int y);

void CloseCatalogue();

}  // namespace qv
