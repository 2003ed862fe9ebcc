// What the status window reports, read from the program's global state: the image, the
// elements, the catalogue and the reference stars.
#pragma once

#include "app/status_texts.h"

namespace qv {

StatusFacts CurrentStatusFacts();

}  // namespace qv
