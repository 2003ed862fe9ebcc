// FITS files for the reader's tests: written by cfitsio (an independent writer) where it can
// express the case, and card by card where a test needs a header cfitsio would not write.
#pragma once

#include <fitsio.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qv::testing {

// One keyword of a fixture: name and the value as written into the card.
struct FitsKey {
  std::string name;
  std::string value;  // a number, T/F, or a string in apostrophes
};

// An 80-character card "KEY     = value".
inline std::string Card(const std::string& key, const std::string& value) {
  std::string card = key;
  card.resize(8, ' ');
  card += "= " + value;
  card.resize(80, ' ');
  return card;
}

inline std::string EndCard() {
  std::string card = "END";
  card.resize(80, ' ');
  return card;
}

// Cards padded with blanks to whole 2880-byte blocks, then `data`.
inline std::string FitsBytes(const std::vector<std::string>& cards, const std::string& data = "") {
  std::string header;
  for (const std::string& card : cards) header += card;
  header.resize((header.size() + 2879) / 2880 * 2880, ' ');
  return header + data;
}

// Big-endian bytes of 16-bit values.
inline std::string BigEndian16(const std::vector<std::int16_t>& values) {
  std::string bytes;
  for (std::int16_t v : values) {
    const auto u = static_cast<std::uint16_t>(v);
    bytes += static_cast<char>(u >> 8);
    bytes += static_cast<char>(u & 0xFF);
  }
  return bytes;
}

// Writes an integer image with cfitsio: `bitpix` 8, 16 or 32, the axes, the raw values (as
// stored, no scaling applied) and further keywords, which are written as cards.
inline void WriteFitsWithCfitsio(const std::string& path, int bitpix, std::vector<long> axes,
                                 const std::vector<long long>& raw,
                                 const std::vector<FitsKey>& keys = {}) {
  fitsfile* file = nullptr;
  int status = 0;
  const std::string name = "!" + path;  // "!" replaces an existing file
  fits_create_file(&file, name.c_str(), &status);
  fits_create_img(file, bitpix, static_cast<int>(axes.size()), axes.data(), &status);
  for (const FitsKey& key : keys) {
    const std::string card = Card(key.name, key.value);
    fits_write_record(file, card.c_str(), &status);
  }
  // The raw values go in as they are, whatever BZERO and BSCALE say.
  fits_set_bscale(file, 1.0, 0.0, &status);
  std::vector<long long> values = raw;
  fits_write_img(file, TLONGLONG, 1, static_cast<LONGLONG>(values.size()), values.data(), &status);
  fits_close_file(file, &status);
  if (status != 0) throw std::runtime_error("cfitsio could not write " + path);
}

// Where WriteFitsValues puts the image.
enum class FitsHdu {
  kPrimary,     // the primary HDU
  kExtension,   // the first extension, behind an empty primary HDU
  kRiceTiles,   // tile-compressed with Rice in the first extension (as fpack's .fz files)
};

// Writes an image of any BITPIX (8, 16, 32, 64, -32, -64) with cfitsio from the raw values
// as stored, with further keywords, into the HDU asked for.
inline void WriteFitsValues(const std::string& path, int bitpix, std::vector<long> axes,
                            const std::vector<double>& raw, const std::vector<FitsKey>& keys = {},
                            FitsHdu hdu = FitsHdu::kPrimary) {
  fitsfile* file = nullptr;
  int status = 0;
  const std::string name =
      "!" + path + (hdu == FitsHdu::kRiceTiles ? "[compress R]" : "");
  fits_create_file(&file, name.c_str(), &status);
  if (hdu == FitsHdu::kExtension) fits_create_img(file, 8, 0, nullptr, &status);
  fits_create_img(file, bitpix, static_cast<int>(axes.size()), axes.data(), &status);
  for (const FitsKey& key : keys) {
    const std::string card = Card(key.name, key.value);
    fits_write_record(file, card.c_str(), &status);
  }
  fits_set_bscale(file, 1.0, 0.0, &status);
  // The values in the image's own type: cfitsio compresses no other.
  const auto write = [&](int type, auto sample) {
    std::vector<decltype(sample)> values(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) values[i] = static_cast<decltype(sample)>(raw[i]);
    fits_write_img(file, type, 1, static_cast<LONGLONG>(values.size()), values.data(), &status);
  };
  switch (bitpix) {
    case 8: write(TBYTE, static_cast<unsigned char>(0)); break;
    case 16: write(TSHORT, static_cast<short>(0)); break;
    case 32: write(TINT, 0); break;
    case 64: write(TLONGLONG, static_cast<LONGLONG>(0)); break;
    case -32: write(TFLOAT, 0.0f); break;
    default: write(TDOUBLE, 0.0); break;
  }
  fits_close_file(file, &status);
  if (status != 0) throw std::runtime_error("cfitsio could not write " + path);
}

}  // namespace qv::testing
