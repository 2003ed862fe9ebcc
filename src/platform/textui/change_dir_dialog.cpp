/*
 * Builds and runs the Change Directory dialog: an input line with history, a list of the
 * subdirectories of the shown directory, and buttons. ShowDirectory fills the list and the input
 * line from one directory, and moving the focus in the list copies that entry's expanded path into
 * the input line. Chdir, or selecting a list item, reads the input line through NamedDirectory and
 * shows that directory. Closing with any command but Cancel checks the path and changes the
 * process's current directory; Revert shows the directory that was current when the dialog was
 * built.
 */
#include "platform/textui/change_dir_dialog.h"

#include "platform/host/files.h"
#include "platform/host/paths.h"
#include "platform/textui/button.h"
#include "platform/textui/history.h"
#include "platform/textui/input_line.h"
#include "platform/textui/label.h"
#include "platform/textui/list_box.h"
#include "platform/textui/message_box.h"
#include "platform/textui/static_text.h"

namespace qv::tui {

namespace {
constexpr int kMaxPathLength = 255;
}  // namespace

// start_ holds the directory that was current when the dialog was built; Revert returns to it.
ChangeDirDialog::ChangeDirDialog(int historyId) : Dialog(50, 19, "Change Directory"), start_(CurrentDirectory()) {
  name_ = Add<InputLine>(Rect(3, 3, 43, 4), kMaxPathLength);
  Add<Label>(Rect(2, 2, 18, 3), "Directory ~n~ame", name_);
  Add<History>(Rect(43, 3, 46, 4), name_, historyId);
  auto* bar = Add<ScrollBar>(Rect(32, 6, 33, 16));
  tree_ = Add<ListBox>(Rect(3, 6, 32, 16), bar);
  Add<Label>(Rect(2, 5, 18, 6), "Directory ~t~ree", tree_);
  Add<Button>(Rect(35, 6, 46, 8), "O~K~", kCmOK, kButtonDefault);
  Add<Button>(Rect(35, 9, 46, 11), "~C~hdir", kCmChdir);
  Add<Button>(Rect(35, 12, 46, 14), "~R~evert", kCmRevert);
  Add<Button>(Rect(35, 15, 46, 17), "Cancel", kCmCancel);
  tree_->OnFocusChange([this](int index) {
    // Example: with "/home/user/" shown, focusing "../" puts the expanded "/home/user/../" into
    // the input line.
    name_->SetData(ExpandPath(directory_ + tree_->items().at(index)));
  });
  ShowDirectory(start_);
  name_->Select();
}

void ChangeDirDialog::ShowDirectory(const std::string& directory) {
  // The trailing slash lets entry names and typed relative paths be appended directly.
  directory_ = WithTrailingSlash(directory);
  StringCollection entries;
  // The root has no parent entry.
  if (directory_ != "/") entries.Insert("../");
  for (const DirEntry& entry : ListDirectory(directory_)) {
    if (entry.isDirectory) entries.Insert(entry.name + "/");
  }
  tree_->SetItems(std::move(entries));
  name_->SetData(directory_);
}

bool ChangeDirDialog::NamedDirectory(std::string& directory) const {
  const std::string& text = name_->data();
  // Empty text means the shown directory; text starting with "/" or "~" is used as it is; anything
  // else is relative to the shown directory, so "a" with "/tmp/" shown gives "/tmp/a".
  const std::string path = ExpandPath(text.empty() ? directory_ : (text[0] == '/' || text[0] == '~' ? text : directory_ + text));
  if (!DirectoryExists(path)) {
    ErrorBox("Invalid directory");
    return false;
  }
  directory = path;
  return true;
}

bool ChangeDirDialog::Valid(Command command) {
  // Built, the dialog is valid (ValidView); what the user chose is checked on closing.
  if (command == kCmCancel || command == kCmValid) return true;
  std::string directory;
  if (!NamedDirectory(directory)) {
    // Focus returns to the input line so the user can correct the path.
    name_->Select();
    return false;
  }
  // Only the OK path reaches this point, so the directory changes only on a successful close.
  if (!ChangeDirectory(directory)) {
    ErrorBox("Invalid directory");
    return false;
  }
  return true;
}

bool ChangeDirDialog::HandleEvent(const UiEvent& event) {
  const bool chdir = event.IsCommand(kCmChdir) ||
                     (event.kind == EventKind::kBroadcast && event.command == kCmListItemSelected && event.info == tree_);
  if (chdir) {
    std::string directory;
    if (NamedDirectory(directory)) ShowDirectory(directory);
    // Consumed even when the path is invalid; NamedDirectory has already shown the error box.
    return true;
  }
  if (event.IsCommand(kCmRevert)) {
    ShowDirectory(start_);
    return true;
  }
  return Dialog::HandleEvent(event);
}

}  // namespace qv::tui
