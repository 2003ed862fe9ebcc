/*
 * Turns designations as people type them, or as the packed columns of report and element files
 * give them, into Designation values, and writes them back as the 12 packed columns, readable text
 * and the ADES fields. ReadDesignation tries its forms in a fixed order: a number in parentheses,
 * a bare number, a comet's provisional form, a numbered comet, then a minor planet's provisional
 * designation. Provisional text is checked and normalised by packing it and unpacking it again
 * with the routines of packed_designation.h. A comet's fragment is kept apart from its provisional
 * designation, and CometProvisionalWithFragment joins the two again wherever the packing rules or
 * ADES need them together.
 */
#include "ephem/orbits/designation.h"

#include <cctype>
#include <cstring>

#include "ephem/orbits/packed_designation.h"

namespace qv::orbits {

namespace {

// Periodic comet numbers fill the four columns 1-4 of the packed form.
constexpr std::uint32_t kMaxCometNumber = 9999;

// Strips blanks only; a tab or other white space stays part of the text.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The limit of nine digits keeps the value at most 999999999, well inside uint32, so the loop
// cannot overflow. Leading zeros are accepted ("007" gives 7), but a value of 0 counts as no
// number.
std::optional<std::uint32_t> DecimalNumber(std::string_view text) {
  if (!AllDigits(text) || text.size() > 9) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) value = value * 10 + static_cast<std::uint32_t>(c - '0');
  if (value == 0) return std::nullopt;
  return value;
}

// "1P", "73P-A", "1P/Halley": a periodic comet's number, its letter and a fragment.
std::optional<Designation> ReadNumberedComet(std::string_view text) {
  // The name after the slash is cut off before the dash is searched for, so "73P-A/PANSTARRS"
  // becomes "73P-A".
  const std::size_t slash = text.find('/');
  if (slash != std::string_view::npos) text = text.substr(0, slash);
  Designation designation;
  const std::size_t dash = text.find('-');
  if (dash != std::string_view::npos) {
    // The dash must be followed by exactly one upper-case letter, so "73P-AB" and "73P-a" are
    // refused.
    if (dash + 2 != text.size() || !std::isupper(static_cast<unsigned char>(text[dash + 1]))) {
      return std::nullopt;
    }
    designation.fragment = text[dash + 1];
    text = text.substr(0, dash);
  }
  // "73P" gives the number 73 from "73" and the type 'P'; a size of at least 2 leaves at least one
  // digit.
  if (text.size() < 2 || !IsCometType(text.back())) return std::nullopt;
  const std::optional<std::uint32_t> number = DecimalNumber(text.substr(0, text.size() - 1));
  if (!number || *number > kMaxCometNumber) return std::nullopt;
  designation.number = *number;
  designation.cometType = text.back();
  return designation;
}

// "C/2025 A1", "C/2025 K1-B", "P/2025 UX109".
std::optional<Designation> ReadProvisionalComet(std::string_view text) {
  // The caller has checked that text[1] is '/' and that the text is longer than 2 characters, so
  // substr(2) starts just after "C/".
  Designation designation;
  designation.cometType = text[0];
  // The pack-and-unpack round trip both rejects malformed text and gives the canonical spelling.
  const std::optional<std::string> packed = PackCometProvisional(text.substr(2));
  if (!packed) return std::nullopt;
  const std::optional<std::string> unpacked = UnpackCometProvisional(*packed);
  if (!unpacked) return std::nullopt;
  // The fragment travels apart from the provisional designation, as for numbered comets.
  designation.provisional = *unpacked;
  const std::size_t dash = designation.provisional.find('-');
  // The fragment is split off only when the dash comes after the blank: "2025 K1-B" has its blank
  // at 4 and its dash at 7, giving the fragment 'B' and the provisional designation "2025 K1".
  if (dash != std::string::npos && designation.provisional.find(' ') < dash) {
    designation.fragment = designation.provisional[dash + 1];
    designation.provisional.erase(dash);
  }
  return designation;
}

// The provisional designation of a comet with its fragment, as the packing rules take it.
std::string CometProvisionalWithFragment(const Designation& designation) {
  std::string text = designation.provisional;
  if (designation.fragment != 0) {
    text += '-';
    text += designation.fragment;
  }
  return text;
}

}  // namespace

