// The element file dialogs open in the element directory of the settings; the program's own
// current directory is put back afterwards.
#pragma once

#include <string>

namespace qv {

// The history list of the element file dialogs.
inline constexpr int hlLoadElem = 125;

class ElementDirectoryScope {
 public:
  // Remembers the current directory and changes to InitData.EphemPath (staying where it is
  // when that directory is not there).
  ElementDirectoryScope();
  ~ElementDirectoryScope();
  ElementDirectoryScope(const ElementDirectoryScope&) = delete;
  ElementDirectoryScope& operator=(const ElementDirectoryScope&) = delete;

 private:
  std::string previous_;
};

// A file dialog titled `title` on the element files of the current directory, with the
// label "~N~ame" and an OK button: the chosen file's full path, or empty on Cancel.
std::string AskElementFile(const std::string& title);

}  // namespace qv
