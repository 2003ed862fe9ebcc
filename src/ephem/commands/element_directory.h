// What the element file dialogs share.
#pragma once

namespace qv {

// The history list of the element file dialogs.
inline constexpr int hlLoadElem = 125;

}  // namespace qv
