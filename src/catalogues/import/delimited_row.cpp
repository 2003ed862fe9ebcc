#include "catalogues/import/delimited_row.h"

#include <algorithm>

namespace qv::import {

namespace {

// A blank that is not the separator: a tab separates cells in a tab-separated table and is
// no padding there.
bool IsPadding(char c, char delimiter) { return (c == ' ' || c == '\t') && c != delimiter; }

std::string_view TrimPadding(std::string_view text, char delimiter) {
  while (!text.empty() && IsPadding(text.front(), delimiter)) text.remove_prefix(1);
  while (!text.empty() && IsPadding(text.back(), delimiter)) text.remove_suffix(1);
  return text;
}

// A quoted cell from `pos` (at its opening quote) up to its closing quote, into scratch; false
// when it is not closed on the line.
bool QuotedCell(std::string_view line, std::size_t& pos, std::vector<std::string_view>& cells, std::string& scratch) {
  const std::size_t start = scratch.size();
  ++pos;
  while (pos < line.size()) {
    if (line[pos] == '"') {
      if (pos + 1 < line.size() && line[pos + 1] == '"') {
        scratch += '"';
        pos += 2;
        continue;
      }
      ++pos;
      cells.emplace_back(scratch.data() + start, scratch.size() - start);
      return true;
    }
    scratch += line[pos++];
  }
  return false;
}

bool SplitBlankSeparated(std::string_view line, std::vector<std::string_view>& cells, std::string& scratch) {
  std::size_t pos = 0;
  for (;;) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    if (pos == line.size()) return true;
    if (line[pos] == '"') {
      if (!QuotedCell(line, pos, cells, scratch)) return false;
      if (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') return false;
      continue;
    }
    const std::size_t end = std::min(line.find(' ', pos), line.find('\t', pos));
    cells.push_back(line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
    if (end == std::string_view::npos) return true;
    pos = end;
  }
}

}  // namespace

char DetectDelimiter(std::string_view header) {
  if (header.find('\t') != std::string_view::npos) return '\t';
  if (header.find(';') != std::string_view::npos && header.find(',') == std::string_view::npos) {
    return ';';
  }
  return ',';
}

bool SplitRow(std::string_view line, char delimiter, std::vector<std::string_view>& cells,
              std::string& scratch) {
  cells.clear();
  scratch.clear();
  // Unquoted text never grows, so views into scratch stay valid while it is filled.
  scratch.reserve(line.size());
  if (delimiter == ' ') return SplitBlankSeparated(line, cells, scratch);
  std::size_t pos = 0;
  while (true) {
    while (pos < line.size() && IsPadding(line[pos], delimiter)) ++pos;
    if (pos < line.size() && line[pos] == '"') {
      // A quoted cell: up to the closing quote; a doubled quote is one quote.
      if (!QuotedCell(line, pos, cells, scratch)) return false;
      // Only padding may stand between the closing quote and the separator.
      while (pos < line.size() && IsPadding(line[pos], delimiter)) ++pos;
      if (pos == line.size()) return true;
      if (line[pos] != delimiter) return false;
      ++pos;
      continue;
    }
    const std::size_t next = line.find(delimiter, pos);
    const std::size_t end = next == std::string_view::npos ? line.size() : next;
    cells.push_back(TrimPadding(line.substr(pos, end - pos), delimiter));
    if (next == std::string_view::npos) return true;
    pos = next + 1;
  }
}

}  // namespace qv::import
