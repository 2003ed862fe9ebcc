// One line of a CSV or tab-separated table split into its cells. Cells may be quoted with
// double quotes (a doubled quote inside stands for one); blanks around a cell are not part
// of it (VizieR pads its columns). With a blank as the separator (ECSV as astropy writes it),
// any run of blanks separates two cells and an empty cell is written "".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv::import {

// The separator of a table whose header line is `header`: a tab when the line holds one,
// else a semicolon when it holds one and no comma, else a comma.
char DetectDelimiter(std::string_view header);

// Splits `line` (without its line end) at `delimiter` into `cells`. The cells point into
// `line` or, for quoted cells, into `scratch`, so both must outlive them. False when the
// quotes do not pair up: a quoted cell not closed on the line, or text after its closing
// quote.
bool SplitRow(std::string_view line, char delimiter, std::vector<std::string_view>& cells,
              std::string& scratch);

}  // namespace qv::import
