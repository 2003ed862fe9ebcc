/*
 * Runs a modal file chooser: a name line with history, a list of the directory's subdirectories
 * and mask-matching files, and a line showing directory and mask. On closing, Valid reads the name
 * line: a wildcard sets a new mask and a directory name a new directory, both keeping the dialog
 * open; anything else becomes the chosen file.
 */
#include "platform/textui/file_dialog.h"

#include <algorithm>
#include <memory>

#include "platform/host/files.h"
#include "platform/host/paths.h"
#include "platform/textui/button.h"
#include "platform/textui/history.h"
#include "platform/textui/input_line.h"
#include "platform/textui/key_text.h"
#include "platform/textui/label.h"
#include "platform/textui/list_box.h"
#include "platform/textui/program.h"
#include "platform/textui/static_text.h"

namespace qv::tui {

namespace {

constexpr int kWidth = 50;
constexpr int kHeight = 19;
constexpr int kMaxPathLength = 255;

bool HasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

// Strips only spaces; all spaces give an empty string, and "  a b " gives "a b".
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

FileDialog::FileDialog(const std::string& wildcard, std::string title, const std::string& inputLabel,
                       std::uint8_t flags, int historyId)
    : Dialog(kWidth, kHeight, std::move(title)) {
  const PathParts parts = SplitPath(wildcard);
  directory_ = parts.directory.empty() ? CurrentDirectory() : WithTrailingSlash(ExpandPath(parts.directory));
  mask_ = parts.name + parts.extension;
  if (mask_.empty()) mask_ = "*.*";

  name_ = Add<InputLine>(Rect(3, 3, 31, 4), kMaxPathLength);
  name_->SetData(mask_);
  Add<Label>(Rect(2, 2, 3 + DisplayLength(inputLabel) + 1, 3), inputLabel, name_);
  Add<History>(Rect(31, 3, 34, 4), name_, historyId);
  auto* bar = Add<ScrollBar>(Rect(33, 6, 34, 16));
  files_ = Add<ListBox>(Rect(3, 6, 33, 16), bar);
  Add<Label>(Rect(2, 5, 9, 6), "~F~iles", files_);
  Add<Button>(Rect(36, 3, 47, 5), (flags & kFileOKButton) ? "O~K~" : "~O~pen", kCmOK, kButtonDefault);
  Add<Button>(Rect(36, 6, 47, 8), "Cancel", kCmCancel);
  info_ = Add<StaticText>(Rect(2, 17, 48, 18), "");
  files_->OnFocusChange([this](int index) { name_->SetData(files_->items().at(index)); });
  ReadDirectory();
  name_->Select();
}

const std::vector<std::string>& FileDialog::items() const { return files_->items().items(); }

void FileDialog::ReadDirectory() {
  StringCollection entries;
  std::vector<std::string> directories;
  for (const DirEntry& entry : ListDirectory(directory_)) {
    // Directories are listed whatever the mask, with a trailing slash; "../" is left out only at
    // the root.
    if (entry.isDirectory) directories.push_back(entry.name + "/");
    else if (MatchesMask(entry.name, mask_)) entries.Insert(entry.name);
  }
  if (directory_ != "/") entries.Insert("../");
  for (std::string& d : directories) entries.Insert(std::move(d));
  files_->SetItems(std::move(entries));
  std::string shown = directory_ + mask_;
  const int room = info_->width();
  // A path too long for the line keeps its end behind "..": room 46 and a 60-character text give
  // ".." plus the last 44.
  if (static_cast<int>(shown.size()) > room) shown = ".." + shown.substr(shown.size() - (room - 2));
  info_->SetText(shown);
}

bool FileDialog::Valid(Command command) {
  // Built, the dialog is valid (ValidView); what the user chose is checked on closing.
  if (command == kCmCancel || command == kCmValid) return true;
  if (!Dialog::Valid(command)) return false;
  const std::string text = Trimmed(name_->data());
  if (text.empty()) return false;
  // Paths starting with / or ~ are taken as given, others relative to the shown directory.
  const std::string path = ExpandPath(text[0] == '/' || text[0] == '~' ? text : directory_ + text);
  // A wildcard changes the mask, and the directory only if its part exists; returning false keeps
  // the dialog open on the new listing.
  if (HasWildcard(text)) {
    const PathParts parts = SplitPath(path);
    if (DirectoryExists(parts.directory)) directory_ = WithTrailingSlash(parts.directory);
    mask_ = parts.name + parts.extension;
    ReadDirectory();
    name_->SetData(mask_);
    name_->Select();
    return false;
  }
  if (DirectoryExists(path)) {
    directory_ = WithTrailingSlash(path);
    ReadDirectory();
    name_->SetData(mask_);
    name_->Select();
    return false;
  }
  // An existing file whose name differs only in case is chosen with its own spelling; otherwise
  // the path is taken as typed.
  const auto existing = FindIgnoringCase(path);
  fileName_ = existing ? *existing : path;
  return true;
}

bool FileDialog::HandleEvent(const UiEvent& event) {
  // Only a selection from this dialog's own list ends it, and TryEnd runs Valid on whatever the
  // name line holds, so a directory name there enters it rather than closing.
  if (event.kind == EventKind::kBroadcast && event.command == kCmListItemSelected && event.info == files_) {
    TryEnd(kCmOK);
    return true;
  }
  return Dialog::HandleEvent(event);
}

std::string AskFileName(const std::string& wildcard, const std::string& title, std::uint8_t flags, int historyId) {
  Program* program = Program::Current();
  if (program == nullptr) return "";
  auto dialog = Program::ValidView(std::make_unique<FileDialog>(wildcard, title, "~N~ame", flags, historyId));
  // An empty string stands for no program, a dialog that could not be built, or Cancel.
  if (!dialog || program->ExecView(*dialog) == kCmCancel) return "";
  return dialog->FileName();
}

}  // namespace qv::tui
