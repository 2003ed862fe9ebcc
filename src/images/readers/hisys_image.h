// HiSys images: the 16-bit frames of the HiSys camera family, a binary header of 208 bytes
// with their own display limits, the rows stored bottom row first.
#pragma once

#include <string>

#include "images/readers/byte_source.h"
#include "images/readers/byte_source_image.h"

namespace qv {

class HiSysImageType : public ByteSourceImage {
 public:
  // `focLen`: the focal length of the settings (mm); the files carry none.
  explicit HiSysImageType(float focLen) { Param.FocLen = focLen; }

  // Reads the bytes of an image file; `path` names them in messages and Path.
  void LoadFromSource(const std::string& path, ByteSource& source, float lo,
                      float hi) override;

 private:
  // The header; false when the load ends (the reason was shown, or the user declined a
  // file without the HiSys signature or version). Sets the data offset and the message.
  bool ReadHeader(const std::string& path, ByteSource& source, std::uint64_t& dataOffset,
                  std::string& message);
};

// Bytes of the header that the reader reads (the comment ends at byte 207).
inline constexpr std::size_t kHiSysHeaderLength = 208;

}  // namespace qv
