// The contents of a text file window and the bytes it prints or saves, apart from the window.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings.h"

namespace qv {

struct TextDocument {
  std::string bytes;               // the file exactly as read: what saving writes back
  std::vector<std::string> lines;  // whole lines, tabs kept; three blank lines at the end
  std::size_t widest = 0;          // greatest line width of the file with its tabs expanded
};

// A text file (CR LF, LF or CR line ends) split into lines, followed by three lines of one
// blank that give the view room below the text. Nothing when the file cannot be read.
std::optional<TextDocument> LoadTextDocument(const std::string& path);

// The line as it is shown: every tab replaced by the blanks up to the next column that is a
// multiple of 8, so that tables written with tabs line up.
std::string ExpandTabs(std::string_view line);

// Takes bytes; false when they could not be written (the writing then stops).
using ByteWriter = std::function<bool(std::string_view)>;

// The bytes of a printer code written as pairs of hexadecimal digits ("1b26" -> 27, 38); a
// character that is no hexadecimal digit counts 0, a last unpaired digit is ignored.
std::string HexCodeBytes(const std::string& code);

// Sends the bytes of a printer code; false at the first write error.
bool SendHEXCode(const ByteWriter& out, const std::string& code);

// Writes every line ended by CR LF; with pageLines > 0 the form feed code follows every
// pageLines lines. Stops at the first write error; false then.
bool WriteFile(const ByteWriter& out, const std::vector<std::string>& lines, int pageLines,
               const std::string& formFeedCode);

// A whole print job: the small font around a text wider than 80 characters, the lines with
// page breaks every codes.Lines lines, and a form feed at the end. A write error ends the
// lines; the remaining codes are still sent.
void PrintText(const ByteWriter& out, const std::vector<std::string>& lines,
               const TPrinterCodes& codes);

}  // namespace qv
