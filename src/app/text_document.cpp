/*
 * Loads a text file into lines for the text file window and writes lines and printer codes through
 * a ByteWriter. LoadTextDocument keeps the raw bytes for saving, measures the widest line with
 * tabs expanded and appends blank lines. PrintText runs WriteFile between the font codes and ends
 * with a form feed; each code is sent as bytes decoded from hexadecimal by HexCodeBytes.
 */
#include "app/text_document.h"

#include <algorithm>

#include "core/text_utils.h"
#include "platform/host/files.h"

namespace qv {

namespace {

constexpr std::size_t kPrinterWidth = 80;
constexpr int kTrailingBlankLines = 3;
constexpr std::size_t kTabWidth = 8;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

}  // namespace

std::optional<TextDocument> LoadTextDocument(const std::string& path) {
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  TextDocument document;
  document.bytes = std::move(*bytes);
  document.lines = SplitLines(document.bytes);
  for (const std::string& line : document.lines)
    document.widest = std::max(document.widest, ExpandTabs(line).size());
  for (int i = 0; i < kTrailingBlankLines; ++i) document.lines.emplace_back(" ");
  return document;
}

std::string ExpandTabs(std::string_view line) {
  std::string shown;
  shown.reserve(line.size());
  for (char c : line) {
    if (c == '\t')
      shown.append(kTabWidth - shown.size() % kTabWidth, ' ');
    else
      shown += c;
  }
  return shown;
}

std::string HexCodeBytes(const std::string& code) {
  std::string bytes;
  // Pairs are read from index 0; for "1b2" only "1b" gives a byte, 27, and the lone 2 is dropped.
  for (std::size_t i = 1; i < code.size(); i += 2)
    bytes += static_cast<char>(16 * HexValue(code[i - 1]) + HexValue(code[i]));
  return bytes;
}

bool SendHEXCode(const ByteWriter& out, const std::string& code) {
  for (char byte : HexCodeBytes(code))
    if (!out(std::string_view(&byte, 1))) return false;
  return true;
}

bool WriteFile(const ByteWriter& out, const std::vector<std::string>& lines, int pageLines,
               const std::string& formFeedCode) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!out(lines[i]) || !out(kCrLf)) return false;
    if (pageLines > 0 && (i + 1) % pageLines == 0) SendHEXCode(out, formFeedCode);
  }
  return true;
}

void PrintText(const ByteWriter& out, const std::vector<std::string>& lines,
               const TPrinterCodes& codes) {
  // Width is judged by the raw byte length, with tabs not expanded.
  const bool wide = std::any_of(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.size() > kPrinterWidth; });
  if (wide) SendHEXCode(out, codes.SmallFont);
  WriteFile(out, lines, codes.Lines, codes.FF);
  if (wide) SendHEXCode(out, codes.NormalFont);
  SendHEXCode(out, codes.FF);
}

}  // namespace qv
