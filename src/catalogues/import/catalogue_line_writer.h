// Lines of the observer's text catalogue as the program reads them: the designation padded to
// 16 columns, then right ascension (h m s), declination (sign, d m s), and either the
// magnitude alone (short form) or the proper motions in RA (s/yr) and Dec ("/yr) and the
// magnitude (long form). Places to 0.00001 s and 0.0001", motions to 0.0000001 s/yr and
// 0.000001 "/yr, so that rounding moves no star by more than 0.1 mas within 50 years.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "catalogues/import/catalogue_place.h"

namespace qv::import {

// Longest designation: the reader takes the first 16 columns as the designation and the
// numbers may begin in column 14.
inline constexpr std::size_t kMaxDesignationLength = 13;
// Range of proper motions and magnitudes the reader accepts.
inline constexpr double kLargestCatalogueValue = 20.0;

// A Gaia DR3 source_id written in base 36 with digits and capital letters: at most 13
// characters, one designation for each source_id ("Gaia DR3 4472832130942575872" becomes
// "XZDANU8RVHFK").
std::string GaiaDesignation(std::uint64_t sourceId);
// The source_id of a designation written by GaiaDesignation; nothing for any other text and
// for 0, which is no source's id.
std::optional<std::uint64_t> GaiaSourceId(std::string_view designation);

// "U4 zzz-nnnnnn" for the UCAC4 number "zzz-nnnnnn"; nothing when the number is not of that
// form (1 to 3 digits of zone, a dash, 1 to 6 digits) or names no star (zone 0 or above 900,
// running number 0).
std::optional<std::string> Ucac4Designation(std::string_view number);

// Whether the motion fits the reader's range of -20..20 once rounded as written.
bool MotionFits(const CataloguePlace& place);

// Appends the line for the star (without a line end): the long form when the place has a
// motion that fits, else the short form. The magnitude is clipped to -20..20.
void AppendCatalogueLine(std::string& out, std::string_view designation,
                         const CataloguePlace& place, double magnitude);

}  // namespace qv::import
