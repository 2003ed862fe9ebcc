// Tycho and ACT files in the layout of the catalogue discs: 352-byte records of
// CATS/TYC_MAIN.DAT with the region index CATS/TYC_MAIN.IDX, and the lines of the ACT strip
// files DATA1/ACThhmm.DAT. Fields left empty (std::nullopt) are written as blanks.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace qv::fixtures {

struct TycEntry {
  int tyc1 = 1, tyc2 = 1, tyc3 = 1;
  double raDeg = 0, deDeg = 0;             // epoch 1991.25
  std::optional<double> pmRa, pmDe;        // mas/yr, RA times cos Dec
  double raErr = 10, deErr = 10;           // mas
  double pmRaErr = 1, pmDeErr = 1;         // mas/yr
  double raCorr = 0, deCorr = 0;           // of each proper motion with its coordinate
  std::optional<double> bt, btErr, vt, vtErr, bv;
  std::optional<int> quality = 1;          // position quality (columns 261-262)
  char column268 = ' ';                    // "H": a record the reader passes over
  char variability = ' ';                  // "U", "V", "W" or blank
};

// One record of 352 bytes: 351 characters and a line end.
std::string TycRecord(const TycEntry& entry);

// The index for regions holding the given numbers of records (others hold none), in region
// order: lines 1..9537 the first record of each region, line 9538 one past the last record.
std::string TycIndexText(const std::map<int, int>& recordsPerRegion);

struct ActEntry {
  double raHours = 0, deDeg = 0;
  std::optional<double> pmRa, pmDe;                   // s/yr, "/yr
  std::optional<double> raErr, deErr;                 // mas
  std::optional<double> pmRaErr, pmDeErr;             // mas/yr
  std::optional<double> bt, vt, bv;
  char quality = ' ';                                 // digit or blank
  char variability = ' ';
  int tyc1 = 1, tyc2 = 1, tyc3 = 1;
};

// One line of a strip file, without its line end.
std::string ActLine(const ActEntry& entry);

}  // namespace qv::fixtures
