#include "images/readers/xisf_header.h"

#include <expat.h>

#include <cstring>
#include <memory>

namespace qv {

namespace {

// The local part of an element name ("xisf:Image" gives "Image").
std::string LocalName(const XML_Char* name) {
  const char* colon = std::strrchr(name, ':');
  return colon != nullptr ? colon + 1 : name;
}

std::string AttributeOf(const XML_Char** attributes, const char* wanted) {
  for (int i = 0; attributes[i] != nullptr; i += 2)
    if (std::strcmp(attributes[i], wanted) == 0) return attributes[i + 1];
  return {};
}

bool HasAttribute(const XML_Char** attributes, const char* wanted) {
  for (int i = 0; attributes[i] != nullptr; i += 2)
    if (std::strcmp(attributes[i], wanted) == 0) return true;
  return false;
}

// What the parse has found so far.
struct Walk {
  int depth = 0;            // of the element being read (the root is 1)
  bool rootIsXisf = false;
  int imageDepth = 0;       // of the first image while inside it, else 0
  bool imageSeen = false;
  XisfImage image;
  XisfProperty* openProperty = nullptr;  // a property whose text is its value
};

void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  Walk& walk = *static_cast<Walk*>(data);
  ++walk.depth;
  const std::string element = LocalName(name);
  walk.openProperty = nullptr;
  if (walk.depth == 1) {
    walk.rootIsXisf = element == "xisf" && AttributeOf(attributes, "version") == "1.0";
    return;
  }
  // Properties and keywords of the first image (its children), properties of the file (the
  // root's children); the rest of the file is of no use to a measuring program.
  const bool inImage = walk.imageDepth != 0 && walk.depth == walk.imageDepth + 1;
  const bool inRoot = walk.depth == 2;
  if (inRoot && element == "Image" && !walk.imageSeen) {
    walk.imageSeen = true;
    walk.imageDepth = walk.depth;
    XisfImage& image = walk.image;
    image.geometry = AttributeOf(attributes, "geometry");
    image.sampleFormat = AttributeOf(attributes, "sampleFormat");
    image.colorSpace = AttributeOf(attributes, "colorSpace");
    image.location = AttributeOf(attributes, "location");
    image.byteOrder = AttributeOf(attributes, "byteOrder");
    image.compression = AttributeOf(attributes, "compression");
    image.subblocks = AttributeOf(attributes, "subblocks");
    image.checksum = AttributeOf(attributes, "checksum");
  } else if (inImage && element == "FITSKeyword") {
    walk.image.keywords.push_back({AttributeOf(attributes, "name"),
                                   AttributeOf(attributes, "value"),
                                   AttributeOf(attributes, "comment")});
  } else if (inImage && element == "ColorFilterArray") {
    walk.image.cfaPattern = AttributeOf(attributes, "pattern");
    walk.image.cfaWidth = AttributeOf(attributes, "width");
    walk.image.cfaHeight = AttributeOf(attributes, "height");
  } else if ((inImage || inRoot) && element == "Property") {
    walk.image.properties.push_back({AttributeOf(attributes, "id"),
                                     AttributeOf(attributes, "type"),
                                     AttributeOf(attributes, "value")});
    if (!HasAttribute(attributes, "value")) walk.openProperty = &walk.image.properties.back();
  }
}

void OnEnd(void* data, const XML_Char*) {
  Walk& walk = *static_cast<Walk*>(data);
  if (walk.depth == walk.imageDepth) walk.imageDepth = 0;
  walk.openProperty = nullptr;
  --walk.depth;
}

void OnText(void* data, const XML_Char* text, int length) {
  Walk& walk = *static_cast<Walk*>(data);
  if (walk.openProperty != nullptr) walk.openProperty->value.append(text, static_cast<std::size_t>(length));
}

}  // namespace

bool HasXISFSignature(ByteSource& source) {
  char signature[8] = {};
  source.Seek(0);
  const bool xisf = source.Read(signature, sizeof signature) == sizeof signature &&
                    std::memcmp(signature, kXISFSignature, sizeof signature) == 0;
  source.Seek(0);
  return xisf;
}

std::optional<XisfImage> ParseXISFHeader(const std::string& xml) {
  // Writers pad the header to a block boundary with zeros after the root element.
  const std::size_t end = xml.find('\0');
  const std::string text = xml.substr(0, end);
  const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
      XML_ParserCreate("UTF-8"), XML_ParserFree);
  if (!parser) return std::nullopt;
  Walk walk;
  XML_SetUserData(parser.get(), &walk);
  XML_SetElementHandler(parser.get(), OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser.get(), OnText);
  // The text goes in pieces a signed int can count.
  constexpr std::size_t kPiece = 1 << 20;
  for (std::size_t at = 0; at < text.size(); at += kPiece) {
    const std::size_t length = std::min(kPiece, text.size() - at);
    if (XML_Parse(parser.get(), text.data() + at, static_cast<int>(length), XML_FALSE) != XML_STATUS_OK)
      return std::nullopt;
  }
  if (XML_Parse(parser.get(), nullptr, 0, XML_TRUE) != XML_STATUS_OK) return std::nullopt;
  if (!walk.rootIsXisf || !walk.imageSeen) return std::nullopt;
  return walk.image;
}

}  // namespace qv
