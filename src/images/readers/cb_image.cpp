#include "images/readers/cb_image.h"

#include <vector>

#include "core/text_utils.h"
#include "images/readers/byte_order.h"
#include "images/readers/header_dates.h"
#include "platform/base/counted_string.h"
#include "platform/host/paths.h"

namespace qv {

namespace {

// Each file of a frame begins with a header of this many bytes that tells nothing needed.
constexpr std::uint64_t kPartHeaderLength = 7;

struct CBPart {
  const char* extension;
  int lastRow;  // rows run on from the part before up to this one
};

struct CBFormat {
  const char* model;
  Word cols;
  Word rows;
  float pixelWide;  // mm
  float pixelHigh;  // mm
  std::vector<CBPart> parts;
};

// The frame a file belongs to, by its extension in capitals; null for any other.
const CBFormat* FormatOf(const std::string& extension) {
  static const CBFormat kCB211{"CB-211", 192, 165, 0.0138f, 0.016f, {{".PIX", 165}}};
  static const CBFormat kCB245Full{"CB-245", 378,     242,
                                   0.017f,   0.0197f, {{".P1", 80}, {".P2", 161}, {".P3", 242}}};
  static const CBFormat kCB245Half{"CB-245", 252,     242,
                                   0.0255f,  0.0197f, {{".PA", 125}, {".PB", 242}}};
  const std::string ext = UpCaseStr(extension);
  if (ext == ".PIX") return &kCB211;
  if (ext == ".P1" || ext == ".P2" || ext == ".P3") return &kCB245Full;
  if (ext == ".PA" || ext == ".PB") return &kCB245Half;
  return nullptr;
}

}  // namespace

FrameRead ReadCBFile(const std::string& path, const ReaderDefaults& defaults,
                     const ReadChoices& choices) {
  const PartOpener open = [](const std::string& part) -> std::unique_ptr<ByteSource> {
    // The parts are found whatever the case of their names on disc (night1.p3).
    const auto found = FindIgnoringCase(part);
    if (!found) return nullptr;
    auto file = std::make_unique<FileByteSource>(*found);
    if (!file->IsOpen()) return nullptr;
    return file;
  };
  return ReadCBParts(path, open, defaults, choices);
}

FrameRead ReadCBParts(const std::string& path, const PartOpener& open,
                      const ReaderDefaults& defaults, const ReadChoices& choices) {
  FrameRead frame;
  const PathParts split = SplitPath(path);
  const CBFormat* format = FormatOf(split.extension);
  if (format == nullptr) {
    frame.refusal = ReadRefusal{ReadRefusal::NothingToTell, OpenErr, path};
    return frame;
  }

  frame.path = LimitLength(path, kPathLength);
  ParamType& param = frame.param;
  param.cols = format->cols;
  param.rows = format->rows;
  param.PixelWide = format->pixelWide;
  param.PixelHigh = format->pixelHigh;
  param.FocLen = defaults.focLen;
  if (!AllocateFrame(frame)) return frame;

  ReportRowsBegin(choices, std::string("Loading ") + format->model + " Image...");
  const std::size_t cols = format->cols;
  std::vector<unsigned char> bytes(2 * cols);
  std::string lastPart;
  int y = 1;
  for (const CBPart& part : format->parts) {
    const std::string partPath = split.directory + split.name + part.extension;
    const std::unique_ptr<ByteSource> source = open(partPath);
    if (!source) return Refused(partPath, OpenErr);
    lastPart = split.name + part.extension;
    source->Seek(kPartHeaderLength);
    for (; y <= part.lastRow; ++y) {
      const std::size_t got = source->Read(bytes.data(), bytes.size());
      Word* row = frame.Row(y);
      for (std::size_t x = 0; x < got / 2; ++x) row[x] = Get16(bytes.data() + 2 * x);
      ReportRow(choices, y, param.rows);
      if (got < bytes.size()) break;  // this part ends early: its other rows stay black
    }
    y = part.lastRow + 1;
  }

  // The files carry no time, exposure or observer.
  param.Date = FileDateToday();
  param.Bits = 16;
  param.Note = lastPart;
  return frame;
}

}  // namespace qv
