#include "images/readers/hisys_image.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/text_utils.h"
#include "images/readers/byte_order.h"
#include "images/readers/header_dates.h"
#include "platform/base/counted_string.h"

namespace qv {

namespace {

// Offsets of the header fields (bytes).
constexpr std::size_t kSignatureAt = 0, kVersionAt = 1, kDataOffsetAt = 2, kColsAt = 68,
                      kRowsAt = 70, kBitsAt = 72, kDataTypeAt = 74, kCameraAt = 76, kBinXAt = 86,
                      kBinYAt = 88, kColoursAt = 90, kDateAt = 92, kTimeAt = 102, kUpperAt = 116,
                      kLowerAt = 118, kExposureLowAt = 124, kExposureHighAt = 126, kCommentAt = 128;
constexpr std::size_t kDateLength = 10, kTimeLength = 14, kCommentLength = 80;
constexpr unsigned char kSignature = 0xFC;
constexpr unsigned char kVersion = 0x31;
constexpr Word kIntegerData = 3;

struct HiSysCamera {
  const char* name;  // in the progress message
  float pixelWide;   // unbinned (mm)
  float pixelHigh;   // unbinned (mm)
};
// Camera types 1..5.
constexpr HiSysCamera kCameras[] = {{"11", 0.028f, 0.03f},
                                    {"22", 0.009f, 0.009f},
                                    {"24", 0.009f, 0.009f},
                                    {"33", 0.019f, 0.019f},
                                    {"44", 0.009f, 0.009f}};

}  // namespace

FrameRead ReadHiSys(const std::string& path, ByteSource& source, const ReaderDefaults& defaults,
                    const ReadChoices& choices) {
  // A file shorter than the header reads as zeros beyond its end, which no header passes.
  unsigned char h[kHiSysHeaderLength] = {};
  source.Seek(0);
  source.Read(h, sizeof h);

  // The questions are asked on the graphics screen as well (reloading while blinking).
  constexpr bool kAskWhileBlinking = true;
  if (h[kSignatureAt] != kSignature) {
    if (auto question = Doubt(path, kDoubtSignature, " is not a Signature FCh File.",
                              kAskWhileBlinking, choices))
      return Asking(*question);
  }
  if (h[kVersionAt] != kVersion) {
    if (auto question =
            Doubt(path, kDoubtVersion, " is not a Version 31h File.", kAskWhileBlinking, choices))
      return Asking(*question);
  }

  const std::uint64_t dataOffset = Get16(h + kDataOffsetAt);
  const Word cols = Get16(h + kColsAt);
  const Word rows = Get16(h + kRowsAt);
  if (Get16(h + kBitsAt) != 16 || Get16(h + kDataTypeAt) != kIntegerData)
    return Refused(path, HiSysTypeErr);
  if (cols > maxCols || rows > maxRows) return Refused(path, SizeErr);
  // A frame without pixels is no image of any kind the reader handles.
  if (cols == 0 || rows == 0) return Refused(path, HiSysTypeErr);

  const Word camera = Get16(h + kCameraAt);
  if (camera < 1 || camera > std::size(kCameras)) return Refused(path, HiSysCamErr);
  const HiSysCamera& type = kCameras[camera - 1];
  if (Get16(h + kColoursAt) != 1) return Refused(path, RGBErr);

  FrameRead frame;
  ParamType& param = frame.param;
  param.PixelWide = Get16(h + kBinXAt) * type.pixelWide;
  param.PixelHigh = Get16(h + kBinYAt) * type.pixelHigh;
  param.FocLen = defaults.focLen;
  param.cols = cols;
  param.rows = rows;
  const Word upper = Get16(h + kUpperAt);
  const Word lower = Get16(h + kLowerAt);
  param.Bkground = lower;
  // Limits the wrong way round leave no range rather than one that wraps.
  param.Range = static_cast<Word>(upper > lower ? upper - lower : 0);
  param.ExpTime =
      static_cast<float>(Get16(h + kExposureLowAt) * 0.001 + Get16(h + kExposureHighAt) * 65.536);

  // The date is day first with "/" and year first with "-"; the time is the end of the
  // exposure.
  const std::string dateText(reinterpret_cast<const char*>(h + kDateAt), kDateLength);
  const std::string timeText(reinterpret_cast<const char*>(h + kTimeAt), kTimeLength);
  Word year, month, day, hour, min, sec;
  if (!ExtractDate(dateText, year, month, day)) {
    const ImageDateTime today = FileDateToday();
    year = today.Year;
    month = today.Month;
    day = today.Day;
  }
  if (ExtractTime(timeText, hour, min, sec)) {
    param.Date = MidExposure(year, month, day, hour, min + (sec - param.ExpTime / 2.0) / 60.0);
  } else {
    param.Date = {year, month, day, 0, 0, 0};
  }

  param.Note = Trim(std::string(reinterpret_cast<const char*>(h + kCommentAt), kCommentLength));
  param.SingleExp = param.ExpTime;
  param.Bits = 16;
  frame.path = LimitLength(path, kPathLength);
  if (!AllocateFrame(frame)) return frame;

  ReportRowsBegin(choices, std::string("Loading HiSys ") + type.name + " Image...");
  std::vector<unsigned char> bytes(2 * static_cast<std::size_t>(cols));
  source.Seek(dataOffset);
  // The first row stored is the bottom row.
  for (int y = rows; y >= 1; --y) {
    const std::size_t got = source.Read(bytes.data(), bytes.size());
    Word* row = frame.Row(y);
    for (std::size_t x = 0; x < got / 2; ++x) row[x] = Get16(bytes.data() + 2 * x);
    ReportRow(choices, rows - y + 1, rows);
    if (got < bytes.size()) break;  // the file ends early: the rows above stay black
  }
  return frame;
}

}  // namespace qv
