/*
 * Recognises which known table a header line belongs to and maps each needed column to its cell
 * index. RecognizeHeader tries the entries of kTables in order, finding names with the case-blind
 * SameColumnName. The first table whose identifier, ra and dec are all present is chosen, and its
 * other required columns must then be present too, or the error names the missing ones. When no
 * table matches, the error lists every known table with the columns RequiredColumns gives for it.
 */
#include "catalogues/import/table_layout.h"

#include <algorithm>
#include <cctype>

namespace qv::import {

namespace {

struct ColumnNames {
  const char* id;
  const char* ra;
  const char* dec;
  const char* pmra;
  const char* pmdec;
  const char* parallax;        // optional
  const char* radialVelocity;  // optional
  const char* magnitude;
  const char* fallbackMagnitude;  // optional, may be nullptr
  const char* epoch;              // optional, may be nullptr
};

struct KnownTable {
  TableSource source;
  const char* title;
  ColumnNames names;
};

// A table is recognised by its identifier and place columns; the rest must then be there.
constexpr KnownTable kTables[] = {
    {TableSource::kGaiaArchive, "Gaia DR3 from the Gaia archive",
     {"source_id", "ra", "dec", "pmra", "pmdec", "parallax", "radial_velocity",
      "phot_g_mean_mag", nullptr, "ref_epoch"}},
    {TableSource::kVizierGaia, "Gaia DR3 from VizieR (I/355)",
     {"Source", "RA_ICRS", "DE_ICRS", "pmRA", "pmDE", "Plx", "RV", "Gmag", nullptr, nullptr}},
    {TableSource::kVizierUcac4, "UCAC4 from VizieR (I/322A)",
     {"UCAC4", "RAJ2000", "DEJ2000", "pmRA", "pmDE", nullptr, nullptr, "a.mag", "f.mag",
      nullptr}},
};

// The first matching cell wins, so of a repeated name only the leftmost is read. A null name gives
// -1, the mark of an absent optional column.
int Find(const std::vector<std::string_view>& header, const char* name) {
  if (name == nullptr) return -1;
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (SameColumnName(header[i], name)) return static_cast<int>(i);
  }
  return -1;
}

// Example for UCAC4: "UCAC4, RAJ2000, DEJ2000, pmRA, pmDE, a.mag (or f.mag)". The parallax clause
// is added only for tables with a parallax column, and each such table in kTables also names a
// radial velocity.
std::string RequiredColumns(const ColumnNames& n) {
  std::string text = std::string(n.id) + ", " + n.ra + ", " + n.dec + ", " + n.pmra + ", " +
                     n.pmdec + ", " + n.magnitude;
  if (n.fallbackMagnitude) text += std::string(" (or ") + n.fallbackMagnitude + ")";
  if (n.parallax) text += std::string("; ") + n.parallax + " and " + n.radialVelocity + " if given";
  return text;
}

// The tables and the columns each needs, one line each.
std::string KnownTables() {
  std::string text;
  for (const KnownTable& table : kTables) {
    text += std::string("  ") + table.title + ": " + RequiredColumns(table.names) + "\n";
  }
  return text;
}

}  // namespace

bool SameColumnName(std::string_view a, std::string_view b) {
  // The cast to unsigned char keeps std::tolower defined for bytes above 127.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<TableLayout> RecognizeHeader(const std::vector<std::string_view>& header,
                                           std::string& error) {
  // Tables are tried in kTables order, so a header that holds the identifying columns of two
  // tables is read as the earlier one.
  for (const KnownTable& table : kTables) {
    const ColumnNames& n = table.names;
    TableLayout layout;
    layout.source = table.source;
    layout.id = Find(header, n.id);
    layout.ra = Find(header, n.ra);
    layout.dec = Find(header, n.dec);
    // Only the identifier and place columns choose the table; a header that lacks one of them is
    // tried against the next table.
    if (layout.id < 0 || layout.ra < 0 || layout.dec < 0) continue;

    layout.pmra = Find(header, n.pmra);
    layout.pmdec = Find(header, n.pmdec);
    layout.parallax = Find(header, n.parallax);
    layout.radialVelocity = Find(header, n.radialVelocity);
    layout.magnitude = Find(header, n.magnitude);
    layout.fallbackMagnitude = Find(header, n.fallbackMagnitude);
    layout.epoch = Find(header, n.epoch);
    std::vector<std::string> missing;
    if (layout.pmra < 0) missing.emplace_back(n.pmra);
    if (layout.pmdec < 0) missing.emplace_back(n.pmdec);
    // The magnitude counts as missing only when the fallback column is absent too; tables without
    // a fallback name got -1 for it from Find.
    if (layout.magnitude < 0 && layout.fallbackMagnitude < 0) missing.emplace_back(n.magnitude);
    // Once the identifier and places match, a missing column is an error at once, and later tables
    // are not tried.
    if (!missing.empty()) {
      error = std::string("The table looks like ") + table.title + " but has no column ";
      for (std::size_t i = 0; i < missing.size(); ++i) {
        // Example: missing pmra and pmdec gives "has no column pmra and pmdec"; three missing
        // names give "a, b and c".
        error += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
      }
      error += ".\nIt needs the columns " + RequiredColumns(n) + ".";
      return std::nullopt;
    }
    // Copied into owned strings, so the layout keeps the names after the header's views are gone.
    layout.names.assign(header.begin(), header.end());
    return layout;
  }
  error = "The header line does not name the columns of a known table. The tables and the "
          "columns they need:\n" + KnownTables();
  // KnownTables ends each table with a line end; the last one is cut so the message does not end
  // in an empty line.
  if (!error.empty() && error.back() == '\n') error.pop_back();
  return std::nullopt;
}

}  // namespace qv::import
