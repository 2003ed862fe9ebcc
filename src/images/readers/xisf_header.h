// The header of a monolithic XISF file (the format of a widely used image processing
// program): the signature "XISF0100", the length of the XML header, and in the XML the first
// image with its FITS keywords and properties. Only what the reader needs is kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "images/readers/byte_source.h"

namespace qv {

inline constexpr char kXISFSignature[] = "XISF0100";
// The fixed part before the XML: signature, header length, a reserved word.
inline constexpr std::size_t kXISFPreamble = 16;

// Whether `source` starts with the XISF signature (the source is left at its start).
bool HasXISFSignature(ByteSource& source);

// One attribute-bearing child of the image: a FITS keyword (name, value text as in a card,
// comment) or a property (id, type, value: the value attribute or the element's text).
struct XisfKeyword {
  std::string name, value, comment;
};
struct XisfProperty {
  std::string id, type, value;
};

// The first <Image> of the header, its attributes as written.
struct XisfImage {
  std::string geometry;      // "width:height:channels"
  std::string sampleFormat;  // UInt8, UInt16, UInt32, UInt64, Float32, Float64, ...
  std::string colorSpace;    // Gray when absent
  std::string location;      // "attachment:<offset>:<size>", "embedded" ...
  std::string byteOrder;     // little when absent
  std::string compression;   // "codec:uncompressed-size[:item-size]", empty when none
  std::string subblocks;     // "c1,u1:c2,u2:..."
  std::string checksum;      // "algorithm:hex digits"
  std::vector<XisfKeyword> keywords;
  std::vector<XisfProperty> properties;  // of the image and of the whole file
  // The colour filter array of a one-shot colour camera's mosaic (<ColorFilterArray>): its
  // pattern, one letter a filter row by row ("RGGB"), and its size ("2", "2"); empty when none.
  std::string cfaPattern, cfaWidth, cfaHeight;
};

// The image of the XML header `xml` (the bytes after the preamble, as long as the preamble
// says; zero padding after the root element is allowed); nothing when the XML is not well
// formed, its root is no <xisf> element of version 1.0, or it holds no image.
std::optional<XisfImage> ParseXISFHeader(const std::string& xml);

}  // namespace qv
