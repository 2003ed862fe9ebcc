/*
 * Converts a table file into a text catalogue in two passes. ImportCatalogueFile streams the input
 * through LineReader into TableImport and writes each catalogue line at once to a PendingFile
 * named after the output plus ".part". For each star it keeps only the key, form and clipped flag.
 * After the input ends, RepeatedLines sorts the keys to find stars written more than once. With
 * none, the ".part" file takes the output's name; otherwise RemoveRepeatedLines copies it to a
 * ".part2" file without the later copies, and that file is renamed instead. Every failure returns
 * before any rename, and each PendingFile's destructor deletes its unfinished file.
 */
#include "catalogues/import/catalogue_import_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/text_utils.h"

namespace qv::import {

namespace {

// Progress is reported once every 65536 lines read, then once more with the total at the end.
constexpr std::uint64_t kProgressEvery = 1 << 16;  // lines
constexpr std::size_t kBufferSize = 1 << 20;

// Lines of a C stream, without their line ends (LF or CR LF).
class LineReader {
 public:
  explicit LineReader(std::FILE* file) : file_(file) {}
  ~LineReader() { std::free(buffer_); }
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  bool Next(std::string_view& line) {
    // getline reuses and grows buffer_, so the returned view stays valid only until the next call
    // or the reader's destruction. It returns -1 both at end of file and on a read error; callers
    // tell the two apart with ferror.
    const ssize_t length = ::getline(&buffer_, &capacity_, file_);
    if (length < 0) return false;
    std::size_t size = static_cast<std::size_t>(length);
    // Only a final LF and one CR before it are removed, so "abc\r\n" gives "abc"; a last line
    // without LF is kept whole.
    if (size > 0 && buffer_[size - 1] == '\n') --size;
    if (size > 0 && buffer_[size - 1] == '\r') --size;
    line = std::string_view(buffer_, size);
    return true;
  }

 private:
  std::FILE* file_;
  char* buffer_ = nullptr;
  std::size_t capacity_ = 0;
};

// A file being written under a temporary name that takes its final name on Commit, and is
// removed if it never does.
class PendingFile {
 public:
  // When fopen fails, file_ stays null, so callers must check IsOpen before WriteLine or Close.
  PendingFile(std::string finalPath, const char* suffix)
      : finalPath_(std::move(finalPath)), path_(finalPath_ + suffix) {
    file_ = std::fopen(path_.c_str(), "wb");
    if (file_) std::setvbuf(file_, nullptr, _IOFBF, kBufferSize);
  }
  ~PendingFile() {
    if (file_) std::fclose(file_);
    // Unless Commit succeeded, the temporary name is deleted, so any early return in the callers
    // leaves no partial catalogue behind.
    if (!committed_) std::remove(path_.c_str());
  }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }

  void WriteLine(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputs(kCrLf, file_);
  }

  // Closes the file; false when anything written did not reach the file system. (No fsync:
  // a catalogue is made again from its table in seconds, and syncing hundreds of megabytes
  // would cost more than the conversion.)
  bool Close() {
    // WriteLine does not check fwrite, so ferror catches any earlier failed write, and fflush
    // pushes out the buffered rest. fclose runs even when these fail, so the handle is released
    // either way.
    bool ok = std::ferror(file_) == 0 && std::fflush(file_) == 0;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
  }

  bool Commit() {
    // The final file is replaced only here; if rename fails, the destructor still removes the
    // temporary file.
    committed_ = std::rename(path_.c_str(), finalPath_.c_str()) == 0;
    return committed_;
  }

 private:
  std::string finalPath_;
  std::string path_;
  std::FILE* file_ = nullptr;
  bool committed_ = false;
};

// Reads errno, so it must be called straight after the failing C call, e.g. "Cannot open x.csv: No
// such file or directory.".
std::string SystemError(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno) + ".";
}

