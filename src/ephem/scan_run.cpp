#include "ephem/scan_run.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <thread>

#include "core/index_worker.h"
#include "core/memory_budget.h"
#include "platform/host/files.h"
#include "platform/host/paths.h"

namespace qv {

namespace {

// Objects evaluated together before their outcomes are taken in order: large enough to keep
// the cores busy, small enough that Esc ends the scan soon and little work is thrown away.
constexpr std::size_t kBlockSize = 256;
// What one more line of the list costs: the line and its place in the list.
constexpr std::uint64_t kLineBytes = sizeof(ObjectData) + 2 * sizeof(void*);

unsigned ThreadCount(unsigned asked) {
  if (asked != 0) return asked;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

// Evaluates objects [first, first + outcomes.size()) on `threads` threads; what an object
// throws is its outcome's failure.
void EvaluateBlock(std::size_t first, const std::function<ScanOutcome(std::size_t)>& evaluate,
                   std::vector<ScanOutcome>& outcomes, unsigned threads) {
  ForEachIndex(outcomes.size(), static_cast<int>(threads), [&](std::size_t i) {
    try {
      outcomes[i] = evaluate(first + i);
    } catch (...) {
      outcomes[i].failure = std::current_exception();
    }
  });
}

}  // namespace

std::vector<std::string> ElementFileNames(const std::string& directory, const std::string& mask) {
  std::vector<std::string> files;
  const std::string folder = WithTrailingSlash(directory.empty() ? CurrentDirectory() : directory);
  for (const DirEntry& entry : ListDirectory(folder)) {
    if (!entry.isDirectory && MatchesMask(entry.name, mask)) files.push_back(folder + entry.name);
  }
  return files;
}

ScanRun RunScan(const std::vector<std::string>& files,
                const std::function<ScanOutcome(const std::string& file)>& evaluate, ScanOrder order,
                ScanProgress& progress, unsigned threads) {
  return RunScan(
      files.size(), [&](std::size_t index) { return evaluate(files[index]); }, order, progress, threads);
}

ScanRun RunScan(std::size_t count, const std::function<ScanOutcome(std::size_t index)>& evaluate,
                ScanOrder order, ScanProgress& progress, unsigned threads) {
  ScanRun run;
  MemoryBudget budget;
  std::vector<std::size_t> fileOfLine;
  const int n = static_cast<int>(count);
  const unsigned threadCount = ThreadCount(threads);
  std::vector<ScanOutcome> outcomes;
  bool stopped = false;
  for (std::size_t first = 0; first < count && !stopped; first += kBlockSize) {
    outcomes.assign(std::min(kBlockSize, count - first), ScanOutcome{});
    EvaluateBlock(first, evaluate, outcomes, threadCount);
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
      ScanOutcome& outcome = outcomes[i];
      progress.File(static_cast<int>(first + i) + 1, n);
      if (outcome.failure) std::rethrow_exception(outcome.failure);
      switch (outcome.kind) {
        case ScanOutcome::Kind::kCannotOpen:
          ++run.skipped;
          progress.CannotOpen(outcome.message);
          break;
        case ScanOutcome::Kind::kNotValid:
          ++run.skipped;
          break;
        case ScanOutcome::Kind::kNotSearched:
          break;
        case ScanOutcome::Kind::kNotListed:
        case ScanOutcome::Kind::kListed:
          if (!budget.Take(kLineBytes)) {
            run.lines.clear();
            run.outOfMemory = true;
            return run;
          }
          if (outcome.kind == ScanOutcome::Kind::kListed) {
            run.lines.push_back(std::move(outcome.line));
            fileOfLine.push_back(first + i);
          }
          break;
      }
      if (progress.StopRequested()) {
        stopped = true;
        break;
      }
    }
  }

  // Sorted on the key; among equal keys the line of the later object comes first.
  std::vector<std::size_t> index(run.lines.size());
  std::iota(index.begin(), index.end(), 0);
  std::sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) {
    const double ka = run.lines[a].Alt, kb = run.lines[b].Alt;
    if (ka != kb) return order == ScanOrder::kDescending ? ka > kb : ka < kb;
    return fileOfLine[a] > fileOfLine[b];
  });
  std::vector<ObjectData> sorted;
  sorted.reserve(index.size());
  for (std::size_t i : index) sorted.push_back(std::move(run.lines[i]));
  run.lines = std::move(sorted);
  return run;
}

}  // namespace qv
