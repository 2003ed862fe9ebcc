#include "images/readers/cb_image.h"

#include <vector>

#include "core/text_utils.h"
#include "images/readers/byte_order.h"
#include "images/image_errors.h"
#include "platform/base/counted_string.h"
#include "platform/host/clock.h"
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

void CBImageType::LoadAndScale(const std::string& path, float lo, float hi) {
  LoadFromParts(
      path,
      [](const std::string& part) -> std::unique_ptr<ByteSource> {
        // The parts are found whatever the case of their names on disc (night1.p3).
        const auto found = FindIgnoringCase(part);
        if (!found) return nullptr;
        auto file = std::make_unique<FileByteSource>(*found);
        if (!file->IsOpen()) return nullptr;
        return file;
      },
      lo, hi);
}

void CBImageType::LoadFromParts(const std::string& path, const PartOpener& open, float lo,
                                float hi) {
  BeginLoad();
  Path = LimitLength(path, kPathLength);
  const PathParts split = SplitPath(path);
  const CBFormat* format = FormatOf(split.extension);
  if (format == nullptr) return;

  Param.cols = format->cols;
  Param.rows = format->rows;
  Param.PixelWide = format->pixelWide;
  Param.PixelHigh = format->pixelHigh;
  if (!AllocateRows()) return;

  const bool scaling = lo >= 0 && hi >= 0;
  ReaderProgress progress(std::string("Loading ") + format->model + " Image...", scaling);
  const std::size_t cols = format->cols;
  std::vector<unsigned char> bytes(2 * cols);
  std::string lastPart;
  int y = 1;
  for (const CBPart& part : format->parts) {
    const std::string partPath = split.directory + split.name + part.extension;
    const std::unique_ptr<ByteSource> source = open(partPath);
    if (!source) {
      ShowImageError(partPath, OpenErr);
      return;
    }
    lastPart = split.name + part.extension;
    source->Seek(kPartHeaderLength);
    for (; y <= part.lastRow; ++y) {
      const std::size_t got = source->Read(bytes.data(), bytes.size());
      Word* row = Row(y);
      for (std::size_t x = 0; x < got / 2; ++x) row[x] = Get16(bytes.data() + 2 * x);
      progress.RowDone(y, Param.rows);
      if (got < bytes.size()) break;  // this part ends early: its other rows stay black
    }
    y = part.lastRow + 1;
  }
  if (scaling) Scl(lo, hi, progress.Shown(), progress.Window(), 0.5f, progress.Message());

  // The files carry no time, exposure or observer.
  const DateTime today = Clock::Now();
  Param.Date = {static_cast<Word>(today.year),
                static_cast<Word>(today.month),
                static_cast<Word>(today.day),
                0,
                0,
                0};
  Param.ExpTime = 0;
  Param.SingleExp = 0;
  Param.Bits = 16;
  Param.Observer.clear();
  Param.Note = lastPart;
  Valid = true;
}

}  // namespace qv
