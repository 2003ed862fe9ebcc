#include "images/readers/hisys_image.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/text_utils.h"
#include "images/readers/byte_order.h"
#include "images/readers/header_dates.h"
#include "images/image_errors.h"
#include "images/image_ui.h"
#include "platform/base/counted_string.h"
#include "platform/host/clock.h"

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

// The bell after an image was loaded and scaled.
constexpr int kDoneBeepHz = 1000;
constexpr int kDoneBeepMs = 200;

}  // namespace

void HiSysImageType::LoadFromSource(const std::string& path, ByteSource& source, float lo,
                                    float hi) {
  BeginLoad();
  std::uint64_t dataOffset = 0;
  std::string message;
  if (!ReadHeader(path, source, dataOffset, message)) return;
  if (!AllocateRows()) return;

  const bool scaling = lo >= 0 && hi >= 0;
  ReaderProgress progress(message, scaling);
  const int rows = Param.rows;
  const std::size_t cols = Param.cols;
  std::vector<unsigned char> bytes(2 * cols);
  source.Seek(dataOffset);
  // The first row stored is the bottom row.
  for (int y = rows; y >= 1; --y) {
    const std::size_t got = source.Read(bytes.data(), bytes.size());
    Word* row = Row(y);
    for (std::size_t x = 0; x < got / 2; ++x) row[x] = Get16(bytes.data() + 2 * x);
    progress.RowDone(rows - y + 1, rows);
    if (got < bytes.size()) break;  // the file ends early: the rows above stay black
  }
  if (scaling) {
    Scl(lo, hi, progress.Shown(), progress.Window(), 0.5f, progress.Message());
    CurrentImageUi().Beep(kDoneBeepHz, kDoneBeepMs);
  }
  Valid = true;
  SetBinning();
}

bool HiSysImageType::ReadHeader(const std::string& path, ByteSource& source,
                                std::uint64_t& dataOffset, std::string& message) {
  // A file shorter than the header reads as zeros beyond its end, which no header passes.
  unsigned char h[kHiSysHeaderLength] = {};
  source.Seek(0);
  source.Read(h, sizeof h);

  // The questions are asked on the graphics screen as well (reloading while blinking).
  ImageUi& ui = CurrentImageUi();
  if (h[kSignatureAt] != kSignature &&
      !ui.AskYesNo(" " + path + " is not a Signature FCh File.\rOK to proceed ?"))
    return false;
  if (h[kVersionAt] != kVersion &&
      !ui.AskYesNo(" " + path + " is not a Version 31h File.\rOK to proceed ?"))
    return false;

  const auto refuse = [&](ImageErrorType err) {
    ShowImageError(path, err);
    return false;
  };
  dataOffset = Get16(h + kDataOffsetAt);
  const Word cols = Get16(h + kColsAt);
  const Word rows = Get16(h + kRowsAt);
  if (Get16(h + kBitsAt) != 16 || Get16(h + kDataTypeAt) != kIntegerData)
    return refuse(HiSysTypeErr);
  if (cols > maxCols || rows > maxRows) return refuse(SizeErr);
  // A frame without pixels is no image of any kind the reader handles.
  if (cols == 0 || rows == 0) return refuse(HiSysTypeErr);

  const Word camera = Get16(h + kCameraAt);
  if (camera < 1 || camera > std::size(kCameras)) return refuse(HiSysCamErr);
  const HiSysCamera& type = kCameras[camera - 1];
  message = std::string("Loading HiSys ") + type.name + " Image...";
  Param.PixelWide = Get16(h + kBinXAt) * type.pixelWide;
  Param.PixelHigh = Get16(h + kBinYAt) * type.pixelHigh;

  if (Get16(h + kColoursAt) != 1) return refuse(RGBErr);

  Param.cols = cols;
  Param.rows = rows;
  const Word upper = Get16(h + kUpperAt);
  const Word lower = Get16(h + kLowerAt);
  Param.Bkground = lower;
  // Limits the wrong way round leave no range rather than one that wraps.
  Param.Range = static_cast<Word>(upper > lower ? upper - lower : 0);
  Param.ExpTime =
      static_cast<float>(Get16(h + kExposureLowAt) * 0.001 + Get16(h + kExposureHighAt) * 65.536);

  // The date is day first with "/" and year first with "-"; the time is the end of the
  // exposure.
  const std::string dateText(reinterpret_cast<const char*>(h + kDateAt), kDateLength);
  const std::string timeText(reinterpret_cast<const char*>(h + kTimeAt), kTimeLength);
  Word year, month, day, hour, min, sec;
  if (!ExtractDate(dateText, year, month, day)) {
    const DateTime today = Clock::Now();
    year = static_cast<Word>(today.year);
    month = static_cast<Word>(today.month);
    day = static_cast<Word>(today.day);
  }
  if (ExtractTime(timeText, hour, min, sec)) {
    Param.Date = MidExposure(year, month, day, hour, min + (sec - Param.ExpTime / 2.0) / 60.0);
  } else {
    Param.Date = {year, month, day, 0, 0, 0};
  }

  Param.Note = Trim(std::string(reinterpret_cast<const char*>(h + kCommentAt), kCommentLength));
  Param.SingleExp = Param.ExpTime;
  Param.Bits = 16;
  Param.Observer.clear();
  Path = LimitLength(path, kPathLength);
  return true;
}

}  // namespace qv
