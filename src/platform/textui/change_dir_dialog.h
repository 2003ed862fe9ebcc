// The change-directory dialog: the directory name with a history list, the subdirectories
// of the directory shown ("../" for the parent), and the buttons O~K~ (makes the named
// directory the current one), ~C~hdir (shows the named or focused directory), ~R~evert
// (back to the directory the dialog started in) and Cancel. A name that is no directory is
// refused with "Invalid directory".
#pragma once

#include <string>

#include "platform/textui/dialog.h"

namespace qv::tui {

class InputLine;
class ListBox;

inline constexpr Command kCmChdir = 62;
inline constexpr Command kCmRevert = 63;

class ChangeDirDialog : public Dialog {
 public:
  explicit ChangeDirDialog(int historyId);

  // The directory the list shows.
  const std::string& directory() const { return directory_; }

  bool Valid(Command command) override;
  bool HandleEvent(const UiEvent& event) override;

 private:
  void ShowDirectory(const std::string& directory);
  // The directory the name line names, or nothing (after telling the user).
  bool NamedDirectory(std::string& directory) const;

  InputLine* name_;
  ListBox* tree_;
  std::string start_;
  std::string directory_;
};

}  // namespace qv::tui
