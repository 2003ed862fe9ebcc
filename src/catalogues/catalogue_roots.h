// Finding a catalogue file on one of the two catalogue roots (for instance two CD-ROM
// drives), asking for another disc when it is on neither.
#pragma once

#include <functional>
#include <string>

namespace qv {

// Root + catalogue-relative name ("GSC/N0000/0001.GSC"). A root given without a trailing
// "/" gets one, so "/media/cdrom0" works like "/media/cdrom0/".
std::string JoinRoot(const std::string& root, const std::string& relative);

// Attempts alternate root1, root2, root1, ... (an empty root2 means root1 again). Each
// attempt looks for root + relative whatever the case of the names on the disc and calls
// `open` with the path found; `open` says whether the file could be opened. A failed
// attempt on root1 passes silently to root2; a failed attempt on root2 asks FileNotFound
// with `promptName`: skipping ends the alternation (result false), otherwise it goes on
// with root1. Returns true once `open` succeeded; `usedRoot` then holds the root.
bool OpenOnRoots(std::string root1, std::string root2, const std::string& relative,
                 const std::string& promptName, int x, int y,
                 const std::function<bool(const std::string& path)>& open,
                 std::string* usedRoot = nullptr);

}  // namespace qv