// strchr would match the string's terminating null for c == 0, which is why 0 is tested first.
bool IsCometType(char c) { return c != 0 && std::strchr("CPDXIA", c) != nullptr; }

std::optional<Designation> ReadDesignation(std::string_view text) {
  text = Trimmed(text);
  if (text.empty()) return std::nullopt;
  // A name in parentheses behind a comet's designation: "C/2025 A1 (Lemmon)".
  if (text.back() == ')' && text.front() != '(') {
    const std::size_t open = text.rfind(" (");
    if (open != std::string_view::npos) text = Trimmed(text.substr(0, open));
  }
  if (text.front() == '(') {
    const std::size_t close = text.find(')');
    if (close == std::string_view::npos) return std::nullopt;
    // Whatever follows the closing parenthesis is ignored, as in "(433) Eros". PackNumber refuses
    // numbers that cannot be packed into the five columns.
    const std::optional<std::uint32_t> number = DecimalNumber(text.substr(1, close - 1));
    if (!number || !PackNumber(*number)) return std::nullopt;
    return Designation{*number, 0, "", 0};
  }
  if (const std::optional<std::uint32_t> number = DecimalNumber(text)) {
    if (!PackNumber(*number)) return std::nullopt;
    return Designation{*number, 0, "", 0};
  }
  if (text.size() > 2 && text[1] == '/' && IsCometType(text[0])) {
    return ReadProvisionalComet(text);
  }
  // A leading digit with no blank means a numbered comet ("1P", "73P-A"); "1995 XA" contains a
  // blank and goes on to the minor-planet case.
  if (std::isdigit(static_cast<unsigned char>(text[0])) && text.find(' ') == std::string::npos) {
    return ReadNumberedComet(text);
  }
  // A minor planet's provisional designation; a name behind it is not part of it.
  const std::optional<std::string> packed = PackProvisional(text);
  if (!packed) return std::nullopt;
  return Designation{0, 0, *UnpackProvisional(*packed), 0};
}

std::optional<Designation> ReadPackedDesignation(std::string_view packed) {
  // The 12 columns: cols 1-4 a comet's number or blank and col 5 its letter, or cols 1-5 a
  // minor planet's number or blank; cols 6-12 the provisional designation (a numbered
  // comet's fragment letter alone in col 12).
  if (packed.size() == 12) {
    const std::string_view head = packed.substr(0, 4);
    // Columns 1-4 are read as a comet's number when they are four digits or all blank.
    const bool cometNumber = AllDigits(head) || Trimmed(head).empty();
    const std::string_view tail = Trimmed(packed.substr(5));
    if (cometNumber && IsCometType(packed[4])) {
      Designation designation;
      designation.cometType = packed[4];
      if (!Trimmed(head).empty()) {
        const std::optional<std::uint32_t> number = DecimalNumber(head);
        if (!number) return std::nullopt;
        designation.number = *number;
        // A numbered comet's fragment is the single lower-case letter in column 12, stored in
        // upper case: "0003D      a" gives 3, 'D' and 'A'.
        if (tail.size() == 1 && packed[11] >= 'a' && packed[11] <= 'z') {
          designation.fragment = static_cast<char>(std::toupper(packed[11]));
          return designation;
        }
        if (tail.empty()) return designation;
        return std::nullopt;
      }
      // Without a number, the letter followed by columns 6-12 is read again, this time as the
      // shorter 8-character form: "    CK25A010" becomes "CK25A010".
      const std::optional<Designation> comet =
          ReadPackedDesignation(std::string(1, packed[4]) + std::string(packed.substr(5)));
      return comet;
    }
    const std::string_view number = Trimmed(packed.substr(0, 5));
    Designation designation;
    if (!number.empty()) {
      const std::optional<std::uint32_t> value = UnpackNumber(packed.substr(0, 5));
      if (!value) return std::nullopt;
      designation.number = *value;
    }
    if (!tail.empty()) {
      if (tail.size() != 7) return std::nullopt;
      const std::optional<std::string> provisional = UnpackProvisional(tail);
      if (!provisional) return std::nullopt;
      designation.provisional = *provisional;
    }
    // Five and seven blank columns together hold no designation at all.
    if (designation.number == 0 && designation.provisional.empty()) return std::nullopt;
    return designation;
  }
  packed = Trimmed(packed);
  // "0001P" is padded with seven blanks to the 12-column form and read by the branch above.
  if (packed.size() == 5 && IsCometType(packed[4]) && AllDigits(packed.substr(0, 4))) {
    return ReadPackedDesignation(std::string(packed) + "       ");
  }
  if (packed.size() == 5) {
    const std::optional<std::uint32_t> number = UnpackNumber(packed);
    if (!number) return std::nullopt;
    return Designation{*number, 0, "", 0};
  }
  if (packed.size() == 7) {
    const std::optional<std::string> provisional = UnpackProvisional(packed);
    if (!provisional) return std::nullopt;
    return Designation{0, 0, *provisional, 0};
  }
  // Going through ReadProvisionalComet separates the fragment, just as it does for typed text.
  if (packed.size() == 8 && IsCometType(packed[0])) {
    const std::optional<std::string> provisional = UnpackCometProvisional(packed.substr(1));
    if (!provisional) return std::nullopt;
    return ReadProvisionalComet(std::string(1, packed[0]) + "/" + *provisional);
  }
  return std::nullopt;
}

