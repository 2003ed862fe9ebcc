/*
 * Encodes and decodes the fixed-size star records of STARS.TMP, and writes or reads the file.
 * StarsTmpWriter writes records made by EncodeTmpStarRec. OpenTMP, ReadTMP and CloseTMP read them
 * back through the file-scope tmpFile; ReadTMP decodes each record and checks it with
 * TmpStarRecIsSound before handing it out. tmpDamaged is reset by each OpenTMP and set when a
 * record fails the check.
 */
#include "catalogues/stars_tmp.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace qv {

namespace {

template <typename Unsigned>
void AppendLittleEndian(std::string& out, Unsigned bits) {
  // The lowest byte is written first: 0x1234 is written as 0x34, then 0x12.
  for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
    out += static_cast<char>(static_cast<unsigned char>(bits >> (8 * i)));
}

template <typename Unsigned>
Unsigned LittleEndianAt(std::string_view bytes, std::size_t offset) {
  Unsigned bits = 0;
  // Walks from the highest byte down, shifting each into the low end, so the byte at offset
  // becomes the lowest.
  for (std::size_t i = sizeof(Unsigned); i-- > 0;)
    bits = static_cast<Unsigned>(bits << 8 | static_cast<unsigned char>(bytes[offset + i]));
  return bits;
}

void AppendInt16(std::string& out, int value) {
  // Out-of-range values saturate: 40000 is written as 32767 and -40000 as -32768.
  const int clamped = std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                      std::numeric_limits<std::int16_t>::max());
  AppendLittleEndian(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(clamped)));
}

void AppendFloat(std::string& out, float value) {
  AppendLittleEndian(out, std::bit_cast<std::uint32_t>(value));
}

float FloatAt(std::string_view bytes, std::size_t offset) {
  return std::bit_cast<float>(LittleEndianAt<std::uint32_t>(bytes, offset));
}

ReadOnlyFile tmpFile;
bool tmpDamaged = false;

// Wider than any catalogue's magnitudes, bright planets included.
constexpr float kLargestMagnitude = 100.0f;

}  // namespace

std::string EncodeTmpStarRec(const TmpStarRec& record) {
  std::string out;
  out.reserve(kTmpStarRecSize);
  AppendInt16(out, record.x);
  AppendInt16(out, record.y);
  const std::string design = record.star.Design.substr(0, kMaxDesignLength);
  // One length byte, the text, then zeros up to 16 bytes, so the name always takes 17 bytes and Ra
  // starts at offset 21.
  out += static_cast<char>(design.size());
  out += design;
  out.append(kMaxDesignLength - design.size(), '\0');
  AppendLittleEndian(out, std::bit_cast<std::uint64_t>(record.star.Ra));
  AppendLittleEndian(out, std::bit_cast<std::uint64_t>(record.star.De));
  out += static_cast<char>(record.star.NoEntries);
  for (float value : {record.star.pmRa, record.star.pmDe, record.star.PosErr, record.star.mag,
                      record.star.magErr, record.star.colIndx, record.star.Flag})
    AppendFloat(out, value);
  return out;
}

TmpStarRec DecodeTmpStarRec(std::string_view bytes) {
  TmpStarRec record;
  record.x = static_cast<std::int16_t>(LittleEndianAt<std::uint16_t>(bytes, 0));
  record.y = static_cast<std::int16_t>(LittleEndianAt<std::uint16_t>(bytes, 2));
  // The text starts at offset 5; reading at most 16 bytes keeps it inside the name's slot even
  // when the length byte is damaged.
  const std::size_t length =
      std::min<std::size_t>(static_cast<unsigned char>(bytes[4]), kMaxDesignLength);
  StarDataType& star = record.star;
  star.Design = std::string(bytes.substr(5, length));
  star.Ra = std::bit_cast<double>(LittleEndianAt<std::uint64_t>(bytes, 21));
  star.De = std::bit_cast<double>(LittleEndianAt<std::uint64_t>(bytes, 29));
  star.NoEntries = static_cast<std::uint8_t>(bytes[37]);
  star.pmRa = FloatAt(bytes, 38);
  star.pmDe = FloatAt(bytes, 42);
  star.PosErr = FloatAt(bytes, 46);
  star.mag = FloatAt(bytes, 50);
  star.magErr = FloatAt(bytes, 54);
  star.colIndx = FloatAt(bytes, 58);
  star.Flag = FloatAt(bytes, 62);
  return record;
}

bool TmpStarRecIsSound(const TmpStarRec& record) {
  const StarDataType& star = record.star;
  // The ranges are written as negated tests so that a NaN, which fails every comparison, is
  // rejected too.
  if (!(star.Ra >= 0 && star.Ra <= 24 && star.De >= -90 && star.De <= 90)) return false;
  if (!(std::fabs(star.mag) <= kLargestMagnitude)) return false;
  // kValueAbsent is finite, so absent values pass this check; only mag and the position are
  // range-checked.
  for (float value : {star.pmRa, star.pmDe, star.PosErr, star.magErr, star.colIndx, star.Flag})
    if (!std::isfinite(value)) return false;
  return true;
}

bool StarsTmpWriter::Create(const std::string& path) {
  // Any file still open is closed before a new one is opened.
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

bool StarsTmpWriter::Append(int x, int y, const StarDataType& star) {
  if (!file_) return false;
  const std::string bytes = EncodeTmpStarRec({x, y, star});
  return std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
}

bool StarsTmpWriter::Close() {
  // Having nothing open counts as success.
  if (!file_) return true;
  const bool ok = std::fclose(file_) == 0;
  file_ = nullptr;
  return ok;
}

bool OpenTMP(const std::string& path) {
  tmpFile = ReadOnlyFile(path);
  tmpDamaged = false;
  return tmpFile.IsOpen();
}

void ReadTMP(StarDataType& star, bool& endOfData, int x0, int y0, int& x, int& y) {
  endOfData = false;
  std::string bytes(kTmpStarRecSize, '\0');
  // A partial last record fails ReadExactly and ends the data without marking the file damaged.
  if (!tmpFile.IsOpen() || !tmpFile.ReadExactly(bytes.data(), bytes.size())) {
    endOfData = true;
    return;
  }
  const TmpStarRec record = DecodeTmpStarRec(bytes);
  if (!TmpStarRecIsSound(record)) {
    tmpDamaged = true;
    endOfData = true;
    return;
  }
  x = record.x - x0;
  y = record.y - y0;
  star = record.star;
}

bool TmpFileDamaged() { return tmpDamaged; }

void CloseTMP() { tmpFile.Close(); }

}  // namespace qv
