#include "app/shell/status_facts.h"

#include "core/settings.h"
#include "catalogues/catalogue_selection.h"
#include "ephem/orbit_type.h"
#include "images/camera_images.h"
#include "platform/host/paths.h"
#include "reduction/objects_info.h"

namespace qv {

namespace {

std::string NameAndExtension(const std::string& path) {
  const PathParts parts = SplitPath(path);
  return parts.name + parts.extension;
}

}  // namespace

StatusFacts CurrentStatusFacts() {
  StatusFacts facts;
  if (Image) {
    if (Image->Valid) facts.imageFile = NameAndExtension(Image->Path);
    if (!Image->TBLPath.empty()) facts.colorTableFile = NameAndExtension(Image->TBLPath);
    facts.negative = Image->Negative;
    facts.binning = Image->Binning;
  }
  if (Elem.Valid) facts.elementsFile = NameAndExtension(Elem.Path);
  facts.catalogName = GetCatalogName(InitData.StarCatalog);
  facts.starsSelected = ObjInfo.No;
  return facts;
}

}  // namespace qv
