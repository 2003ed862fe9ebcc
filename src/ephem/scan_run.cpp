#include "ephem/scan_run.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <numeric>
#include <thread>

#include "core/memory_budget.h"
#include "platform/host/files.h"
#include "platform/host/paths.h"

namespace qv {

namespace {

// Files evaluated together before their outcomes are taken in order: large enough to keep
// the cores busy, small enough that Esc ends the scan soon and little work is thrown away.
constexpr std::size_t kBlockSize = 256;
// What one more line of the list costs: the line and its place in the list.
constexpr std::uint64_t kLineBytes = sizeof(ObjectData) + 2 * sizeof(void*);

unsigned ThreadCount(unsigned asked) {
  if (asked != 0) return asked;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

// Evaluates files [first, first + outcomes.size()) on `threads` threads.
void EvaluateBlock(const std::vector<std::string>& files, std::size_t first,
                   const std::function<ScanOutcome(const std::string&)>& evaluate,
                   std::vector<ScanOutcome>& outcomes, unsigned threads) {
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < outcomes.size();) {
      try {
        outcomes[i] = evaluate(files[first + i]);
      } catch (...) {
        outcomes[i].failure = std::current_exception();
      }
    }
  };
  std::vector<std::thread> helpers;
  const unsigned count = std::min<unsigned>(threads, static_cast<unsigned>(outcomes.size()));
  for (unsigned t = 1; t < count; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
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
  ScanRun run;
  MemoryBudget budget;
  std::vector<std::size_t> fileOfLine;
  const int n = static_cast<int>(files.size());
  const unsigned threadCount = ThreadCount(threads);
  std::vector<ScanOutcome> outcomes;
  bool stopped = false;
  for (std::size_t first = 0; first < files.size() && !stopped; first += kBlockSize) {
    outcomes.assign(std::min(kBlockSize, files.size() - first), ScanOutcome{});
    EvaluateBlock(files, first, evaluate, outcomes, threadCount);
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

  // Sorted on the key; among equal keys the line of the later file comes first.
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
