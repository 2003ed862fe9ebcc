/*
 * Keeps the installed probe; `AvailableMemory` asks it when set and the host's `FreeMemory`
 * otherwise.
 */
#include "core/memory_budget.h"

#include "platform/host/files.h"

namespace qv {

namespace {
FreeMemoryProbe probe = nullptr;
}

FreeMemoryProbe SetFreeMemoryProbe(FreeMemoryProbe newProbe) {
  const FreeMemoryProbe previous = probe;
  probe = newProbe;
  return previous;
}

std::uint64_t AvailableMemory() { return probe != nullptr ? probe() : FreeMemory(); }

}  // namespace qv
