/*
 * Reads the star list line by line through the file-scope catalogueFile, handing each line to
 * ParseCatalogueLine. catalogueEnded is set at the first line that is not a star, and from then on
 * every call returns endOfData until the next OpenCatalogue.
 */
#include "catalogues/text_catalogue.h"

#include "catalogues/catalogue_ui.h"
#include "catalogues/text_catalogue_line.h"
#include "platform/host/files.h"

namespace qv {

namespace {

ReadOnlyFile catalogueFile;
// Set once the catalogue has ended (end of file, empty line, error): nothing more is read.
bool catalogueEnded = true;

}  // namespace

bool OpenCatalogue(const std::string& name) {
  catalogueFile = ReadOnlyFile(name);
  catalogueEnded = !catalogueFile.IsOpen();
  return catalogueFile.IsOpen();
}

void ReadCatalogue(StarDataType& star, bool& endOfData, int x, int y) {
  // endOfData stays true for every outcome except a parsed star.
  endOfData = true;
  std::string line;
  if (catalogueEnded || !catalogueFile.ReadLine(line)) {
    catalogueEnded = true;
    return;
  }
  const CatalogueLineResult result = ParseCatalogueLine(line, star);
  switch (result.kind) {
    case CatalogueLineResult::kStar:
      endOfData = false;
      return;
    case CatalogueLineResult::kColumnError:
      // star.Design already holds the start of the line, because the parser sets it before any
      // check.
      ActiveCatalogueUi().ReportColumnError(star.Design, result.column, x, y);
      break;
    case CatalogueLineResult::kEndOfData:
      break;
  }
  catalogueEnded = true;
}

void CloseCatalogue() {
  catalogueFile.Close();
  catalogueEnded = true;
}

}  // namespace qv
