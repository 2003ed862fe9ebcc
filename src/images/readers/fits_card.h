// The header cards of a FITS file: 80 characters each, a keyword in columns 1-8 and, when
// column 9 holds "=", a value after it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "images/readers/byte_source.h"

namespace qv {

inline constexpr std::size_t kFitsCardLength = 80;
// Header and data are stored in blocks of this many bytes.
inline constexpr std::uint64_t kFitsBlockLength = 2880;

// Keyword and value of one card (a card shorter than 80 characters counts as padded with
// blanks). The keyword runs from column 1 to the first blank, at most 8 characters. The
// value is empty unless column 9 is "="; it starts at the first apostrophe, sign, "/",
// digit, "F" or "T" in columns 10..79 and is: "F" or "T" alone; after an apostrophe the
// text up to the next apostrophe or column 79; otherwise the run of "+-.EeDd" and digits,
// a D exponent written as E.
void ParseCard(std::string_view card, std::string& key, std::string& value);
// The same, and the comment: the text after the first "/" behind the value, without the
// blanks around it (empty when there is none).
void ParseCard(std::string_view card, std::string& key, std::string& value, std::string& comment);

// Reads the next 80 bytes of `source` as one card (fewer at the end of the data).
void ReadCard(ByteSource& source, std::string& key, std::string& value);
void ReadCard(ByteSource& source, std::string& key, std::string& value, std::string& comment);

// The words of a card's comment in small letters: the runs of letters, so "[mm]" gives "mm"
// and "5.588 h" gives "h". Comments name units this way.
std::vector<std::string> CommentWords(const std::string& comment);

// A value as a whole number; nothing when it does not convert.
std::optional<std::int64_t> IntegerOf(std::string_view text);

// A value (or part of one) as a real number; nothing when it does not convert.
std::optional<double> RealOf(std::string_view text);

// Capitals after the first character become small letters unless a blank or a full stop
// stands before them: JOHN SMITH gives John Smith, J.SMITH gives J.Smith.
std::string TitleCase(const std::string& s);

}  // namespace qv
