// What Measure Series and the stacking commands ask alike: the object of a night's frames
// (the loaded elements, a known object of the orbit store, or a click on the first frame and
// one on the last), and the shell the frames are worked on with from several threads.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/shell_services.h"
#include "night/series_measurement.h"
#include "platform/textui/cluster.h"
#include "platform/textui/dialog.h"
#include "platform/textui/input_line.h"

namespace qv {

enum ObjectSource { kLoadedElements = 0, kKnownObject = 1, kTwoClicks = 2 };

// The object's fields of a dialog: the three sources, each enabled when it can be had, and
// the designation; from row `top` (five rows) between columns 2 and `right`.
struct ObjectFields {
  tui::RadioButtons* source = nullptr;
  tui::InputLine* designation = nullptr;
};
ObjectFields AddObjectFields(tui::Dialog& dialog, int top, int right, int source, const std::string& designation);

// The source a dialog starts on: `last` when it can still be had, else the loaded elements
// or, without them, two clicks.
int AvailableSource(int last);

// Loads `path` as the frame on the screen, as Load Image does without its dialogs.
bool LoadFrameOnScreen(const std::string& path);

// The object's place on the loaded image from one click and Enter on the measuring screen
// (the centroid about the click), the status line asking for it as `request` says; nothing
// when the observer cancels.
std::optional<std::pair<double, double>> ClickOnLoadedImage(const std::string& request);

// The same on the frame `path`, loaded first.
std::optional<std::pair<double, double>> ClickObject(const std::string& path);

// The object of `frames` as the observer gave it (`source`, `designation`) into `object`;
// with two clicks, `nearest` names it after a known object at its place. False after a
// message when it cannot be.
bool TakeObject(int source, const std::string& designation, const std::vector<std::string>& frames,
                SeriesObject& object, NearestKnownOrbit& nearest);

// The shell while frames are worked on several threads: the catalogue readers ask it from
// every thread whether Esc was pressed, and the screen is this thread's alone. They are told
// no, so that no frame's catalogue is cut short; the observer's Esc goes to the progress
// window, which stops the work between frames. Their messages reach the desktop only from
// this thread (a frame that fails says why in its row).
class FrameThreadsShell final : public ShellServices {
 public:
  explicit FrameThreadsShell(ShellServices& desktop) : desktop_(desktop) {}
  bool EscPressed() override { return false; }
  void Status(const std::string& message) override {
    if (OnDesktopThread()) desktop_.Status(message);
  }
  void OpenProgress() override { desktop_.OpenProgress(); }
  void UpdateProgress(float fraction, const std::string& message) override {
    desktop_.UpdateProgress(fraction, message);
  }
  void CloseProgress() override { desktop_.CloseProgress(); }
  void OpenTextFile(const std::string& fileName) override {
    if (OnDesktopThread()) desktop_.OpenTextFile(fileName);
  }
  void ShowError(const std::string& text) override {
    if (OnDesktopThread()) desktop_.ShowError(text);
  }
  void ShowWarning(const std::string& text) override {
    if (OnDesktopThread()) desktop_.ShowWarning(text);
  }
  void OutOfMemory() override {
    if (OnDesktopThread()) desktop_.OutOfMemory();
  }

 private:
  bool OnDesktopThread() const { return std::this_thread::get_id() == desktopThread_; }
  ShellServices& desktop_;
  const std::thread::id desktopThread_ = std::this_thread::get_id();
};

}  // namespace qv
