/*
 * Keeps the observer's verdict on a measured series as two flag vectors parallel to result.frames,
 * which FirstChoice sizes and the other calls index without checking their length. Dropping or
 * restoring a frame refits the motion through FitSeriesMotion, which can move outliers; choosing
 * never refits. SeriesRow lays a frame out in the fixed columns SeriesColumnTitles names.
 */
#include "night/series_choice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "observation/result_table.h"
#include "platform/host/paths.h"

namespace qv {

namespace {

// The width of a row in the window's list.
constexpr std::size_t kRowWidth = 76;

// Indices of the set flags in ascending order.
std::vector<int> Marked(const std::vector<bool>& marks) {
  std::vector<int> frames;
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (marks[i]) frames.push_back(static_cast<int>(i));
  return frames;
}

// Checks only against result.frames; the choice vectors must have the same length.
bool Valid(const SeriesResult& result, int frame) {
  return frame >= 0 && frame < static_cast<int>(result.frames.size());
}

// Five characters wide: blanks when unknown; values clamped to ±99.9, with two decimals below
// 9.995 (which would round to 10.00) and one above, so 3.217 shows two decimals and 12.34 one.
std::string Residual(bool known, double value) {
  if (!known) return "     ";
  // Two decimals where they fit the column.
  const double shown = std::clamp(value, -99.9, 99.9);
  char text[16];
  std::snprintf(text, sizeof text, "%5s", SignedDecimal(shown, std::fabs(shown) < 9.995 ? 2 : 1).c_str());
  return text;
}

}  // namespace

std::string UtTimeText(double jd) {
  // Julian Days begin at noon, so adding 0.5 moves the day's start to midnight: jd 2460000.75
  // gives fraction 0.25, 21600 s, 06:00:00; the modulo turns a fraction rounding up to 86400 s
  // into 00:00:00.
  const double dayFraction = (jd + 0.5) - std::floor(jd + 0.5);
  const long seconds = std::lround(dayFraction * 86400.0) % 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

namespace {

std::string WarningLetters(const SeriesFrame& frame) {
  std::string letters;
  if (frame.outlier) letters += 'O';
  const struct {
    SeriesWarning bit;
    char letter;
  } kLetters[] = {{kFewStars, 'F'}, {kNearStar, 'S'}, {kNearEdge, 'E'}, {kFaint, 'N'}, {kFarFromPrediction, 'P'}};
  for (const auto& entry : kLetters)
    if ((frame.warnings & entry.bit) != 0) letters += entry.letter;
  return letters;
}

}  // namespace

std::vector<int> SeriesChoice::Dropped() const { return Marked(dropped); }
std::vector<int> SeriesChoice::Chosen() const { return Marked(chosen); }

SeriesChoice FirstChoice(const SeriesResult& result) {
  SeriesChoice choice;
  choice.dropped.assign(result.frames.size(), false);
  choice.chosen.assign(result.frames.size(), false);
  for (std::size_t i = 0; i < result.frames.size(); ++i)
    choice.chosen[i] = result.frames[i].measured() && !result.frames[i].outlier;
  return choice;
}

void ToggleDropped(SeriesResult& result, SeriesChoice& choice, int frame) {
  if (!Valid(result, frame) || !result.frames[frame].measured()) return;
  choice.dropped[frame] = !choice.dropped[frame];
  // A frame just dropped or taken back starts unchosen either way.
  choice.chosen[frame] = false;
  FitSeriesMotion(result, choice.Dropped());
}

void ToggleChosen(const SeriesResult& result, SeriesChoice& choice, int frame) {
  if (!Valid(result, frame) || !result.frames[frame].measured() || choice.dropped[frame]) return;
  choice.chosen[frame] = !choice.chosen[frame];
}

void ChooseEveryNth(const SeriesResult& result, SeriesChoice& choice, int n) {
  // The frames kept, as the engine counts them: a dropped frame is not there.
  SeriesResult kept = result;
  for (std::size_t i = 0; i < kept.frames.size(); ++i)
    if (choice.dropped[i]) kept.frames[i].outcome = FrameOutcome::kNotMeasured;
  choice.chosen.assign(result.frames.size(), false);
  for (int i : EveryNthFrame(kept, n)) choice.chosen[i] = true;
}

void FrameMeasuredAnew(SeriesResult& result, SeriesChoice& choice, int frame) {
  if (!Valid(result, frame)) return;
  choice.dropped[frame] = false;
  FitSeriesMotion(result, choice.Dropped());
  // Recomputed from the new outcome, so a failed remeasure clears the choice.
  choice.chosen[frame] = result.frames[frame].measured() && !result.frames[frame].outlier;
}

std::string SeriesColumnTitles() {
  // The columns of SeriesRow: the residuals against the elements (el) and the fit (ft).
  const struct {
    std::size_t column;
    const char* title;
  } kTitles[] = {{1, "UT"},     {10, "RA (J2000)"}, {22, "Dec"},    {35, "mag"},    {40, "rms"}, {45, "N*"},
                 {48, "RA-el"}, {54, "De-el"},      {60, "RA-ft"}, {66, "De-ft"}, {72, "!"}};
  std::string titles;
  for (const auto& entry : kTitles) {
    // Pads to each title's start column; a column smaller than the text so far would cut it
    // instead.
    titles.resize(entry.column, ' ');
    titles += entry.title;
  }
  return titles;
}

std::string SeriesRow(const SeriesResult& result, const SeriesChoice& choice, int frame) {
  const SeriesFrame& f = result.frames[frame];
  // Dropped wins over chosen for the mark.
  const char mark = choice.dropped[frame] ? '-' : choice.chosen[frame] ? '*' : ' ';
  std::string row = std::string(1, mark) + UtTimeText(f.jdUt) + " ";
  if (!f.measured()) {
    row += FileNameOf(f.path) + ": " + f.failure;
  } else {
    char mag[16] = "    ";
    // A magnitude of 0 counts as unknown and stays blank.
    if (f.mag != 0) std::snprintf(mag, sizeof mag, "%4.1f", f.mag);
    char plate[32];
    const double rms = std::hypot(f.plateRmsRa_arcsec, f.plateRmsDe_arcsec);
    // Rms capped at 9.99 and stars at 999 to keep the widths fixed.
    std::snprintf(plate, sizeof plate, " %4.2f %3d ", std::min(rms, 9.99), std::min(f.stars, 999));
    row += RaText(f.ra_hours, 2) + " " + DeText(f.de_deg, 1) + " " + mag + plate;
    row += Residual(f.hasElementResiduals, f.dRaElements) + " " + Residual(f.hasElementResiduals, f.dDeElements) +
           " " + Residual(f.hasFitResiduals, f.dRaFit) + " " + Residual(f.hasFitResiduals, f.dDeFit) + " " +
           WarningLetters(f);
  }
  // Long failure texts are cut to the list width.
  if (row.size() > kRowWidth) row.resize(kRowWidth);
  return row;
}

}  // namespace qv
