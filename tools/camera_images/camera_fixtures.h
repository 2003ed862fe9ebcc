// Image files of the ST-4, SBIG, CB, HiSys and TIFF formats written byte by byte from their
// published layouts, for the readers' tests, their fuzz targets and trials of the program.
// Each writer is independent of the reader it feeds: the SBIG compressor, for one, decides
// itself when a row is stored plain.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace qv::testing {

using Pixels = std::vector<std::uint16_t>;  // row after row, top row first

inline void PutLe16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

inline void PutLe32(std::string& out, std::uint32_t v) {
  PutLe16(out, v & 0xFFFF);
  PutLe16(out, v >> 16);
}

inline void PutBe16(std::string& out, std::uint32_t v) {
  out += static_cast<char>((v >> 8) & 0xFF);
  out += static_cast<char>(v & 0xFF);
}

inline void PutBe32(std::string& out, std::uint32_t v) {
  PutBe16(out, v >> 16);
  PutBe16(out, v & 0xFFFF);
}

// ---- ST-4 -------------------------------------------------------------------------------

// 165 rows of 192 bytes, one byte more, then the trailer text.
inline std::string St4File(const std::vector<std::uint8_t>& pixels, const std::string& trailer) {
  std::string file(192 * 165 + 1, '\0');
  for (std::size_t i = 0; i < pixels.size() && i < 192 * 165; ++i)
    file[i] = static_cast<char>(pixels[i]);
  return file + trailer;
}

// ---- SBIG --------------------------------------------------------------------------------

// One row as a compressed file stores it: the length, then the row compressed, or plain when
// compression would not make it shorter than 2 x cols bytes.
inline std::string SbigCompressedRow(const Pixels& row) {
  std::string data;
  PutLe16(data, row[0]);
  for (std::size_t x = 1; x < row.size(); ++x) {
    const int step = static_cast<int>(row[x]) - static_cast<int>(row[x - 1]);
    if (step >= -127 && step <= 127) {
      data += static_cast<char>(static_cast<std::int8_t>(step));
    } else {
      data += static_cast<char>(0x80);
      PutLe16(data, row[x]);
    }
  }
  if (data.size() >= 2 * row.size()) {
    data.clear();
    for (std::uint16_t v : row) PutLe16(data, v);
  }
  std::string out;
  PutLe16(out, static_cast<std::uint32_t>(data.size()));
  return out + data;
}

// The header lines (first line first, "End" last) each ended by LF CR, padded to 2048
// bytes, then the rows, plain or compressed.
inline std::string SbigFile(const std::vector<std::string>& lines, const Pixels& pixels,
                            std::size_t cols, bool compressed) {
  std::string file;
  for (const std::string& line : lines) file += line + "\n\r";
  file.resize(2048, '\0');
  for (std::size_t start = 0; start + cols <= pixels.size(); start += cols) {
    const Pixels row(pixels.begin() + start, pixels.begin() + start + cols);
    if (compressed) {
      file += SbigCompressedRow(row);
    } else {
      for (std::uint16_t v : row) PutLe16(file, v);
    }
  }
  return file;
}

// A typical header of an ST-7 camera; `extra` lines come before "End".
inline std::vector<std::string> SbigHeader(int cols, int rows, bool compressed,
                                           std::vector<std::string> extra = {}) {
  std::vector<std::string> lines = {compressed ? "ST-7 Compressed Image" : "ST-7 Image",
                                    "File_version = 3",
                                    "Data_version = 1",
                                    "Exposure = 6000",
                                    "Focal_length = 20.0",
                                    "Background = 120",
                                    "Range = 800",
                                    "Height = " + std::to_string(rows),
                                    "Width = " + std::to_string(cols),
                                    "X_pixel_size = 0.0090",
                                    "Y_pixel_size = 0.0090"};
  lines.insert(lines.end(), extra.begin(), extra.end());
  lines.push_back("End");
  return lines;
}

// ---- CB ---------------------------------------------------------------------------------

// A part file: 7 header bytes, then rows of little-endian values.
inline std::string CbPart(const Pixels& values) {
  std::string file = "CB-HEAD";
  for (std::uint16_t v : values) PutLe16(file, v);
  return file;
}

