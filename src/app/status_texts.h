// The texts of the status window, the progress window and the clock, built apart from the
// views that show them.
#pragma once

#include <string>

namespace qv {

// What the status window reports about the program's state.
struct StatusFacts {
  std::string imageFile;       // name and extension of the loaded image; empty: none
  std::string colorTableFile;  // name and extension of the colour table; empty: standard
  bool negative = false;
  int binning = 1;
  std::string elementsFile;    // name and extension of valid elements; empty: none
  std::string catalogName;     // name of the selected catalogue
  int starsSelected = 0;
};

// The two status lines, separated by CR.
std::string StatusText(const StatusFacts& facts);

// `text` padded with blanks to the length of the text it replaces, so that a shorter text
// leaves no remnant of a longer one.
std::string PadToReplace(const std::string& text, const std::string& replaced);

// The progress window's text: centred message, a bar of 25 characters (full blocks for the
// part done, light shade for the rest) and the scale "0 ... 100".
std::string ProgressText(float fraction, const std::string& message);

// The clock's five characters: hour (a blank before one digit), ":" on even seconds and a
// blank on odd ones, minutes with two digits.
std::string ClockText(int hour, int minute, int second);

}  // namespace qv