// The place of a catalogue line: its first six numbers after the designation's columns.
std::string_view PlaceOf(std::string_view line) {
  constexpr std::size_t kDesignationColumns = 16;
  constexpr int kPlaceNumbers = 6;
  if (line.size() <= kDesignationColumns) return {};
  std::size_t end = kDesignationColumns;
  // Each round skips the blanks before a number and then the number. With RA "hh mm ss.sssss" and
  // Dec "+dd mm ss.ssss", the sixth number ends just before the motions or magnitude. A line with
  // fewer numbers yields its whole rest after column 16.
  for (int n = 0; n < kPlaceNumbers; ++n) {
    end = line.find_first_not_of(' ', end);
    if (end == std::string_view::npos) return line.substr(kDesignationColumns);
    end = line.find(' ', end);
    if (end == std::string_view::npos) return line.substr(kDesignationColumns);
  }
  return line.substr(kDesignationColumns, end - kDesignationColumns);
}

// The stars whose key was written before, by their position in the file; `repeatedKeys`
// gets the keys written more than once, in order.
std::vector<bool> RepeatedLines(const std::vector<std::uint64_t>& keys, std::vector<std::uint64_t>& repeatedKeys) {
  // A star's key list is sorted in a copy; when no two neighbours are equal, the empty result
  // tells the caller nothing needs removing, and repeatedKeys is left untouched.
  std::vector<std::uint64_t> sorted(keys);
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) return {};
  repeatedKeys.clear();
  // repeatedKeys comes out sorted and without duplicates, as the lower_bound lookups need: keys
  // 5,3,5,5,7,3 sort to 3,3,5,5,5,7 and give 3,5.
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    if (sorted[i] == sorted[i - 1] && (repeatedKeys.empty() || repeatedKeys.back() != sorted[i])) {
      repeatedKeys.push_back(sorted[i]);
    }
  }
  // Freeing the sorted copy before the per-line flags are built keeps peak memory at the sort.
  sorted.clear();
  sorted.shrink_to_fit();
  // The first line of each repeated key stays; the later ones go.
  std::vector<bool> seen(repeatedKeys.size(), false);
  std::vector<bool> repeated(keys.size(), false);
  // For keys 5,3,5,5,7,3 the flags are false,false,true,true,false,true: the first line of a key
  // marks it seen, and every later one is flagged.
  for (std::size_t line = 0; line < keys.size(); ++line) {
    const auto it = std::lower_bound(repeatedKeys.begin(), repeatedKeys.end(), keys[line]);
    if (it == repeatedKeys.end() || *it != keys[line]) continue;
    const std::size_t index = static_cast<std::size_t>(it - repeatedKeys.begin());
    repeated[line] = seen[index];
    seen[index] = true;
  }
  return repeated;
}

// Copies the catalogue without its repeated lines and corrects the summary; a repeated line
// whose place differs from the first line of its star is counted.
bool RemoveRepeatedLines(const std::string& from, PendingFile& to, const std::vector<bool>& repeated,
                         const std::vector<std::uint64_t>& keys, const std::vector<std::uint64_t>& repeatedKeys,
                         const std::vector<TableImport::Form>& forms, const std::vector<bool>& clipped,
                         ImportSummary& summary, std::string& error) {
  // keys, forms, clipped and repeated are indexed by line number in the file as written, so the
  // n-th line read must be the n-th star; the loop stops at whichever ends first.
  std::FILE* file = std::fopen(from.c_str(), "rb");
  if (!file) {
    error = SystemError("Cannot read", from);
    return false;
  }
  LineReader reader(file);
  std::string_view line;
  // The place of each repeated key's kept first line is copied into a string, because the reader's
  // buffer is overwritten by the next line. A first line always comes before its repeats, so it is
  // set before any comparison.
  std::vector<std::string> firstPlaces(repeatedKeys.size());
  for (std::size_t n = 0; n < repeated.size() && reader.Next(line); ++n) {
    const auto it = std::lower_bound(repeatedKeys.begin(), repeatedKeys.end(), keys[n]);
    const bool listedAgain = it != repeatedKeys.end() && *it == keys[n];
    std::string* firstPlace = listedAgain ? &firstPlaces[static_cast<std::size_t>(it - repeatedKeys.begin())] : nullptr;
    if (!repeated[n]) {
      if (firstPlace) *firstPlace = PlaceOf(line);
      to.WriteLine(line);
      continue;
    }
    // TableImport's summary already counted the dropped line, so written and the form counts are
    // taken back to describe only the lines that remain.
    ++summary.repeated;
    if (firstPlace && *firstPlace != PlaceOf(line)) ++summary.repeatedElsewhere;
    --summary.written;
    if (forms[n] == TableImport::Form::kNoMotion) --summary.withoutMotion;
    if (forms[n] == TableImport::Form::kMotionOutOfRange) --summary.motionOutOfRange;
    if (clipped[n]) --summary.clippedMagnitude;
  }
  std::fclose(file);
  return true;
}

}  // namespace

