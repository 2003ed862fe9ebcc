// The files of the sample working directory, each written from the sample's sky.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sample_sky.h"

namespace qv::sample {

// A 16-bit FITS frame with the header a current capture program writes (ISO DATE-OBS with the
// start time, EXPTIME, pixel size in micrometres, focal length in millimetres, pointing).
std::string FitsFrameBytes(const Frame& frame, const std::vector<std::uint16_t>& pixels);

// The GSC region files holding `stars` (those brighter than the catalogue limit), keyed by
// their path below the catalogue root ("GSC/N1500/1234.GSC"). The region bounds come from
// the published region table `regionsTxt` (data/gsc/regions.txt).
struct CatalogueFile {
  std::string path;
  std::string bytes;
};
std::vector<CatalogueFile> GscTree(const std::vector<Star>& stars, const std::string& regionsTxt);

// The same stars as a text catalogue with proper motions, one line each, CR LF.
std::string TextCatalogue(const std::vector<Star>& stars);

// The settings of the sample: its directories below `directory` (ending in "/"), the site, the
// camera and the sample's catalogue root.
std::string SettingsFile(const std::string& directory);

}  // namespace qv::sample