// ---- HiSys ------------------------------------------------------------------------------

struct HiSysHeader {
  std::uint8_t signature = 0xFC;
  std::uint8_t version = 0x31;
  std::uint16_t dataOffset = 256;
  std::uint16_t cols = 4;
  std::uint16_t rows = 3;
  std::uint16_t bits = 16;
  std::uint16_t dataType = 3;
  std::uint16_t camera = 2;
  std::uint16_t binX = 1;
  std::uint16_t binY = 1;
  std::uint16_t colours = 1;
  std::string date = "21/03/98";
  std::string time = "02:15:40";
  std::uint16_t upper = 1200;
  std::uint16_t lower = 200;
  std::uint32_t exposureMs = 60000;
  std::string comment = "  COMET HALE-BOPP ";
};

// The header, padding up to the data offset, then the rows as stored: bottom row first.
inline std::string HiSysFile(const HiSysHeader& h, const Pixels& pixels) {
  std::string file(h.dataOffset, '\0');
  file[0] = static_cast<char>(h.signature);
  file[1] = static_cast<char>(h.version);
  const auto word = [&](std::size_t at, std::uint32_t v) {
    file[at] = static_cast<char>(v & 0xFF);
    file[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  };
  word(2, h.dataOffset);
  word(68, h.cols);
  word(70, h.rows);
  word(72, h.bits);
  word(74, h.dataType);
  word(76, h.camera);
  word(86, h.binX);
  word(88, h.binY);
  word(90, h.colours);
  file.replace(92, std::min<std::size_t>(h.date.size(), 10), h.date.substr(0, 10));
  file.replace(102, std::min<std::size_t>(h.time.size(), 14), h.time.substr(0, 14));
  word(116, h.upper);
  word(118, h.lower);
  word(124, h.exposureMs & 0xFFFF);
  word(126, h.exposureMs >> 16);
  file.replace(128, std::min<std::size_t>(h.comment.size(), 80), h.comment.substr(0, 80));
  for (std::size_t y = h.rows; y >= 1; --y)
    for (std::size_t x = 0; x < h.cols; ++x) PutLe16(file, pixels[(y - 1) * h.cols + x]);
  return file;
}

// ---- TIFF -------------------------------------------------------------------------------

// Writes a TIFF file in either byte order: header, pixel data where the caller puts them,
// one image directory of the entries given.
class TiffWriter {
 public:
  explicit TiffWriter(bool bigEndian) : big_(bigEndian) {
    bytes_ = big_ ? "MM" : "II";
    Put16(bytes_, 42);
    Put32(bytes_, 0);  // directory offset, set by Finish
  }

  // Appends data (pixels, strings, arrays) and returns their offset.
  std::uint32_t Append(const std::string& data) {
    const auto at = static_cast<std::uint32_t>(bytes_.size());
    bytes_ += data;
    return at;
  }
  // Values in the file's order, 8 or 16 bits each.
  std::string Samples(const Pixels& values, int bits) const {
    std::string out;
    for (std::uint16_t v : values) {
      if (bits == 8) {
        out += static_cast<char>(v);
      } else {
        Put16(out, v);
      }
    }
    return out;
  }
  std::string Shorts(const std::vector<std::uint32_t>& values) const {
    std::string out;
    for (std::uint32_t v : values) Put16(out, v);
    return out;
  }
  std::string Longs(const std::vector<std::uint32_t>& values) const {
    std::string out;
    for (std::uint32_t v : values) Put32(out, v);
    return out;
  }

  // An entry whose value lies in the value field: a SHORT left-justified, otherwise a LONG.
  void Entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
    std::string e;
    Put16(e, tag);
    Put16(e, type);
    Put32(e, count);
    if (type == 3 && count <= 2) {
      Put16(e, value);
      Put16(e, 0);
    } else {
      Put32(e, value);
    }
    entries_.push_back(e);
  }
  // An entry whose value field holds the 4 bytes given.
  void RawEntry(std::uint16_t tag, std::uint16_t type, std::uint32_t count,
                const std::string& field) {
    std::string e;
    Put16(e, tag);
    Put16(e, type);
    Put32(e, count);
    e += field.substr(0, 4);
    e.resize(12, '\0');
    entries_.push_back(e);
  }
  // An ASCII entry: the text and its closing NUL, in the value field when it fits.
  void Text(std::uint16_t tag, const std::string& text, std::uint32_t count = 0) {
    const std::string stored = text + '\0';
    if (count == 0) count = static_cast<std::uint32_t>(stored.size());
    if (count <= 4) {
      RawEntry(tag, 2, count, stored);
    } else {
      Entry(tag, 2, count, Append(stored));
    }
  }

  // The directory at the end of the file (entries sorted by tag; of two with the same tag
  // the one given first comes first), and the file.
  std::string Finish() {
    if (bytes_.size() % 2) bytes_ += '\0';
    const auto directory = static_cast<std::uint32_t>(bytes_.size());
    std::string header4;
    Put32(header4, directory);
    bytes_.replace(4, 4, header4);
    std::stable_sort(entries_.begin(), entries_.end(),
                     [&](const std::string& a, const std::string& b) { return Tag(a) < Tag(b); });
    Put16(bytes_, static_cast<std::uint32_t>(entries_.size()));
    for (const std::string& e : entries_) bytes_ += e;
    Put32(bytes_, 0);
    return bytes_;
  }

  void Put16(std::string& out, std::uint32_t v) const { big_ ? PutBe16(out, v) : PutLe16(out, v); }
  void Put32(std::string& out, std::uint32_t v) const { big_ ? PutBe32(out, v) : PutLe32(out, v); }

 private:
  std::uint32_t Tag(const std::string& e) const {
    const auto b0 = static_cast<std::uint8_t>(e[0]), b1 = static_cast<std::uint8_t>(e[1]);
    return big_ ? (b0 << 8 | b1) : (b1 << 8 | b0);
  }
  bool big_;
  std::string bytes_;
  std::vector<std::string> entries_;
};

