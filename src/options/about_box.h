// Help > About: the program's name and purpose with the free memory and disk space.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/textui/dialog.h"

namespace qv {

// Where the figures of the box come from: the host's free memory and the free space of the
// current directory's file system, unless a test puts in its own.
struct SystemFigures {
  std::function<std::uint64_t()> freeMemory;
  std::function<std::uint64_t()> freeDisk;
};
SystemFigures HostFigures();

// The seven rows of the box's text for the given free bytes (centred rows marked).
std::string AboutText(std::uint64_t freeMemory, std::uint64_t freeDisk);

// The "About" dialog with the figures taken now; not executed.
std::unique_ptr<tui::Dialog> DisplayAboutBox(const SystemFigures& figures = HostFigures());

// Builds the box and executes it on the desktop.
void DoAbout(const SystemFigures& figures = HostFigures());

}  // namespace qv
