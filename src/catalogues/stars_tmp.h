// STARS.TMP: the stars the last catalogue chart drew, with their screen positions, so the
// chart can be redrawn and its stars looked up without the catalogue.
//
// A sequence of 66-byte little-endian records TmpStarRec, no header:
//   0  int16  x: screen column of the star's symbol
//   2  int16  y: screen row
//   4  17     Design: length byte, then 16 bytes of text (zero behind the length)
//  21  double Ra (hours)          29  double De (degrees)        37  byte NoEntries
//  38  float  pmRa   42 pmDe   46 PosErr   50 mag   54 magErr   58 colIndx   62 Flag
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "catalogues/star_data.h"
#include "platform/host/files.h"

namespace qv {

inline constexpr const char* TMPFile = "STARS.TMP";
inline constexpr std::size_t kTmpStarRecSize = 66;

struct TmpStarRec {
  int x = 0;
  int y = 0;
  StarDataType star;
};

// Screen coordinates outside the 16-bit range are clamped to it.
std::string EncodeTmpStarRec(const TmpStarRec& record);
// `bytes` must hold kTmpStarRecSize bytes; a length byte above 16 is taken as 16.
TmpStarRec DecodeTmpStarRec(std::string_view bytes);

// Whether a record holds what a chart can have written: a place on the sky, a magnitude of
// a star and finite values. A damaged file holds anything (a magnitude of -4e8 would ask
// for a symbol larger than any screen).
bool TmpStarRecIsSound(const TmpStarRec& record);

// Writing: the chart creates the file empty, appends one record per star drawn and closes
// it. Each call says whether it worked; the chart ends the program when one fails.
class StarsTmpWriter {
 public:
  StarsTmpWriter() = default;
  ~StarsTmpWriter() { Close(); }
  StarsTmpWriter(const StarsTmpWriter&) = delete;
  StarsTmpWriter& operator=(const StarsTmpWriter&) = delete;

  bool Create(const std::string& path = TMPFile);
  bool Append(int x, int y, const StarDataType& star);
  bool Close();

 private:
  std::FILE* file_ = nullptr;
};

// Reading back, in the reader protocol. OpenTMP is false when the file is missing.
bool OpenTMP(const std::string& path = TMPFile);
// The next record: endOfData when there is none (end of file, a partial record, an error
// or a record that is not sound); otherwise star and the record's screen position minus
// (x0, y0).
void ReadTMP(StarDataType& star, bool& endOfData, int x0, int y0, int& x, int& y);
// Whether the reading since OpenTMP stopped at a record that is not sound.
bool TmpFileDamaged();
void CloseTMP();

}  // namespace qv
