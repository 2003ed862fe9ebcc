// The checks a test queued on the headless screen must all have run by its end: a run that
// ended before the point a check waits for (the program closed by a key too early, a window
// that never opened) has checked nothing there and must not pass as if it had. The fixtures
// that drive the program on the headless screen call this as they go.
#pragma once

#include <gtest/gtest.h>

#include <source_location>

#include "platform/screen/headless_screen.h"

namespace qv::testing {

// Fails the test once for each action still queued on `screen`, at the line that queued it.
inline void ExpectEveryCheckReached(const HeadlessScreen& screen) {
  for (const std::source_location& where : screen.UnrunActions())
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "The check queued here (in " << where.function_name() << ") never ran: the run ended before it.";
}

}  // namespace qv::testing
