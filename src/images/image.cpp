#include "images/image.h"

#include <algorithm>
#include <new>

#include "images/image_errors.h"
#include "core/memory_budget.h"

namespace qv {

ImageType::ImageType() {
  SetStdPalette();
  Param.cols = 0;
  Param.rows = 0;
  Param.Bits = 16;
  Param.Filters.Clear();
}

ImageType::~ImageType() { FreeImageMem(); }

void ImageType::LoadAndScale(const std::string&, float, float) {}

void ImageType::Load(const std::string& path) { LoadAndScale(path, -1.0f, -1.0f); }

Word ImageType::GetPixel(int x, int y) const {
  if (x < 1 || y < 1 || x > Param.cols || y > Param.rows) return 0;
  const Word* row = Row(y);
  return row != nullptr ? row[x - 1] : 0;
}

void ImageType::FreeImageMem() { PImage.clear(); }

void ImageType::BeginLoad() {
  Valid = false;
  Param.Filters.Clear();
  FreeImageMem();
}

bool ImageType::AllocateRows() {
  FreeImageMem();
  const std::size_t cols = Param.cols;
  const std::uint64_t rowBytes = cols * sizeof(Word);
  MemoryBudget budget;
  PImage.reserve(Param.rows);
  for (int y = 1; y <= Param.rows; ++y) {
    std::unique_ptr<Word[]> row;
    if (budget.Take(rowBytes)) row.reset(new (std::nothrow) Word[cols]());
    if (!row) {
      NotEnoughMemory();
      return false;
    }
    PImage.push_back(std::move(row));
  }
  return true;
}

void ImageType::SetBinning(const ScreenExtent& screen) {
  // Room for the picture: the screen less its frame and title across, and less the frame,
  // title and status lines down; a screen too small for that still gets one pixel.
  const int width = std::max(1, screen.maxX - 10);
  const int height = std::max(1, screen.maxY - 75);
  const int acrossBinning = (Param.cols + width - 1) / width;
  const int downBinning = (Param.rows + height - 1) / height;
  Binning = static_cast<std::uint8_t>(std::clamp(std::max(acrossBinning, downBinning), 1, 255));
}

float ImageType::GetChartScale(const ScreenExtent& screen) const {
  if (Param.cols == 0 || Param.rows == 0) return 0.0f;
  const float across = 0.4f * screen.maxX * Binning / Param.cols;
  const float down = 0.75f * screen.maxY * Binning / Param.rows;
  return std::min(across, down);
}

ReaderProgress::ReaderProgress(std::string message, bool scaling)
    : message_(std::move(message)), share_(scaling ? 0.5f : 1.0f) {
  if (!CurrentImageUi().GraphicsActive()) window_.emplace();
}

void ReaderProgress::RowDone(int done, int total) {
  if (window_ && total > 0)
    window_->UpDate(share_ * static_cast<float>(done) / static_cast<float>(total), message_);
}

}  // namespace qv
