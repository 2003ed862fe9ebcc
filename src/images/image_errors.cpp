/*
 * Turns reader failures and loaded-frame warnings into the texts the user sees, and shows them in
 * the shell's boxes. Error boxes leave the graphics screen first through the current ImageUi,
 * since a box cannot be seen over the picture. Warnings are dropped while graphics is shown. An
 * out-of-memory report only leaves the graphics screen.
 */
#include "images/image_errors.h"

#include "core/shell_services.h"
#include "images/image_ui.h"
#include "images/readers/frame_read.h"

namespace qv {

std::string ImageErrorText(const std::string& name, ImageErrorType err) {
  switch (err) {
    case OpenErr: return "Cannot open " + name + ".";
    case NotST4Err: return name + " is no valid ST-4 Image.";
    case NotSBIGErr: return name + " is no valid SBIG Image.";
    case RGBErr: return "Sorry, I can handle single color images only.";
    case NotTIFFErr: return name + " is no valid TIFF Image.";
    case TIFFTypeErr: return name + " is no Gray Scale Image.";
    case SizeErr: return "Image " + name + " is too large.";
    case CompressErr: return "Sorry, I can not handle compressed TIFF Files.";
    case NotFITSErr: return name + " is not a valid FITS Image.";
    case FITSTypeErr: return "Sorry, I can not handle FITS floating point images.";
    case FITSAxisErr: return "Sorry, I can handle two- or three-dimensional FITS files only.";
    case HiSysTypeErr: return "Sorry, I can handle HiSys 16 bit integer images only.";
    case HiSysCamErr: return "Unknown HiSys Camera Type.";
    case NotXISFErr: return name + " is no valid XISF Image.";
    case XISFTypeErr: return "Sorry, I can handle monochrome XISF images only.";
    case FITSBitpixErr:
      return name + " is not a valid FITS Image: its BITPIX is none of 8, 16, 32, 64, -32 and -64.";
  }
  // Reached only for a value outside the enumerators, such as a byte read from elsewhere and cast
  // to ImageErrorType.
  return "Unknown Error";
}

std::string RefusalText(const ReadRefusal& refusal) {
  std::string text = ImageErrorText(refusal.name, refusal.error);
  if (refusal.cause.empty()) return text;
  // The closing point is dropped so the cause joins with a colon: "X is no valid XISF Image." with
  // cause "bad checksum" gives "X is no valid XISF Image: bad checksum".
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text + ": " + refusal.cause;
}

std::string MissingRowsText(const std::string& name, int missing, int rows) {
  return "Image " + name + " ends early: " + std::to_string(missing) + " of " +
         std::to_string(rows) + " rows are missing.";
}

void WarnAboutLoadedFrame(const std::string& text) {
  // Nothing is shown at all while graphics is active; the text is not kept for later.
  if (!CurrentImageUi().GraphicsActive()) Shell().ShowWarning(text);
}

std::string DecoderStoppedText(const std::string& name) {
  return "Decoding image " + name + " took too long and was stopped: the image stays black.";
}

std::string LoadedFrameWarningText(const std::string& name, const FrameWarning& warning) {
  switch (warning.kind) {
    case FrameWarning::RowsMissing: return MissingRowsText(name, warning.missing, warning.rows);
    case FrameWarning::DecoderStopped: return DecoderStoppedText(name);
    case FrameWarning::ValuesTruncated:
    case FrameWarning::ValuesRescaled:
    // These three kinds get no text here, so callers receive "" for them.
    case FrameWarning::KeywordNotUnderstood: break;
  }
  return "";
}

void ShowErrorOnDesktop(const std::string& text) {
  ImageUi& ui = CurrentImageUi();
  if (ui.GraphicsActive()) ui.LeaveGraphics();
  Shell().ShowError(text);
}

void ShowImageError(const std::string& name, ImageErrorType err) {
  ShowErrorOnDesktop(ImageErrorText(name, err));
}

void NotEnoughMemory() {
  ImageUi& ui = CurrentImageUi();
  if (ui.GraphicsActive()) {
    ui.LeaveGraphics();
    // Leaving the screen is the whole report here: no error box follows, and the caller is not
    // told which branch ran.
    return;
  }
  Shell().ShowError(kNotEnoughMemoryText);
}

}  // namespace qv
