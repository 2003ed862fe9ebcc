// Help > View Help File (F1): the user's guide README.TXT in a text file window.
#pragma once

#include <string>


namespace qv {

inline constexpr const char* kHelpFileName = "README.TXT";

// The guide the program shows: the one in the current directory, else the one shipped in
// data/ (see FindDataFile); README.TXT of the current directory when there is none, so the
// text file window says that it cannot be opened.
std::string HelpFilePath();

// Opens a text file window on the guide; it stays open as an ordinary window.
void DoHelp();

}  // namespace qv
