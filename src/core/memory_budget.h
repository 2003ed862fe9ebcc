// The free-memory test made before every pixel row and working buffer is allocated, so that
// a frame too large for the machine gives a message instead of a failure.
#pragma once

#include <cstdint>

namespace qv {

// Where the free memory is read from: the host's available memory (qv::FreeMemory) unless a
// test installs a probe of its own.
using FreeMemoryProbe = std::uint64_t (*)();
// Installs `probe` (null: the host's) and returns the one it replaces.
FreeMemoryProbe SetFreeMemoryProbe(FreeMemoryProbe probe);
std::uint64_t AvailableMemory();

// The free memory read once, then counted down by each block taken, so that a loop over
// 2056 rows asks the host only once.
class MemoryBudget {
 public:
  MemoryBudget() : left_(AvailableMemory()) {}
  // True (and the bytes counted as used) when `bytes` still fit.
  bool Take(std::uint64_t bytes) {
    if (bytes > left_) return false;
    left_ -= bytes;
    return true;
  }

 private:
  std::uint64_t left_;
};

}  // namespace qv