ImportOutcome ImportCatalogueFile(const std::string& input, const std::string& output,
                                  const ImportOptions& options,
                                  const std::function<void(std::uint64_t)>& progress) {
  ImportOutcome outcome;
  // With "-" the standard input is read and never closed here.
  const bool standardInput = input == "-";
  std::FILE* in = standardInput ? stdin : std::fopen(input.c_str(), "rb");
  if (!in) {
    outcome.error = SystemError("Cannot open", input);
    return outcome;
  }
  PendingFile out(output, ".part");
  if (!out.IsOpen()) {
    outcome.error = SystemError("Cannot create", out.path());
    if (!standardInput) std::fclose(in);
    return outcome;
  }

  TableImport import(options);
  std::vector<std::uint64_t> keys;
  std::vector<TableImport::Form> forms;
  std::vector<bool> clipped;
  {
    LineReader reader(in);
    std::string_view text;
    std::string line;
    std::uint64_t key = 0;
    std::uint64_t lines = 0;
    bool failed = false;
    // Feed takes the line read, and More yields further stars from the same text until kNothing.
    // Each star is written at once, and kError ends the reading.
    while (!failed && reader.Next(text)) {
      if (progress && ++lines % kProgressEvery == 0) progress(lines);
      // A line may hold many stars (a VOTable written on one line).
      for (TableImport::LineResult result = import.Feed(text, line, key);
           result != TableImport::LineResult::kNothing; result = import.More(line, key)) {
        if (result == TableImport::LineResult::kError) {
          failed = true;
          break;
        }
        out.WriteLine(line);
        keys.push_back(key);
        forms.push_back(import.lastForm());
        clipped.push_back(import.lastClipped());
      }
    }
    if (progress) progress(lines);
    // ferror must be read before fclose, since getline's -1 looks the same for end of file and a
    // failed read.
    const bool readFault = std::ferror(in) != 0;
    if (!standardInput) std::fclose(in);
    // A table error, from Feed/More or from Finish, is reported ahead of a read fault; either way
    // the .part file is removed by out's destructor.
    if (failed || !import.Finish()) {
      outcome.error = import.error();
      return outcome;
    }
    if (readFault) {
      outcome.error = "Cannot read " + input + " to its end.";
      return outcome;
    }
  }
  // The file must be closed before RemoveRepeatedLines reads it back and before it is renamed.
  if (!out.Close()) {
    outcome.error = SystemError("Cannot write", out.path());
    return outcome;
  }
  // Taken before RemoveRepeatedLines, which corrects these counts for the lines it drops.
  outcome.summary = import.summary();

  std::vector<std::uint64_t> repeatedKeys;
  const std::vector<bool> repeated = RepeatedLines(keys, repeatedKeys);
  if (repeated.empty()) {
    if (!out.Commit()) {
      outcome.error = SystemError("Cannot rename the catalogue to", output);
      return outcome;
    }
  } else {
    // A second temporary name, so ".part" can be read while this is written; out is never
    // committed in this branch, so its destructor deletes ".part".
    PendingFile unique(output, ".part2");
    if (!unique.IsOpen()) {
      outcome.error = SystemError("Cannot create", unique.path());
      return outcome;
    }
    if (!RemoveRepeatedLines(out.path(), unique, repeated, keys, repeatedKeys, forms, clipped, outcome.summary,
                             outcome.error)) {
      return outcome;
    }
    if (!unique.Close()) {
      outcome.error = SystemError("Cannot write", unique.path());
      return outcome;
    }
    if (!unique.Commit()) {
      outcome.error = SystemError("Cannot rename the catalogue to", output);
      return outcome;
    }
  }
  outcome.ok = true;
  return outcome;
}

}  // namespace qv::import
