// SBIG images: the 16-bit frames of the ST-4X, ST-5, ST-6, ST-7 and ST-8 cameras, plain or
// compressed, behind a text header of keyword lines.
#pragma once

#include <string>

#include "images/byte_source.h"
#include "images/image.h"

namespace qv {

class SBIGImageType : public ImageType {
 public:
  // Reads the file `path`; "Cannot open" when it cannot be opened.
  void LoadAndScale(const std::string& path, float lo, float hi) override;
  // The same from bytes that are already read; `path` names them in messages and Path.
  void LoadFromSource(const std::string& path, ByteSource& source, float lo, float hi);

 private:
  struct Header;
  // The text header up to its "End" line; false when the load ends (the reason was shown,
  // or the user declined a file of another version).
  bool ReadHeader(const std::string& path, ByteSource& source, Header& header);
  // The pixel rows from the end of the header on; false (after the message) when a
  // compressed row is longer than any row can be.
  bool ReadPixels(const std::string& path, ByteSource& source, bool compressed,
                  ReaderProgress& progress);
};

// Where the pixels of an SBIG file begin: the header takes the bytes before.
inline constexpr std::uint64_t kSbigHeaderLength = 2048;

// The keywords of the header in the order in which a line is matched against them.
inline constexpr const char* kSbigKeywords[] = {"File_version =",
                                                "Data_version =",
                                                "Exposure =",
                                                "Focal_length =",
                                                "Background =",
                                                "Range =",
                                                "Height =",
                                                "Width =",
                                                "Date =",
                                                "Time =",
                                                "History =",
                                                "Each_exposure =",
                                                "X_pixel_size =",
                                                "Y_pixel_size =",
                                                "Observer = ",
                                                "Note = ",
                                                "End"};

}  // namespace qv
