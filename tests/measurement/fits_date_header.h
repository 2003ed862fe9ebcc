// The mid-exposure time of a FITS header in memory, as the FITS reader takes it from DATE-OBS
// and EXPTIME: the time a frame of today's capture programs brings to the reports.
#pragma once

#include <string>

#include "images/image_param.h"
#include "images/readers/byte_source.h"
#include "images/readers/fits_image.h"

namespace qv::testing {

inline ImageDateTime MidExposureOfFitsHeader(const std::string& dateObs, const std::string& expTime) {
  constexpr std::size_t kCard = 80, kBlock = 2880;
  std::string bytes;
  const auto card = [&](const std::string& key, const std::string& value) {
    std::string text = key;
    text.resize(8, ' ');
    if (!value.empty()) text += "= " + value;
    text.resize(kCard, ' ');
    bytes += text;
  };
  card("SIMPLE", "T");
  card("BITPIX", "16");
  card("NAXIS", "2");
  card("NAXIS1", "8");
  card("NAXIS2", "6");
  card("DATE-OBS", "'" + dateObs + "'");
  card("EXPTIME", expTime);
  card("END", "");
  bytes.resize(kBlock, ' ');
  bytes.resize(2 * kBlock, '\0');  // 8 x 6 pixels of 0
  MemoryByteSource source(bytes);
  return ReadFITS("DATE.FIT", source, ReaderDefaults{}, ReadChoices{}).param.Date;
}

}  // namespace qv::testing
