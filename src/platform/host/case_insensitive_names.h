// Finding a directory entry whatever the case of its name, without listing the directory on
// every lookup. Element directories hold up to a hundred thousand files and the scans look up
// each of them: the listing of a directory is kept and used again as long as the directory's
// modification time is unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The name of the existing entry of `directory` ("" for the current one, with or without a
// trailing "/") that equals `name` when upper and lower case are not told apart; with
// directoryOnly, only a directory counts. Among several such entries the first in name order
// that exists wins. Nothing when there is none.
// Notes: the listings of the last few directories are kept with the modification time they
//   were taken at. A listing is used again while that time is unchanged; a name it promises
//   is checked on disk, and a miss in a listing taken within the resolution of file times of
//   the last change lists the directory again, so neither a removed nor a just-added entry
//   is missed.
std::optional<std::string> FindEntryIgnoringCase(const std::string& directory,
                                                  std::string_view name, bool directoryOnly);

}  // namespace qv
