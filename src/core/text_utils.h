// Small string helpers used throughout the program's texts.
#pragma once

#include <string>
#include <vector>

namespace qv {

// n > 0: blanks appended until s has at least n characters; n <= 0: blanks put in front
// until s has at least -n characters. A string already that long stays as it is.
void AddBlanks(std::string& s, int n);
// A copy of s with AddBlanks(s, n) applied, for building lines in one expression.
std::string WithBlanks(std::string s, int n);

// s without blanks and NUL characters at either end.
std::string Trim(const std::string& s);

// Letters a..z made capitals; everything else unchanged.
std::string UpCaseStr(const std::string& s);

// The lines of a text file's contents, ended by CR LF, CR or LF; a last line without an end
// counts unless it is empty.
std::vector<std::string> SplitLines(const std::string& contents);

// The line end of the program's text files (reports, settings, element files, tables,
// catalogues): carriage return and line feed, whatever the host's own.
inline constexpr const char* kCrLf = "\r\n";

// Each of `lines` ended by CR LF: the bytes of the program's text files.
std::string JoinedWithCrLf(const std::vector<std::string>& lines);

// The system date and time as "yyyy mm dd, hh:mm:ss", the time stamp of the report files.
std::string GetDateTimeStr();

}  // namespace qv
