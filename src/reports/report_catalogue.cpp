/*
 * Maps the program's catalogue kinds and text catalogue codes to the two names the reports use:
 * the NET spelling and the ADES astCat code. Catalogues read from disc go through a fixed switch.
 * A text catalogue is named by its code instead: the code is checked for astCat form, translated
 * through a small table when listed, and otherwise used for both names.
 */
#include "reports/report_catalogue.h"

#include <algorithm>
#include <cctype>

#include "catalogues/catalogue_selection.h"

namespace qv {

namespace {

// Longest astCat code accepted.
constexpr std::size_t kAstCatLength = 8;

}  // namespace

// The Tycho disc is ESA's Tycho catalogue of 1997 (epoch 1991.25), the one the centre calls
// Tycho-1.
std::optional<ReportCatalogue> ReportCatalogueOfKind(CatalogueKind kind) {
  switch (kind) {
    case CatalogueKind::kGSC: return ReportCatalogue{"GSC-1.1", "GSC1.1"};
    case CatalogueKind::kUSNOA1: return ReportCatalogue{"USNO-A1.0", "USNOA1"};
    case CatalogueKind::kUSNOSA1: return ReportCatalogue{"USNO-SA1.0", "USNOSA1"};
    case CatalogueKind::kUSNOA2: return ReportCatalogue{"USNO-A2.0", "USNOA2"};
    case CatalogueKind::kUSNOSA2: return ReportCatalogue{"USNO-SA2.0", "USNOSA2"};
    case CatalogueKind::kTycho: return ReportCatalogue{"Tycho-1", "Tycho1"};
    case CatalogueKind::kACT: return ReportCatalogue{"ACT", "ACT"};
    case CatalogueKind::kUCAC4: return ReportCatalogue{"UCAC-4", "UCAC4"};
    case CatalogueKind::kGaiaDR3: return ReportCatalogue{"Gaia-DR3", "Gaia3"};
    // Any other kind, kTextFile included, gives nothing here, so a text catalogue is named only
    // through its code.
    default: return std::nullopt;
  }
}

namespace {

// The NET names of the astCat codes an own text catalogue is likely made from.
struct CodeName {
  const char* astCat;
  const char* net;
};
// Matched exactly and case-sensitively on astCat: "Gaia3" gives NET "Gaia-DR3", while "gaia3"
// passes the form check but is not found and stands as it is.
constexpr CodeName kNetNames[] = {
    {"Gaia3", "Gaia-DR3"}, {"Gaia3E", "Gaia-EDR3"}, {"Gaia2", "Gaia-DR2"}, {"Gaia1", "Gaia-DR1"},
    {"UCAC5", "UCAC-5"},   {"UCAC4", "UCAC-4"},     {"UCAC3", "UCAC-3"},   {"UCAC2", "UCAC-2"},
    {"Tycho2", "Tycho-2"}, {"Tycho1", "Tycho-1"},   {"URAT1", "URAT-1"},   {"USNOB1", "USNO-B1.0"},
    {"USNOA2", "USNO-A2.0"}, {"GSC1.1", "GSC-1.1"}, {"GSC2.3", "GSC-2.3"}, {"CMC15", "CMC-15"},
};

}  // namespace

bool IsAdesCatalogCode(const std::string& code) {
  // "GSC1.1" passes (6 characters, '.' allowed); "Gaia-DR3" fails on '-'. The cast to unsigned
  // char keeps isalnum defined for bytes above 127.
  return !code.empty() && code.size() <= kAstCatLength && std::all_of(code.begin(), code.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_';
  });
}

std::optional<ReportCatalogue> ReportCatalogueOf(const std::string& starCatalog, const std::string& textCatalogCode) {
  const CatalogueKind kind = ClassifyCatalogue(starCatalog);
  // A selection other than a text catalogue ignores textCatalogCode.
  if (kind != CatalogueKind::kTextFile) return ReportCatalogueOfKind(kind);
  if (!IsAdesCatalogCode(textCatalogCode)) return std::nullopt;
  for (const CodeName& known : kNetNames)
    if (textCatalogCode == known.astCat) return ReportCatalogue{known.net, known.astCat};
  // A well-formed code the table lacks, such as "PPMXL", becomes both names unchanged.
  return ReportCatalogue{textCatalogCode, textCatalogCode};
}

}  // namespace qv
