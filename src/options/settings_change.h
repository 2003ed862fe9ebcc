// What a change of the settings makes stale, decided in one place: the option commands say
// what the observer changed, and this discards what depended on it. The command states and
// the status window follow from what is left.
#pragma once

namespace qv {

enum class SettingsChange {
  // Another camera type: the loaded frame was read by the old type's reader and goes, and
  // with it the reference stars picked for it; the new type's reader takes the next frame.
  kCameraType,
  // The same type with other optics (pixel sizes, focal length, orientation): the frame was
  // read with the old ones and goes as above, but the observer's file mask stays.
  kCameraOptics,
  // Another graphics mode: a chart's scale on the screen is stale, so the chart cannot be
  // recalled and its stars are given up; the frame is binned for the new screen.
  kGraphicsMode,
};

void ApplySettingsChange(SettingsChange change);

}  // namespace qv
