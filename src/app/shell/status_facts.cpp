/*
 * Collects the StatusFacts for the status window from the globals Image, Road, Elem, InitData and
 * ObjInfo. Fields with no source keep their defaults, so with no image the image name stays empty
 * and binning stays 1.
 */
#include "app/shell/status_facts.h"

#include "core/road_state.h"
#include "core/settings.h"
#include "catalogues/catalogue_selection.h"
#include "ephem/orbit_type.h"
#include "images/camera_images.h"
#include "platform/host/paths.h"
#include "reduction/objects_info.h"

namespace qv {

StatusFacts CurrentStatusFacts() {
  StatusFacts facts;
  if (Image) {
    // A stack not yet saved has no file to name it.
    if (Image->Valid) facts.imageFile = Image->Path.empty() && Road.stackLoaded ? "Stack" : FileNameOf(Image->Path);
    if (!Image->TBLPath.empty()) facts.colorTableFile = FileNameOf(Image->TBLPath);
    facts.negative = Image->Negative;
    facts.binning = Image->Binning;
  }
  if (Elem.Valid) facts.elementsFile = FileNameOf(Elem.Path);
  facts.catalogName = GetCatalogName(InitData.StarCatalog);
  facts.starsSelected = ObjInfo.No;
  return facts;
}

}  // namespace qv
