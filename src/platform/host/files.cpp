/*
 * Wraps the POSIX file and directory calls the program needs behind plain results, where false,
 * nullopt, zero or an empty list stand for failure. ReadOnlyFile owns one stdio stream, refuses
 * directories, and treats a closed stream as empty in every read, seek and size query. The writing
 * helpers flush and fsync before reporting success. WriteFileReplacing goes through a sibling
 * ".new" file and a rename, which SyncDirectory can then make durable. A directory given as ""
 * means the current one, and CurrentDirectory and HomeDirectory return paths ending in "/".
 */
#include "platform/host/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <limits>

namespace qv {

ReadOnlyFile::ReadOnlyFile(const std::string& path) {
  struct stat info;
  // Directories open fine with fopen on Linux but cannot be read; refuse them here.
  if (::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return;
  // fopen also gives nullptr on failure, so every member checks file_ before touching the stream.
  file_ = std::fopen(path.c_str(), "rb");
}

ReadOnlyFile::~ReadOnlyFile() { Close(); }

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept : file_(other.file_) {
  // Nulling the source keeps its destructor's Close from closing the stream that now belongs to
  // this object.
  other.file_ = nullptr;
}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
  // A self-move would otherwise close the stream and then copy back the null it left.
  if (this != &other) {
    Close();
    file_ = other.file_;
    other.file_ = nullptr;
  }
  return *this;
}

std::size_t ReadOnlyFile::Read(void* buffer, std::size_t count) {
  if (!file_ || count == 0) return 0;
  return std::fread(buffer, 1, count, file_);
}

bool ReadOnlyFile::ReadExactly(void* buffer, std::size_t count) {
  // A short read, from end of file or an error, counts as failure; the bytes read so far stay in
  // buffer.
  return Read(buffer, count) == count;
}

bool ReadOnlyFile::Seek(std::uint64_t offset) {
  // Offsets beyond off_t's range would turn negative in the cast below, so they are refused before
  // seeking.
  if (!file_ || offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
  // A position past the end is still taken, so that the reads after it deliver nothing
  // instead of the bytes at the old position; the caller learns of it from the result.
  const bool inside = offset <= Size();
  return fseeko(file_, static_cast<off_t>(offset), SEEK_SET) == 0 && inside;
}

std::uint64_t ReadOnlyFile::Position() const {
  if (!file_) return 0;
  const off_t position = ftello(file_);
  // A failed ftello (-1) is reported as position 0.
  return position < 0 ? 0 : static_cast<std::uint64_t>(position);
}

std::uint64_t ReadOnlyFile::Size() const {
  if (!file_) return 0;
  struct stat info;
  // The size comes from fstat, so it follows the file on disk, not where the stream stands.
  if (::fstat(fileno(file_), &info) != 0) return 0;
  return static_cast<std::uint64_t>(info.st_size);
}

// A position that Seek put past the size also counts as the end.
bool ReadOnlyFile::AtEnd() const { return !file_ || Position() >= Size(); }

bool ReadOnlyFile::ReadLine(std::string& line) {
  line.clear();
  if (!file_) return false;
  // Reading one character before the loop tells end of file (false) apart from an empty line
  // (true).
  int c = std::fgetc(file_);
  if (c == EOF) return false;
  while (c != EOF && c != '\n' && c != '\r') {
    line += static_cast<char>(c);
    c = std::fgetc(file_);
  }
  // A \r followed by \n is one line end; after a lone \r the character read is pushed back.
  // Example: "ab\r\ncd\rx" gives "ab", "cd", "x", then false.
  if (c == '\r') {
    const int next = std::fgetc(file_);
    if (next != '\n' && next != EOF) std::ungetc(next, file_);
  }
  return true;
}

void ReadOnlyFile::Close() {
  // Nulling file_ makes a second Close, such as the destructor's after an explicit one, do
  // nothing.
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool FileExists(const std::string& path) {
  struct stat info;
  // stat follows symbolic links, so a link to a regular file counts; directories, devices and
  // pipes do not.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PathTakesAFile(const std::string& path) {
  struct stat info {};
  // A missing path is free for a new file; any other stat failure counts as not, and an existing
  // path only when it is a regular file.
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT;
  return S_ISREG(info.st_mode);
}

bool DeleteFile(const std::string& path) {
  // Only regular files are unlinked; a directory or missing path gives false without calling
  // unlink.
  return FileExists(path) && ::unlink(path.c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool CreateFile(const std::string& path) {
  // "wb" creates the file or cuts an existing one to zero bytes.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  return std::fclose(file) == 0;
}

bool AppendToFile(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (!file) return false;
  struct stat before {};
  // The size before the append is what a failed write is cut back to; when fstat failed nothing is
  // truncated.
  const bool sized = fstat(fileno(file), &before) == 0;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fflush runs even after a failed fwrite, and fsync only when both worked, so true means fsync
  // accepted the bytes.
  ok = std::fflush(file) == 0 && ok;
  ok = ok && fsync(fileno(file)) == 0;
  // A write that failed half-way leaves a broken line; cut the file back to what it held.
  if (!ok && sized && S_ISREG(before.st_mode)) {
    if (ftruncate(fileno(file), before.st_size) != 0) {
      // Nothing more can be done; the caller reports the failed write.
    }
  }
  // fclose runs on every path once the file is open, and its failure also fails the append.
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
  struct stat info {};
  // Missing paths and anything but a regular file give nothing.
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

bool TruncateFile(const std::string& path, std::uint64_t size) {
  // truncate shortens the file, or lengthens it with zero bytes when size is larger.
  return truncate(path.c_str(), static_cast<off_t>(size)) == 0;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  ReadOnlyFile file(path);
  if (!file.IsOpen()) return std::nullopt;
  // The buffer is sized from fstat and then cut to what fread delivered, so a file that shrank
  // meanwhile gives a shorter string.
  std::string contents(file.Size(), '\0');
  contents.resize(file.Read(contents.data(), contents.size()));
  return contents;
}

bool WriteFileReplacing(const std::string& path, const std::string& contents) {
  // The contents go to path + ".new" first, overwriting any such file, so path keeps its old
  // contents until the rename.
  const std::string temporary = path + ".new";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
  ok = std::fflush(file) == 0 && ok;
  ok = ::fsync(fileno(file)) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  // On any failure the temporary file is removed and path stays as it was.
  if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool SyncDirectory(const std::string& directory) {
  // An fsync of the directory itself persists entries just created or renamed in it, such as the
  // rename of WriteFileReplacing.
  const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  // close runs even when fsync failed; either failure gives false.
  return ::close(fd) == 0 && ok;
}

std::vector<DirEntry> ListDirectory(const std::string& directory) {
  std::vector<DirEntry> entries;
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (!dir) return entries;
  // Example: "photos" becomes "photos/", "" becomes "./".
  std::string base = directory.empty() ? "./" : directory;
  if (base.back() != '/') base += '/';
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info;
    // An entry gone since readdir, or a link whose target is missing, is skipped; stat follows
    // links, so a link to a directory lists as a directory.
    if (::stat((base + name).c_str(), &info) != 0) continue;
    entries.push_back({name, S_ISDIR(info.st_mode), static_cast<std::uint64_t>(info.st_size)});
  }
  ::closedir(dir);
  // Names compare byte by byte, so upper case sorts before lower case.
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return entries;
}

std::string CurrentDirectory() {
  std::string buffer(4096, '\0');
  // A working directory longer than the 4096-byte buffer also fails here and falls back to "./".
  if (!::getcwd(buffer.data(), buffer.size())) return "./";
  // getcwd writes a terminating zero inside the buffer; cutting there drops the unused bytes.
  buffer.resize(buffer.find('\0'));
  if (buffer.empty() || buffer.back() != '/') buffer += '/';
  return buffer;
}

bool ChangeDirectory(const std::string& directory) { return ::chdir(directory.c_str()) == 0; }

DirectoryScope::DirectoryScope(const std::string& directory) : previous_(CurrentDirectory()) {
  // An empty directory keeps the current one; a failed change is not reported, and the destructor
  // still returns to previous_.
  if (!directory.empty()) ChangeDirectory(directory);
}

DirectoryScope::~DirectoryScope() { ChangeDirectory(previous_); }

std::string HomeDirectory() {
  std::string home;
  // HOME wins when set and non-empty, then the password entry of the real user, then "/".
  if (const char* env = std::getenv("HOME"); env && *env) {
    home = env;
  } else if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) {
    home = entry->pw_dir;
  } else {
    home = "/";
  }
  if (home.back() != '/') home += '/';
  return home;
}

std::uint64_t FreeMemory() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  std::uint64_t kilobytes = 0;
  std::string unit;
  // Each /proc/meminfo line reads as key, number and unit: "MemAvailable: 2048 kB" gives 2048 ×
  // 1024 = 2097152 bytes.
  while (meminfo >> key >> kilobytes >> unit) {
    if (key == "MemAvailable:") return kilobytes * 1024;
  }
  // Without MemAvailable, free physical pages times the page size is used; 0 when either is
  // unknown.
  const long pages = ::sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  return pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * pageSize : 0;
}

std::uint64_t FreeDiskSpace(const std::string& directory) {
  struct statvfs info;
  if (::statvfs(directory.empty() ? "." : directory.c_str(), &info) != 0) return 0;
  // f_bavail counts blocks open to unprivileged users, in units of f_frsize; 0 also stands for a
  // failed statvfs.
  return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

}  // namespace qv