std::optional<std::string> PackedColumns(const Designation& designation) {
  if (designation.IsComet()) {
    if (!IsCometType(designation.cometType)) return std::nullopt;
    if (designation.number != 0) {
      if (designation.number > kMaxCometNumber) return std::nullopt;
      // Adding 10000 and dropping the leading digit pads the number with zeros: 1 becomes "10001"
      // and then "0001". With the letter, six blanks and column 12 for the fragment, the result is
      // 12 columns long.
      std::string columns = std::to_string(10000 + designation.number).substr(1);
      columns += designation.cometType;
      columns += "      ";
      columns += designation.fragment != 0
                     ? static_cast<char>(std::tolower(designation.fragment))
                     : ' ';
      return columns;
    }
    const std::optional<std::string> provisional =
        PackCometProvisional(CometProvisionalWithFragment(designation));
    if (!provisional) return std::nullopt;
    return std::string("    ") + designation.cometType + *provisional;
  }
  if (designation.number != 0) {
    const std::optional<std::string> number = PackNumber(designation.number);
    if (!number) return std::nullopt;
    // Five packed number columns followed by seven blank provisional columns.
    return *number + "       ";
  }
  const std::optional<std::string> provisional = PackProvisional(designation.provisional);
  if (!provisional) return std::nullopt;
  return "     " + *provisional;
}

std::string DesignationText(const Designation& designation) {
  // The permanent number wins, and the provisional designation is used only for an unnumbered
  // object.
  const std::string permanent = AdesPermId(designation);
  return permanent.empty() ? AdesProvId(designation) : permanent;
}

std::string AdesPermId(const Designation& designation) {
  if (designation.number == 0) return "";
  std::string text = std::to_string(designation.number);
  if (designation.IsComet()) {
    text += designation.cometType;
    if (designation.fragment != 0) {
      text += '-';
      text += designation.fragment;
    }
  }
  return text;
}

std::string AdesProvId(const Designation& designation) {
  if (designation.provisional.empty()) return "";
  // A minor planet's provisional designation is returned as stored; a comet's gets its letter, a
  // slash and its fragment, as in "C/2025 K1-B".
  if (!designation.IsComet()) return designation.provisional;
  return std::string(1, designation.cometType) + "/" + CometProvisionalWithFragment(designation);
}

}  // namespace qv::orbits
