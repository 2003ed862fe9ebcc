// Options > Directories: the image and element directories with their file masks and the
// catalogue roots.
#pragma once

namespace qv {

// The "Directories" dialog on InitData; on OK every directory is stored expanded and ended
// by "/", and each one that cannot be searched is reported ("Can not access ... !") and
// kept all the same.
void DoSetPath();

}  // namespace qv
