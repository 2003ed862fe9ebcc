// Options > Observatory: the observer's place, time zone, code, telescope drive and names.
#pragma once

namespace qv {

// The "Observatory" dialog on InitData. On OK the numbers are stored, the observatory code
// right-aligned in 8 characters (as the report format wants it) and the tracking unit in 3.
void DoSetObs();

}  // namespace qv
