#include "catalogues/import/delimited_row.h"

namespace qv::import {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text, char delimiter) {
  // A tab separates cells in a tab-separated table and is no padding there.
  auto padding = [delimiter](char c) { return c == ' ' || (c == '\t' && delimiter != '\t'); };
  while (!text.empty() && padding(text.front())) text.remove_prefix(1);
  while (!text.empty() && padding(text.back())) text.remove_suffix(1);
  return text;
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
  std::size_t pos = 0;
  while (true) {
    while (pos < line.size() && IsBlank(line[pos]) && line[pos] != delimiter) ++pos;
    if (pos < line.size() && line[pos] == '"') {
      // A quoted cell: up to the closing quote; a doubled quote is one quote.
      const std::size_t start = scratch.size();
      ++pos;
      bool closed = false;
      while (pos < line.size()) {
        if (line[pos] == '"') {
          if (pos + 1 < line.size() && line[pos + 1] == '"') {
            scratch += '"';
            pos += 2;
            continue;
          }
          closed = true;
          ++pos;
          break;
        }
        scratch += line[pos++];
      }
      if (!closed) return false;
      cells.emplace_back(scratch.data() + start, scratch.size() - start);
      // Only padding may stand between the closing quote and the separator.
      while (pos < line.size() && IsBlank(line[pos]) && line[pos] != delimiter) ++pos;
      if (pos == line.size()) return true;
      if (line[pos] != delimiter) return false;
      ++pos;
      continue;
    }
    const std::size_t next = line.find(delimiter, pos);
    const std::size_t end = next == std::string_view::npos ? line.size() : next;
    cells.push_back(TrimBlanks(line.substr(pos, end - pos), delimiter));
    if (next == std::string_view::npos) return true;
    pos = next + 1;
  }
}

}  // namespace qv::import
