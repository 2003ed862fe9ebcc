/*
 * Writes a finished stack to a FITS file. It refuses when there is no stack, and it works the
 * header's start time back from the stack's mid time. It then builds the stack's own cards, adds
 * the reference frame's kept header records and hands the pixels, the cards and the plate's size
 * to WriteStackFits. Whether those kept records include the reference frame's world coordinates
 * depends on how the stack was aligned.
 */
#include "night/stack_file.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "images/image_date.h"
#include "stacking/stack_fits.h"

namespace qv {

bool SaveStackFits(const FrameStack& stack, const std::string& path, std::string& error) {
  if (!stack.made() || stack.pixels.empty()) {
    error = "There is no stack to save.";
    return false;
  }
  const ParamType& param = stack.image.Param;
  // The header keeps the start of the exposure; the reader takes the middle from it.
  const ImageDateTime start = ImageDateOfJulianDate(stack.jdMid - param.ExpTime / 2.0 / 86400.0);
  // The start time as year-month-day T hour:minute:second with milliseconds.
  char date[64];
  std::snprintf(date, sizeof date, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", start.Year, start.Month, start.Day,
                start.Hour, start.Min, start.Sec, start.Msec);
  // Up to ten significant digits, so 0.25 prints as "0.25" and very small or large values take
  // exponent form.
  const auto number = [](double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", value);
    return std::string(text);
  };
  // Splits a value into whole units, minutes and seconds; only the declination asks for a sign.
  // For example, -12.5 gives a = 12.5, d = 12, m = 30, s = 0, so "-12 30 00.000".
  const auto sexagesimal = [](double value, bool sign) {
    char text[40];
    const double a = std::fabs(value);
    const int d = static_cast<int>(a), m = static_cast<int>((a - d) * 60);
    const double s = (a - d - m / 60.0) * 3600;
    std::snprintf(text, sizeof text, "%s%02d %02d %06.3f", sign ? (value < 0 ? "-" : "+") : "", d, m, s);
    return std::string(text);
  };
  // Only frames marked used count, so TOTEXP can differ from EXPTIME, which is the reference
  // frame's alone.
  double exposures = 0;
  for (const StackedFrame& frame : stack.frames)
    if (frame.used) exposures += frame.exposure_s;
  // The third field of each card is true where its value is a number and false where it is text.
  std::vector<StackFitsCard> cards = {
      {"DATE-OBS", date, false, "UT start of the stack's exposure (its middle is the stack's time)"},
      {"EXPTIME", number(param.ExpTime), true, "s, of the reference frame, whose counts the stack has"},
      {"XPIXSZ", number(param.PixelWide * 1000.0), true, "pixel width (micrometres)"},
      {"YPIXSZ", number(param.PixelHigh * 1000.0), true, "pixel height (micrometres)"},
      {"FOCALLEN", number(param.FocLen), true, "focal length (mm)"},
      {"OBJCTRA", sexagesimal(stack.image.Facts.pointingRa, false), false, "centre of the stack, J2000.0"},
      {"OBJCTDEC", sexagesimal(stack.image.Facts.pointingDe, true), false, "centre of the stack, J2000.0"},
      {"NCOMBINE", std::to_string(stack.framesUsed), true, "frames in the stack"},
      {"TOTEXP", number(exposures), true, "s, the exposures of the frames in the stack"},
      {"STACKMOD", stack.alignment == StackAlignment::kOnObject ? "object" : "stars", false,
       "aligned on the object's motion or on the stars"},
      {"STACKRA", number(stack.motionRa_arcsec_min), true, "motion used, RA*cos(Dec) (arcsec/min)"},
      {"STACKDEC", number(stack.motionDe_arcsec_min), true, "motion used, Dec (arcsec/min)"},
      {"STACKCMB", stack.combination == StackCombination::kMedian ? "median" : "clipped mean", false,
       "combination of the frames"},
  };
  // These cards appear only when they mean something: an observer's name, a clipping limit for a
  // clipped mean, and a zero point other than 0, which stands for none.
  if (!param.Observer.empty()) cards.push_back({"OBSERVER", param.Observer, false, ""});
  if (stack.combination == StackCombination::kClippedMean)
    cards.push_back({"STACKSIG", number(stack.clipSigma), true, "clipping limit (sigma)"});
  if (stack.zeroPoint != 0) cards.push_back({"MAGZERO", number(stack.zeroPoint), true, "mag = MAGZERO - 2.5 log10(counts)"});
  // The reference index must point into frames; the note and the kept records both read that
  // frame's path.
  cards.push_back({"COMMENT", "", false,
                   "A stack of " + std::to_string(stack.framesUsed) + " frames " +
                       (stack.alignment == StackAlignment::kOnObject ? "along the object's motion" : "on the stars") +
                       "; the reference frame is " + stack.frames[stack.referenceIndex].path});
  // The stars of a stack on the object trail: the reference frame's world coordinates would
  // place them, not the object.
  const std::vector<std::string> kept = KeptHeaderRecords(stack.frames[stack.referenceIndex].path,
                                                          stack.alignment == StackAlignment::kOnStars);
  return WriteStackFits(path, stack.plate.cols, stack.plate.rows, stack.pixels, kept, cards, error);
}

}  // namespace qv
