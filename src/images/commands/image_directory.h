// The image file dialogs open in the image directory of the settings; the program's own
// current directory is put back afterwards, whatever the command did.
#pragma once

#include <string>

namespace qv {

class ImageDirectoryScope {
 public:
  // Remembers the current directory and changes to InitData.CCDPath (staying where it is
  // when that directory is not there).
  ImageDirectoryScope();
  ~ImageDirectoryScope();
  ImageDirectoryScope(const ImageDirectoryScope&) = delete;
  ImageDirectoryScope& operator=(const ImageDirectoryScope&) = delete;

 private:
  std::string previous_;
};

// The history list of the image file dialogs, shared by Load Image and the frames of a blink
// comparison.
inline constexpr int hlImageFiles = 101;

// A file-open dialog titled `title` with the label "~N~ame", `mask`, history `historyId`
// and an Open button, in the current directory: the chosen file, or empty on Cancel.
std::string AskFileToOpen(const std::string& mask, const std::string& title, int historyId);

}  // namespace qv
