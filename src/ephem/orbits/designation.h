// The designation of a minor planet or comet as a value: read from what an observer types or
// a file shows ("(433) Eros", "1995 XA", "C/2025 A1 (Lemmon)", "73P-A/PANSTARRS") or from the
// packed forms of the MPC's files, and written as the 12 packed columns of the 80-column
// report, the readable name, and the ADES permID and provID.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::orbits {

struct Designation {
  std::uint32_t number = 0;  // permanent number (a comet's periodic number); 0 when none
  char cometType = 0;        // 'C', 'P', 'D', 'X', 'I', 'A' for a comet; 0 for a minor planet
  std::string provisional;   // unpacked provisional designation ("1995 XA", "2025 A1"); or ""
  char fragment = 0;         // a comet's fragment letter, upper case; 0 when none

  bool IsComet() const { return cometType != 0; }
  friend bool operator==(const Designation&, const Designation&) = default;
};

// Whether `c` is one of the letters that give a comet's kind.
bool IsCometType(char c);

// Reads a designation as people write it: a number ("433", "(433)", "(433) Eros"), a
// provisional designation ("1995 XL1", "2040 P-L"), a comet ("C/2025 A1", "C/2025 K1-B",
// "P/2025 UX109", "1P", "73P-A", "1P/Halley", "C/2025 A1 (Lemmon)"). A name behind the
// designation is ignored. Nothing when the text is none of these.
std::optional<Designation> ReadDesignation(std::string_view text);

// Reads a packed designation: the 12 columns of a report line or of CometEls.txt
// ("00001       ", "     J95X00A", "0001P       ", "0003D      a", "    CK25A010"), or a
// shorter packed form ("00001", "J95X00A", "CK25A010", "0001P"), with or without the blanks
// around it. Comet provisional designations (col 7 "0" or a fragment letter) are read as such
// only with the comet's letter in front.
std::optional<Designation> ReadPackedDesignation(std::string_view packed);

// The 12 columns 1-12 of the 80-column report line (and of CometEls.txt). Nothing when the
// designation cannot be packed.
std::optional<std::string> PackedColumns(const Designation& designation);

// The readable designation: "433", "1995 XA", "2040 P-L", "1P", "73P-A", "C/2025 A1",
// "C/2025 K1-B". A numbered object is named by its number alone.
std::string DesignationText(const Designation& designation);

// The ADES fields: permID is the number ("433", "1P", "73P-A"), provID the provisional
// designation ("1995 XA", "C/2025 A1", "C/2025 K1-B"); each empty when the object has none.
std::string AdesPermId(const Designation& designation);
std::string AdesProvId(const Designation& designation);

}  // namespace qv::orbits
