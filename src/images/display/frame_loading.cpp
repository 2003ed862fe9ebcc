/*
 * Loads a frame into the image model and drives the reader's question-and-answer loop: each answer
 * is added to the same ReadChoices and the file is read again from the start until the reader asks
 * nothing more. A refusal, a declined question or a PrepareLoadedFrame failure ends the load with
 * image.Valid false and no warnings. One LoadProgress is shared by the reader's row callbacks and
 * by Scl, so reading and scaling fill a single bar. Scaling runs only after the frame's pixels and
 * parameters have moved into the image.
 */
#include "images/display/frame_loading.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "images/camera_images.h"
#include "images/display/display_scaling.h"
#include "images/display/histogram.h"
#include "images/display/image_display.h"
#include "images/image_errors.h"
#include "core/progress_window.h"
#include "images/image_ui.h"

namespace qv {

namespace {

// The bell after a frame was loaded and scaled.
constexpr int kDoneBeepHz = 1000;
constexpr int kDoneBeepMs = 200;

// The progress window of a load: shown only while the text desktop is; the bar runs to 0.5
// while reading when scaling follows, else to 1, and the scaling takes it on from there.
class LoadProgress final : public ReadProgress {
 public:
  explicit LoadProgress(bool scalingAsked) : scalingAsked_(scalingAsked) {}

  void RowsBegin(const std::string& message, bool rangeFromHeader) override {
    message_ = message;
    // Reading takes half the bar only when Scl will follow, that is when scaling was asked and the
    // header gives no range; 50 of 100 rows then shows 0.25.
    share_ = scalingAsked_ && !rangeFromHeader ? 0.5f : 1.0f;
    // Emplacing on a window already present, as on a re-read after a question, destroys the old
    // window and builds a new one.
    if (!CurrentImageUi().GraphicsActive()) window_.emplace();
  }
  void RowDone(int done, int total) override {
    if (window_ && total > 0)
      window_->UpDate(share_ * static_cast<float>(done) / static_cast<float>(total), message_);
  }

  ProgressWindow* Window() { return window_ ? &*window_ : nullptr; }
  bool Shown() const { return window_.has_value(); }
  const std::string& Message() const { return message_; }
  void Close() { window_.reset(); }

 private:
  bool scalingAsked_;
  float share_ = 1.0f;
  std::string message_;
  std::optional<ProgressWindow> window_;
};

// Asks `question` and records the answer in `choices`; false when the user declined.
bool Answer(const ReaderQuestion& question, ReadChoices& choices) {
  ImageUi& ui = CurrentImageUi();
  if (question.kind == ReaderQuestion::WhichPlane) {
    // While blinking there is no dialog: the first plane is taken.
    const int count = static_cast<int>(std::min<std::int64_t>(question.planes, INT32_MAX));
    // The dialog's answer is 1-based; a result of 0 or less, or past the count, gives a plane
    // outside range and ends the load.
    const std::int64_t plane = ui.GraphicsActive() ? 0 : ui.AskPlane(count) - 1;
    if (plane < 0 || plane >= question.planes) return false;
    choices.plane = plane;
    return true;
  }
  const bool accepted =
      (ui.GraphicsActive() && !question.askWhileBlinking) || ui.AskYesNo(question.text);
  // Accepted doubts accumulate, so every later read sees all doubts the user has already allowed.
  if (accepted) choices.accepted |= question.doubt;
  return accepted;
}

void Tell(const ReadRefusal& refusal) {
  switch (refusal.why) {
    case ReadRefusal::BadFile: ShowErrorOnDesktop(RefusalText(refusal)); break;
    case ReadRefusal::NoMemory: NotEnoughMemory(); break;
    case ReadRefusal::NothingToTell: break;
  }
}

}  // namespace

std::function<bool(FrameRead& frame, const std::string& path, std::string& failure)> PrepareLoadedFrame;

std::vector<FrameWarning> LoadFrame(ImageType& image, const FrameReader& reader,
                                    const std::string& path, float lo, float hi) {
  image.Valid = false;
  image.Param.Filters.Clear();
  image.FreeImageMem();

  // Load passes -1 for both percentages, which turns scaling off.
  const bool scaling = lo >= 0 && hi >= 0;
  LoadProgress progress(scaling);
  ReadChoices choices;
  choices.progress = &progress;
  FrameRead frame = reader.read(path, choices);
  while (frame.question) {
    // A declined question returns no warnings and leaves image.Valid false, with no message shown.
    if (!Answer(*frame.question, choices)) return {};
    frame = reader.read(path, choices);
  }
  if (frame.refusal) {
    // The window is closed before the error box appears, since only the text desktop shows message
    // boxes.
    progress.Close();
    Tell(*frame.refusal);
    return {};
  }
  std::string failure;
  if (PrepareLoadedFrame && !PrepareLoadedFrame(frame, path, failure)) {
    progress.Close();
    ShowErrorOnDesktop(failure);
    return {};
  }

  image.PImage = std::move(frame.pixels);
  image.Param = std::move(frame.param);
  image.Facts = frame.facts;
  image.Path = std::move(frame.path);
  if (scaling && !frame.rangeFromHeader) {
    // A reader with standardScaling ignores the caller's percentages and uses DefLo and DefHi; the
    // bar goes on from 0.5 with the reading's message.
    Scl(image, reader.standardScaling ? DefLo : lo, reader.standardScaling ? DefHi : hi,
        progress.Shown(), progress.Window(), 0.5f, progress.Message());
    if (reader.beepWhenScaled) CurrentImageUi().Beep(kDoneBeepHz, kDoneBeepMs);
  }
  progress.Close();
  // Valid is set only after scaling, and SetBinning then fits the loaded frame to the screen.
  image.Valid = true;
  SetBinning(image);
  for (const FrameWarning& warning : frame.warnings) {
    const std::string text = LoadedFrameWarningText(path, warning);
    // A warning whose text comes back empty is returned to the caller but never shown.
    if (!text.empty()) WarnAboutLoadedFrame(text);
  }
  return frame.warnings;
}

std::vector<FrameWarning> LoadAndScale(ImageType& image, const std::string& path, float lo,
                                       float hi) {
  return LoadFrame(image, ImageReader, path, lo, hi);
}

std::vector<FrameWarning> Load(ImageType& image, const std::string& path) {
  return LoadAndScale(image, path, -1.0f, -1.0f);
}

}  // namespace qv
