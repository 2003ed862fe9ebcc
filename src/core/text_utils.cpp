/*
 * Provides string helpers for padding, trimming, upper case, splitting and joining CR LF lines,
 * and the report time stamp taken from the host clock.
 */
#include "core/text_utils.h"

#include "platform/base/numeric.h"
#include "platform/host/clock.h"

namespace qv {

void AddBlanks(std::string& s, int n) {
  if (n > 0) {
    // Example: "ab" with n = 5 becomes "ab   ", and with n = -5 it becomes "   ab".
    if (s.size() < static_cast<std::size_t>(n)) s.append(n - s.size(), ' ');
  } else if (s.size() < static_cast<std::size_t>(-n)) {
    s.insert(0, -n - s.size(), ' ');
  }
}

std::string WithBlanks(std::string s, int n) {
  AddBlanks(s, n);
  return s;
}

std::string Trim(const std::string& s) {
  // NUL characters count as padding, as blanks do.
  const auto isPadding = [](char c) { return c == ' ' || c == '\0'; };
  std::size_t begin = 0;
  std::size_t end = s.size();
  while (begin < end && isPadding(s[begin])) ++begin;
  while (end > begin && isPadding(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

std::string UpCaseStr(const std::string& s) {
  std::string upper = s;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

std::vector<std::string> SplitLines(const std::string& contents) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < contents.size(); ++i) {
    const char c = contents[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // A CR followed directly by LF ends one line, not two. A lone CR or LF also ends a line, so
      // "a\n\nb" gives "a", "" and "b".
      if (c == '\r' && i + 1 < contents.size() && contents[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // A final line end adds no empty line: "a\r\n" gives only "a".
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string GetDateTimeStr() {
  const DateTime now = Clock::Now();
  return FormatInt(now.year) + " " + ZeroPadInt(now.month, 2) + " " + ZeroPadInt(now.day, 2) +
         ", " + ZeroPadInt(now.hour, 2) + ":" + ZeroPadInt(now.minute, 2) + ":" +
         ZeroPadInt(now.second, 2);
}

std::string JoinedWithCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + kCrLf;
  return text;
}

}  // namespace qv
