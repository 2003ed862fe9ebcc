// Sexagesimal text for charts, dialogs and reports.
#pragma once

#include <string>

namespace qv {

// Prefixes `s` with "0" until it has at least `width` characters; `s` itself is changed and
// also returned ("7", 4 -> "0007"; a longer string stays as it is).
std::string ZeroPad(std::string& s, int width);

// Splits X (hours or degrees) into a sign character ("+" or "-") and the zero-padded units,
// minutes and seconds: units and minutes truncated, seconds rounded to `decimals` places
// (two digits before the point). 12.5 with 2 decimals gives +, "12", "30", "00.00".
// Seconds that round up to 60 carry into the minutes (and on into the units), so the text
// never shows a 60.
void HMSStrings(double x, int decimals, char& sign, std::string& d, std::string& m,
                std::string& s);

}  // namespace qv
