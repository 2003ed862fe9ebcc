// Files and directories of the host, with results instead of errors: every operation says
// whether it worked, and callers decide what the user is told.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// A file opened for reading only. Reads never go past the end of the file: they return
// how many bytes were read.
class ReadOnlyFile {
 public:
  ReadOnlyFile() = default;
  explicit ReadOnlyFile(const std::string& path);
  ~ReadOnlyFile();
  ReadOnlyFile(ReadOnlyFile&& other) noexcept;
  ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  std::size_t Read(void* buffer, std::size_t count);
  // Reads exactly `count` bytes or reports false (with the bytes read so far in buffer).
  bool ReadExactly(void* buffer, std::size_t count);
  // Moves to `offset` from the start. A position past the end is taken as well (reads then
  // deliver nothing) but reported false, as is a failure to move.
  bool Seek(std::uint64_t offset);
  std::uint64_t Position() const;
  std::uint64_t Size() const;
  bool AtEnd() const;
  // One text line without its line end (CR LF, LF or CR alone); false at the end of file.
  bool ReadLine(std::string& line);
  void Close();

 private:
  std::FILE* file_ = nullptr;
};

struct DirEntry {
  std::string name;
  bool isDirectory = false;
  std::uint64_t size = 0;
};

bool FileExists(const std::string& path);
// Nothing is at `path`, or a regular file: a new file can be renamed to it.
bool PathTakesAFile(const std::string& path);      // a regular file (or a link to one)
bool DirectoryExists(const std::string& path);
bool DeleteFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);
// Creates an empty file, or empties an existing one.
bool CreateFile(const std::string& path);
// Appends `bytes` to the file (created if missing) and flushes them to the disk. False when
// any of it could not be written; a regular file is then cut back to its former length, so
// what it held before stays whole.
bool AppendToFile(const std::string& path, const std::string& bytes);
// Length of a regular file in bytes; nothing when there is none.
std::optional<std::uint64_t> FileSize(const std::string& path);
// Cuts (or extends with zeros) the file to `size` bytes.
bool TruncateFile(const std::string& path, std::uint64_t size);
// The whole file as bytes; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Writes `contents` so that a crash or a full disk during the write cannot leave a damaged
// file behind: the bytes go to a new file beside it, which then replaces the old one.
bool WriteFileReplacing(const std::string& path, const std::string& contents);
// Makes the directory entries of `directory` (its creations, renames and deletions) durable:
// a rename is only sure to survive a crash once its directory is synced.
bool SyncDirectory(const std::string& directory);

// Entries of a directory, "." and ".." left out, sorted by name; empty when it cannot be read.
std::vector<DirEntry> ListDirectory(const std::string& directory);

std::string CurrentDirectory();  // with a trailing "/"
bool ChangeDirectory(const std::string& directory);
// The current directory changed to `directory` for the lifetime of the object (left as it is
// when `directory` is empty or cannot be entered), and the one it left put back afterwards,
// whatever happened in between: the file dialogs open in the directories of the settings.
class DirectoryScope {
 public:
  explicit DirectoryScope(const std::string& directory);
  ~DirectoryScope();
  DirectoryScope(const DirectoryScope&) = delete;
  DirectoryScope& operator=(const DirectoryScope&) = delete;

 private:
  std::string previous_;
};
std::string HomeDirectory();     // with a trailing "/"

// What the program could still allocate: the host's available memory, in bytes.
std::uint64_t FreeMemory();
// Free space of the file system holding `directory`, in bytes; 0 when it cannot be asked.
std::uint64_t FreeDiskSpace(const std::string& directory);

}  // namespace qv
