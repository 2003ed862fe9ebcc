// The file commands of the File menu that go with the text file window: View Text File,
// Delete File and Change Directory.
#pragma once

#include <string>

namespace qv {

// Opens `fileName` in a text file window on the desktop, printing with the settings'
// printer codes; the window stays open when the caller returns.
void OpenFileWindow(const std::string& fileName);
// Asks for a text file and opens it in a file window.
void ViewTextFile();
// Asks for a file, confirms, and deletes it.
void DeleteFileCommand();
// The change-directory dialog.
void ChangeDirCommand();

}  // namespace qv
