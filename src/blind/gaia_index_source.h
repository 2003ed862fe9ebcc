// The Gaia DR3 store as the source of a blind index: its stars to a magnitude limit, and
// the identity that ties an index to the store it was made from.
#pragma once

#include <string>
#include <vector>

#include "blind/blind_index_build.h"
#include "blind/blind_index_format.h"
#include "core/work_progress.h"

namespace qv {

inline constexpr const char* kGaiaCatalogueName = "Gaia DR3";

// The identity of the store at `storePath`: its name and a fingerprint of its header and the
// list of files it was built from, which changes whenever the store is built again with
// other files or another limit. False, with `error` set, when the store cannot be read.
bool GaiaStoreIdentity(const std::string& storePath, CatalogueIdentity& identity, std::string& error);

// The stars of the store brighter than `magnitudeLimit` (G), cell by cell; `progress` is
// told the share of the cells read and may stop the reading (`stopped` is then set). False,
// with `error` set, when the store cannot be read or a cell is damaged.
bool ReadGaiaIndexStars(const std::string& storePath, double magnitudeLimit, std::vector<SkyStar>& stars,
                        CatalogueIdentity& identity, std::string& error, const WorkProgress& progress,
                        bool& stopped);

}  // namespace qv
