#include "ephem/orbits/packed_designation.h"

#include <cctype>

namespace qv::orbits {

namespace {

// Numbers 100000..619999 keep their last four decimal digits behind one base-62 digit; from
// 620000 on, four base-62 digits follow the tilde.
constexpr std::uint32_t kFirstLetterNumber = 100000;
constexpr std::uint32_t kFirstTildeNumber = 620000;
constexpr std::uint32_t kBase62Power4 = 62u * 62u * 62u * 62u;
// A half-month holds 25 designations per cycle (second letters A-Z without I); the two
// characters of the cycle count reach 619 ("z9"), so a half-month's 15,500th designation is
// the last of the normal form and the extended form counts on from the 15,501st.
constexpr int kLettersPerCycle = 25;
constexpr int kMaxCycle = 619;
constexpr int kLastNormalOrder = (kMaxCycle + 1) * kLettersPerCycle;
// Years the century letters I, J, K stand for.
constexpr int kFirstCenturyYear = 1800;
constexpr int kEndCenturyYear = 2100;
// The extended form writes year - 2000 as one base-62 digit of 10..61.
constexpr int kFirstExtendedYear = 2010;
constexpr int kLastExtendedYear = 2061;

struct Survey {
  const char* packed;    // columns 1-3 of the packed form
  const char* unpacked;  // what follows the number in the unpacked form
};
constexpr Survey kSurveys[] = {
    {"PLS", "P-L"}, {"T1S", "T-1"}, {"T2S", "T-2"}, {"T3S", "T-3"}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// Whole number of the digits `text` holds (1 to `maxDigits` of them), or -1.
int DigitsValue(std::string_view text, std::size_t maxDigits) {
  if (text.empty() || text.size() > maxDigits) return -1;
  int value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Half-month letters run A-Y and skip I; second letters run A-Z and skip I.
bool IsHalfMonthLetter(char c) { return IsUpper(c) && c != 'I' && c != 'Z'; }
// Position 1..25 of a second letter, 0 for anything else.
int SecondLetterPosition(char c) {
  if (!IsUpper(c) || c == 'I') return 0;
  return c - 'A' + (c < 'I' ? 1 : 0);
}
char SecondLetter(int position) {
  const char c = static_cast<char>('A' + position - 1);
  return c >= 'I' ? static_cast<char>(c + 1) : c;
}

// Year <-> century letter and two digits ("1995" <-> "J95").
std::optional<std::string> PackYear(int year) {
  if (year < kFirstCenturyYear || year >= kEndCenturyYear) return std::nullopt;
  std::string packed(1, Base62Digit(year / 100));
  packed += static_cast<char>('0' + year / 10 % 10);
  packed += static_cast<char>('0' + year % 10);
  return packed;
}
int UnpackYear(std::string_view packed) {
  const int century = Base62Value(packed[0]);
  if (century < kFirstCenturyYear / 100 || century >= kEndCenturyYear / 100) return -1;
  const int years = DigitsValue(packed.substr(1, 2), 2);
  return years < 0 ? -1 : century * 100 + years;
}

// Cycle count or comet order 0..619 <-> two characters ("00", "13", "A8" = 108, "z9" = 619).
std::string PackCycle(int cycle) {
  std::string packed(1, Base62Digit(cycle / 10));
  packed += static_cast<char>('0' + cycle % 10);
  return packed;
}
int UnpackCycle(char tens, char units) {
  const int high = Base62Value(tens);
  if (high < 0 || !IsDigit(units)) return -1;
  return high * 10 + (units - '0');
}

// The year of an unpacked designation: four digits, or the old "A873" form for 1873.
int ReadYear(std::string_view text) {
  if (text.size() != 4) return -1;
  if (text[0] == 'A') {
    const int rest = DigitsValue(text.substr(1), 3);
    return rest < 0 ? -1 : 1000 + rest;
  }
  return DigitsValue(text, 4);
}

// Optional cycle digits of an unpacked designation: "" is 0, no leading zeros otherwise.
int ReadCycle(std::string_view digits) {
  if (digits.empty()) return 0;
  if (digits[0] == '0') return -1;
  return DigitsValue(digits, 9);
}

std::string Unpacked(int year, char halfMonth, int order) {
  const int cycle = (order - 1) / kLettersPerCycle;
  std::string text = std::to_string(year) + ' ' + halfMonth +
                     SecondLetter((order - 1) % kLettersPerCycle + 1);
  if (cycle > 0) text += std::to_string(cycle);
  return text;
}

}  // namespace

int Base62Value(char c) {
  if (IsDigit(c)) return c - '0';
  if (IsUpper(c)) return c - 'A' + 10;
  if (IsLower(c)) return c - 'a' + 36;
  return -1;
}

char Base62Digit(int value) {
  if (value < 10) return static_cast<char>('0' + value);
  if (value < 36) return static_cast<char>('A' + value - 10);
  return static_cast<char>('a' + value - 36);
}

std::optional<std::string> PackNumber(std::uint32_t number) {
  if (number == 0 || number > kMaxPackedNumber) return std::nullopt;
  std::string packed;
  if (number >= kFirstTildeNumber) {
    std::uint32_t rest = number - kFirstTildeNumber;
    packed = "~0000";
    for (int column = 4; column >= 1; --column) {
      packed[column] = Base62Digit(static_cast<int>(rest % 62));
      rest /= 62;
    }
    return packed;
  }
  packed = std::to_string(10000 + number % 10000).substr(1);
  packed.insert(packed.begin(), Base62Digit(static_cast<int>(number / 10000)));
  return packed;
}

std::optional<std::uint32_t> UnpackNumber(std::string_view packed) {
  if (packed.size() != 5) return std::nullopt;
  if (packed[0] == '~') {
    std::uint32_t value = 0;
    for (char c : packed.substr(1)) {
      const int digit = Base62Value(c);
      if (digit < 0) return std::nullopt;
      value = value * 62 + static_cast<std::uint32_t>(digit);
    }
    return kFirstTildeNumber + value;
  }
  const int high = Base62Value(packed[0]);
  const int low = DigitsValue(packed.substr(1), 4);
  if (high < 0 || low < 0) return std::nullopt;
  const std::uint32_t number = static_cast<std::uint32_t>(high) * 10000 + low;
  if (number == 0) return std::nullopt;
  return number;
}

std::optional<std::string> PackProvisional(std::string_view unpacked) {
  const std::size_t blank = unpacked.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const std::string_view head = unpacked.substr(0, blank);
  const std::string_view tail = unpacked.substr(blank + 1);
  for (const Survey& survey : kSurveys) {
    if (tail != survey.unpacked) continue;
    const int number = DigitsValue(head, 4);
    if (number <= 0) return std::nullopt;
    return std::string(survey.packed) + std::to_string(10000 + number).substr(1);
  }
  const int year = ReadYear(head);
  if (year < 0 || tail.size() < 2 || !IsHalfMonthLetter(tail[0])) return std::nullopt;
  const int position = SecondLetterPosition(tail[1]);
  const int cycle = ReadCycle(tail.substr(2));
  if (position == 0 || cycle < 0) return std::nullopt;
  if (cycle <= kMaxCycle) {
    const std::optional<std::string> packedYear = PackYear(year);
    if (!packedYear) return std::nullopt;
    return *packedYear + tail[0] + PackCycle(cycle) + tail[1];
  }
  // Beyond the 15,500th designation of a half-month: the extended form.
  const long long beyond =
      static_cast<long long>(cycle) * kLettersPerCycle + position - kLastNormalOrder - 1;
  if (year < kFirstExtendedYear || year > kLastExtendedYear || beyond >= kBase62Power4) {
    return std::nullopt;
  }
  std::string packed = "_";
  packed += Base62Digit(year - 2000);
  packed += tail[0];
  std::string count(4, '0');
  long long rest = beyond;
  for (int column = 3; column >= 0; --column) {
    count[column] = Base62Digit(static_cast<int>(rest % 62));
    rest /= 62;
  }
  return packed + count;
}

std::optional<std::string> UnpackProvisional(std::string_view packed) {
  if (packed.size() != 7) return std::nullopt;
  for (const Survey& survey : kSurveys) {
    if (packed.substr(0, 3) != survey.packed) continue;
    const int number = DigitsValue(packed.substr(3), 4);
    if (number <= 0) return std::nullopt;
    return std::to_string(number) + ' ' + survey.unpacked;
  }
  if (packed[0] == '_') {
    const int yearValue = Base62Value(packed[1]);
    if (yearValue < kFirstExtendedYear - 2000 || !IsHalfMonthLetter(packed[2])) {
      return std::nullopt;
    }
    long long beyond = 0;
    for (char c : packed.substr(3)) {
      const int digit = Base62Value(c);
      if (digit < 0) return std::nullopt;
      beyond = beyond * 62 + digit;
    }
    return Unpacked(2000 + yearValue, packed[2], static_cast<int>(beyond) + kLastNormalOrder + 1);
  }
  const int year = UnpackYear(packed);
  const int cycle = UnpackCycle(packed[4], packed[5]);
  const int position = SecondLetterPosition(packed[6]);
  if (year < 0 || !IsHalfMonthLetter(packed[3]) || cycle < 0 || position == 0) {
    return std::nullopt;
  }
  return Unpacked(year, packed[3], cycle * kLettersPerCycle + position);
}

std::optional<std::string> PackCometProvisional(std::string_view unpacked) {
  const std::size_t blank = unpacked.find(' ');
  if (blank == std::string_view::npos || blank + 2 > unpacked.size()) return std::nullopt;
  std::string_view tail = unpacked.substr(blank + 1);
  // A second letter makes it a designation of the minor-planet kind.
  if (tail.size() >= 2 && IsUpper(tail[1])) return PackProvisional(unpacked);
  char fragment = '0';
  const std::size_t dash = tail.find('-');
  if (dash != std::string_view::npos) {
    if (dash + 2 != tail.size() || !IsUpper(tail[dash + 1])) return std::nullopt;
    fragment = static_cast<char>(std::tolower(static_cast<unsigned char>(tail[dash + 1])));
    tail = tail.substr(0, dash);
  }
  const int year = ReadYear(unpacked.substr(0, blank));
  const int order = ReadCycle(tail.substr(1));
  if (year < 0 || !IsHalfMonthLetter(tail[0]) || order <= 0 || order > kMaxCycle) {
    return std::nullopt;
  }
  const std::optional<std::string> packedYear = PackYear(year);
  if (!packedYear) return std::nullopt;
  return *packedYear + tail[0] + PackCycle(order) + fragment;
}

std::optional<std::string> UnpackCometProvisional(std::string_view packed) {
  if (packed.size() != 7) return std::nullopt;
  const char last = packed[6];
  if (packed[0] == '_' || !(last == '0' || IsLower(last))) return UnpackProvisional(packed);
  const int year = UnpackYear(packed);
  const int order = UnpackCycle(packed[4], packed[5]);
  if (year < 0 || !IsHalfMonthLetter(packed[3]) || order <= 0) return std::nullopt;
  std::string text = std::to_string(year) + ' ' + packed[3] + std::to_string(order);
  if (last != '0') {
    text += '-';
    text += static_cast<char>(std::toupper(static_cast<unsigned char>(last)));
  }
  return text;
}

}  // namespace qv::orbits