// A grey-scale image in strips of `rowsPerStrip` rows (the offsets as LONGs), with the
// usual tags (those a reader needs, StripByteCounts among them).
inline std::string TiffImage(bool bigEndian, int cols, int rows, int bits, const Pixels& pixels,
                             int rowsPerStrip, std::uint32_t photometric = 1) {
  TiffWriter tiff(bigEndian);
  std::vector<std::uint32_t> offsets;
  for (int first = 0; first < rows; first += rowsPerStrip) {
    const int last = std::min(rows, first + rowsPerStrip);
    const Pixels strip(pixels.begin() + first * cols, pixels.begin() + last * cols);
    offsets.push_back(tiff.Append(tiff.Samples(strip, bits)));
  }
  tiff.Entry(256, 4, 1, static_cast<std::uint32_t>(cols));
  tiff.Entry(257, 4, 1, static_cast<std::uint32_t>(rows));
  tiff.Entry(258, 3, 1, static_cast<std::uint32_t>(bits));
  tiff.Entry(259, 3, 1, 1);
  tiff.Entry(262, 3, 1, photometric);
  if (offsets.size() == 1) {
    tiff.Entry(273, 4, 1, offsets[0]);
  } else {
    tiff.Entry(273, 4, static_cast<std::uint32_t>(offsets.size()),
               tiff.Append(tiff.Longs(offsets)));
  }
  tiff.Entry(277, 3, 1, 1);
  tiff.Entry(278, 4, 1, static_cast<std::uint32_t>(rowsPerStrip));
  std::vector<std::uint32_t> byteCounts;
  for (int first = 0; first < rows; first += rowsPerStrip)
    byteCounts.push_back(static_cast<std::uint32_t>((std::min(rows, first + rowsPerStrip) - first) *
                                                    cols * bits / 8));
  if (byteCounts.size() == 1) {
    tiff.Entry(279, 4, 1, byteCounts[0]);
  } else {
    tiff.Entry(279, 4, static_cast<std::uint32_t>(byteCounts.size()),
               tiff.Append(tiff.Longs(byteCounts)));
  }
  return tiff.Finish();
}

}  // namespace qv::testing
