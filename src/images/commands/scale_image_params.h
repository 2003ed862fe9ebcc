// The dialog of Background & Range and of Scale (ScaleImageParams).
#pragma once

namespace qv {

// With `display` the display background and range as whole numbers ("Display Params"),
// otherwise the low and high percentages of the scaling ("Scale Image"), whose sum must
// stay below 100. On OK `a` and `b` take the values entered; on Cancel they stay.
void ScaleImageParams(bool display, float& a, float& b);

}  // namespace qv
