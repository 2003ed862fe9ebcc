// The tables a reference catalogue can be made from, recognised by the names in their header
// line: Gaia DR3 as the Gaia archive writes it, Gaia DR3 from VizieR (I/355) and UCAC4 from
// VizieR (I/322A). Names are matched without regard to letter case, in any order, among any
// number of other columns.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::import {

enum class TableSource { kGaiaArchive, kVizierGaia, kVizierUcac4 };

// Where the cells of a row lie. Optional columns the table does not have are -1.
struct TableLayout {
  TableSource source = TableSource::kGaiaArchive;
  int id = -1;             // Gaia source_id, or the UCAC4 number zzz-nnnnnn
  int ra = -1;             // degrees, at the catalogue epoch
  int dec = -1;            // degrees, at the catalogue epoch
  int pmra = -1;           // mas/yr, times cos(dec)
  int pmdec = -1;          // mas/yr
  int parallax = -1;       // mas (optional)
  int radialVelocity = -1; // km/s (optional)
  int magnitude = -1;      // Gaia G, or UCAC4's aperture magnitude
  int fallbackMagnitude = -1;  // UCAC4's model-fit magnitude, where the aperture one is empty
  int epoch = -1;          // Gaia's ref_epoch (optional; 2016.0 when absent)
  std::vector<std::string> names;  // the header's names, for messages about a row

  // Epoch of the places of a row without an epoch column (Julian year).
  double DefaultEpoch() const { return source == TableSource::kVizierUcac4 ? 2000.0 : 2016.0; }
};

// Whether two column names are the same, letter case aside.
bool SameColumnName(std::string_view a, std::string_view b);

// The layout of a table with the header cells `header`. Nothing when the header is not one of
// the three tables; `error` then says which columns are needed.
std::optional<TableLayout> RecognizeHeader(const std::vector<std::string_view>& header,
                                           std::string& error);

}  // namespace qv::import
