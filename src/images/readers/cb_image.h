// Cookbook images: the frames of the CB-211 and CB-245 cameras, stored in one, two or three
// files whose extensions say which rows they hold.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "images/readers/byte_source.h"
#include "images/image.h"

namespace qv {

class CBImageType : public ImageType {
 public:
  // `focLen`: the focal length of the settings (mm); the files carry none.
  explicit CBImageType(float focLen) { Param.FocLen = focLen; }

  // Opens a part of the frame by its path; null when it cannot be opened.
  using PartOpener = std::function<std::unique_ptr<ByteSource>(const std::string& path)>;

  // Reads the frame that the file `path` belongs to: every part file of it, found whatever
  // the case of its name. An extension of no known frame loads nothing and says nothing.
  void LoadAndScale(const std::string& path, float lo, float hi) override;
  // The same with the parts opened by `open`, which is given the path of each part with
  // its extension as the frame's table writes it (".P1", ".PA"...).
  void LoadFromParts(const std::string& path, const PartOpener& open, float lo, float hi);
};

}  // namespace qv
