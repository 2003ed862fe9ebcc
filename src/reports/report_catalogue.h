// The reference catalogue under the names the Minor Planet Center knows it by: the 80-column
// report's NET line spells it one way (GSC-1.1, USNO-A2.0, Gaia-DR3), ADES's astCat another
// (GSC1.1, USNOA2, Gaia3). A report naming no catalogue, or one the centre does not know, is
// sent back, so an unknown catalogue is said so rather than guessed.
#pragma once

#include <optional>
#include <string>

#include "catalogues/catalogue_selection.h"

namespace qv {

struct ReportCatalogue {
  std::string net;     // for the NET line
  std::string astCat;  // for ADES
};

// The catalogue of a kind the program reads from disc; nothing for a text catalogue (its
// code names it), "*TMP*" and an unknown mask.
std::optional<ReportCatalogue> ReportCatalogueOfKind(CatalogueKind kind);

// True when `code` has the form of an astCat: 1 to 8 of letters, digits, "." and "_".
bool IsAdesCatalogCode(const std::string& code);

// The catalogue of the selection `starCatalog` (a mask or the path of a text catalogue); a
// text catalogue is known by `textCatalogCode`, its astCat (Gaia3 -> NET Gaia-DR3, UCAC4 ->
// UCAC-4, a code the program has no NET name for stands as it is). Nothing for a text
// catalogue without a code of astCat form and for a selection that names no catalogue.
std::optional<ReportCatalogue> ReportCatalogueOf(const std::string& starCatalog, const std::string& textCatalogCode);

}  // namespace qv
