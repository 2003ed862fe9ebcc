// How the dialogs of this folder get the validator of their real-number fields: the program's
// real range validator belongs to the application shell, which hands a maker of it down.
#pragma once

#include <functional>
#include <memory>

#include "platform/textui/validators.h"

namespace qv {

// Makes the validator of a real-number field that accepts min..max.
using RealValidatorFactory = std::function<std::unique_ptr<tui::Validator>(float min, float max)>;

}  // namespace qv
