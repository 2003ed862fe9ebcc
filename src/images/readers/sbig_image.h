// SBIG images: the 16-bit frames of the ST-4X, ST-5, ST-6, ST-7 and ST-8 cameras, plain or
// compressed, behind a text header of keyword lines.
#pragma once

#include <string>

#include "images/readers/byte_source.h"
#include "images/readers/byte_source_image.h"

namespace qv {

class SBIGImageType : public ByteSourceImage {
 public:
  // Reads the bytes of an image file; `path` names them in messages and Path.
  void LoadFromSource(const std::string& path, ByteSource& source, float lo,
                      float hi) override;

 private:
  struct Header;
  // The text header up to its "End" line; false when the load ends (the reason was shown,
  // or the user declined a file of another version).
  bool ReadHeader(const std::string& path, ByteSource& source, Header& header);
  // One keyword line of the header (`keyword` indexes the keyword table, `value` is the
  // rest of the line); false when the load ends, as ReadHeader.
  bool TakeKeyword(const std::string& path, int keyword, const std::string& value, Header& header);
  // The pixel rows from the end of the header on; false (after the message) when a
  // compressed row is longer than any row can be.
  bool ReadPixels(const std::string& path, ByteSource& source, bool compressed,
                  ReaderProgress& progress);
};

}  // namespace qv
