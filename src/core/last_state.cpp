/*
 * Holds the run's one `LastState` and resets it to defaults dated today.
 */
#include "core/last_state.h"

#include "platform/host/clock.h"

namespace qv {

LastStateType LastState;

void LastStateType::Init() {
  *this = LastStateType{};
  const DateTime today = Clock::Now();
  Yr = today.year;
  M = today.month;
  Dy = today.day;
}

}  // namespace qv
