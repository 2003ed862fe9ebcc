// One row of a recognised table read into numbers: the star's identifier, its place at the
// catalogue epoch, its motion and its magnitude.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/import/table_layout.h"

namespace qv::import {

struct SourceStar {
  std::string_view id;  // the identifier cell as the table gives it
  double ra = 0.0;      // degrees, at `epoch`
  double dec = 0.0;     // degrees, at `epoch`
  std::optional<double> pmra;  // mas/yr, times cos(dec); nothing when the table gives none
  std::optional<double> pmdec; // mas/yr
  double parallax = 0.0;       // mas; 0 where empty or negative
  double radialVelocity = 0.0; // km/s; 0 where empty
  std::optional<double> magnitude;
  double epoch = 2016.0;       // Julian year
};

struct RowResult {
  enum Kind { kStar, kNoPosition, kError };
  Kind kind = kError;
  std::string error;  // for kError: what is wrong, naming the column
};

// Reads the cells of one data row. A row whose place cells are empty is kNoPosition; a cell
// that is not a number where one belongs, a place out of its range or a row with another
// number of cells than the header is kError. The star's id points into the cells.
RowResult ReadSourceRow(const std::vector<std::string_view>& cells, const TableLayout& layout,
                        SourceStar& star);

}  // namespace qv::import
