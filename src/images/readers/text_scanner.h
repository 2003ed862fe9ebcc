// Reading the text parts of image files (the ST-4 trailer, the SBIG header) as a DOS text
// file is read: lines end in CR, LF or a pair of them in either order, and Ctrl+Z ends the
// text. Reads stop at a limit so that a text part never runs into the pixels behind it.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "images/readers/byte_source.h"

namespace qv {

class TextScanner {
 public:
  // Reads from the current position of `source` up to (not including) byte `limit`.
  explicit TextScanner(ByteSource& source,
                       std::uint64_t limit = std::numeric_limits<std::uint64_t>::max());

  // True when no character is left: the end of the source, the limit, or Ctrl+Z.
  bool AtEnd();
  // The characters up to the end of the current line, at most `maxLength`; the line end
  // stays unread.
  std::string ReadToLineEnd(std::size_t maxLength);
  // The next line without its line end, at most `maxLength` characters (the rest of a
  // longer line is skipped); false when no character is left.
  bool ReadLine(std::string& line, std::size_t maxLength);
  // A number's text: blanks, tabs and line ends are skipped, then the characters up to the
  // next blank, tab, line end or the end; empty when the text has ended.
  std::string ReadToken();

 private:
  int Peek();
  void Skip() { ++position_; }
  bool Fill();

  ByteSource& source_;
  std::uint64_t position_;
  std::uint64_t limit_;
  unsigned char buffer_[512];
  std::uint64_t bufferStart_ = 0;
  std::size_t bufferLength_ = 0;
};

}  // namespace qv
