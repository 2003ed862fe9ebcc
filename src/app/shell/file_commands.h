// The file commands of the File menu that go with the text file window: View Text File,
// Delete File and Change Directory.
#pragma once

namespace qv {

// Asks for a text file and opens it in a file window.
void ViewTextFile();
// Asks for a file, confirms, and deletes it.
void DeleteFileCommand();
// The change-directory dialog.
void ChangeDirCommand();

}  // namespace qv
