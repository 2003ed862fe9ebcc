// The part the element scan and the opposition scan share: the element files of the element
// directory, and the run over them (or over any numbered list of objects, such as the orbit
// store's) that evaluates the objects in parallel on the machine's cores and takes their
// outcomes in the list's order, as a sequential scan would, with the progress, the Esc check,
// the messages of files that cannot be opened and the memory test per object.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "ephem/object_list.h"

namespace qv {

// The files of `directory` whose names match `mask` (upper and lower case alike), in the
// order the directory listing gives them (by name); subdirectories are left out.
std::vector<std::string> ElementFileNames(const std::string& directory, const std::string& mask);

// What one element file (or object) gave.
struct ScanOutcome {
  enum class Kind {
    kCannotOpen,   // the file could not be opened: `message` says so
    kNotValid,     // no elements could be read from it (skipped silently, counted)
    kNotSearched,  // valid elements the scan does not look at (no line taken)
    kNotListed,    // a line was taken and dropped by the limits
    kListed,       // `line` goes into the list
  };
  Kind kind = Kind::kNotValid;
  std::string message;
  ObjectData line;
  // What the evaluation threw (an orbit solver that ends the program): raised again when the
  // file's turn comes, so the scan ends where a sequential one would.
  std::exception_ptr failure;
};

// What the run tells while it goes, and how it learns to stop.
class ScanProgress {
 public:
  virtual ~ScanProgress() = default;
  // File (or object) k of n (1-based) is taken.
  virtual void File(int k, int n) = 0;
  // A file could not be opened; `message` is what the element reader says.
  virtual void CannotOpen(const std::string& message) = 0;
  // Asked after every file or object: true ends the scan after it.
  virtual bool StopRequested() = 0;
};

enum class ScanOrder {
  kDescending,  // highest key first, as ObjList::Insert keeps it
  kAscending,   // lowest key first, as ObjList::InsertReverse keeps it
};

struct ScanRun {
  std::vector<ObjectData> lines;  // in the order of the table
  int skipped = 0;                // files that could not be opened or gave no elements
  bool outOfMemory = false;       // the memory test failed: no table
};

// Evaluates every file with `evaluate` (called from several threads at once; it must only
// read shared data) and collects the listed lines sorted on ObjectData::Alt in `order`, equal
// keys with the later file first: the order ObjList's insertions give, sorted once at the
// end instead of line by line. `threads` 0 takes the machine's cores.
ScanRun RunScan(const std::vector<std::string>& files,
                const std::function<ScanOutcome(const std::string& file)>& evaluate, ScanOrder order,
                ScanProgress& progress, unsigned threads = 0);

// The same run over objects 0 .. count - 1, each evaluated by `evaluate(index)`.
ScanRun RunScan(std::size_t count, const std::function<ScanOutcome(std::size_t index)>& evaluate,
                ScanOrder order, ScanProgress& progress, unsigned threads = 0);

}  // namespace qv
