// Cookbook images: the frames of the CB-211 and CB-245 cameras, stored in one, two or three
// files whose extensions say which rows they hold.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "images/readers/byte_source.h"
#include "images/readers/frame_read.h"

namespace qv {

// Opens a part of the frame by its path; null when it cannot be opened.
using PartOpener = std::function<std::unique_ptr<ByteSource>(const std::string& path)>;

// Reads the frame that the file `path` belongs to: every part file of it, found whatever the
// case of its name. An extension of no known frame is refused as NothingToTell. The files
// carry no focal length: the frame takes that of `defaults`.
FrameRead ReadCBFile(const std::string& path, const ReaderDefaults& defaults,
                     const ReadChoices& choices);
// The same with the parts opened by `open`, which is given the path of each part with its
// extension as the frame's table writes it (".P1", ".PA"...).
FrameRead ReadCBParts(const std::string& path, const PartOpener& open,
                      const ReaderDefaults& defaults, const ReadChoices& choices);

}  // namespace qv
