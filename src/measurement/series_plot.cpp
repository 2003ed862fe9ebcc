#include "measurement/series_plot.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "graphics/graph_app.h"
#include "graphics/graph_input.h"
#include "platform/base/numeric.h"
#include "platform/graph/graph.h"

namespace qv {

namespace {

constexpr int kAxisColour = 7;      // light grey
constexpr int kPointColour = 14;    // yellow
constexpr int kOutlierColour = 12;  // light red
constexpr int kDroppedColour = 8;   // dark grey
constexpr int kMarkRadius = 3;
constexpr int kMargin = 60;         // room for the numbers left of each panel
// The smallest half range of a residual panel (arcseconds) and of the magnitude panel, so
// that the scatter of good frames does not fill a panel as if it were large.
constexpr double kLeastResidualRange = 0.5;
constexpr double kLeastMagnitudeRange = 0.2;

struct Panel {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double low = 0, high = 0;       // the values at the bottom and the top (either may be larger)
  double jdLow = 0, jdHigh = 0;   // the times at the left and the right
  int X(double jd) const {
    return x1 + static_cast<int>(std::lround((jd - jdLow) / (jdHigh - jdLow) * (x2 - x1)));
  }
  int Y(double value) const {
    const double v = std::clamp(value, std::min(low, high), std::max(low, high));
    return y2 - static_cast<int>(std::lround((v - low) / (high - low) * (y2 - y1)));
  }
};

void Label(int x, int y, const std::string& text) {
  graph::SetTextJustify(graph::HorizontalJustify::kLeft, graph::VerticalJustify::kBottom);
  OutTxtXY(x, y, text);
}

// One panel: the frame of it, the zero line or the mean, the title and the range, and a
// mark for every frame that `value` gives a number for.
void DrawPanel(Panel panel, const std::string& title, const SeriesResult& result, const SeriesChoice& choice,
               const std::function<bool(const SeriesFrame&, double&)>& value, double leastHalfRange,
               bool magnitude) {
  double lo = INFINITY, hi = -INFINITY;
  for (const SeriesFrame& frame : result.frames) {
    double v = 0;
    if (!value(frame, v)) continue;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  const double middle = std::isfinite(lo) ? (magnitude ? (lo + hi) / 2 : 0.0) : 0.0;
  const double half = std::isfinite(lo) ? std::max({leastHalfRange, std::fabs(hi - middle), std::fabs(lo - middle)}) * 1.1
                                        : leastHalfRange;
  // Magnitudes grow downwards, as the sky shows them.
  panel.low = magnitude ? middle + half : middle - half;
  panel.high = magnitude ? middle - half : middle + half;

  graph::SetColour(kAxisColour);
  graph::Rectangle(panel.x1, panel.y1, panel.x2, panel.y2);
  graph::Line(panel.x1, panel.Y(middle), panel.x2, panel.Y(middle));
  graph::SetColour(graph::kMaxColour);
  Label(panel.x1, panel.y1 - 2, title);
  const int decimals = half < 1 ? 2 : 1;
  Label(panel.x1 - kMargin + 4, panel.y1 + 10, FormatReal(panel.high, 6, decimals));
  Label(panel.x1 - kMargin + 4, panel.y2, FormatReal(panel.low, 6, decimals));
  for (std::size_t i = 0; i < result.frames.size(); ++i) {
    const SeriesFrame& frame = result.frames[i];
    double v = 0;
    if (!value(frame, v)) continue;
    const int colour = choice.dropped[i] ? kDroppedColour : frame.outlier ? kOutlierColour : kPointColour;
    graph::SetColour(colour);
    const int x = panel.X(frame.jdUt), y = panel.Y(v);
    graph::Circle(x, y, kMarkRadius);
    if (choice.chosen[i]) {
      graph::SetFillStyle(graph::FillStyle::kSolid, colour);
      graph::Bar(x - 1, y - 1, x + 1, y + 1);
    }
  }
}

}  // namespace

void ShowSeriesPlot(const SeriesResult& result, const SeriesChoice& choice) {
  if (!GraphicsStart()) return;
  const bool fitted = result.fit.valid();
  double jdLow = INFINITY, jdHigh = -INFINITY;
  for (const SeriesFrame& frame : result.frames) {
    if (!frame.measured()) continue;
    jdLow = std::min(jdLow, frame.jdUt);
    jdHigh = std::max(jdHigh, frame.jdUt);
  }
  if (!std::isfinite(jdLow)) jdLow = jdHigh = 0;
  // A little room left and right so that the first and last marks stand inside.
  const double pad = std::max((jdHigh - jdLow) * 0.05, 1.0 / 1440);
  const int width = graph::MaxX(), height = graph::MaxY();
  const int panelHeight = (height - 40) / 3 - 20;
  const auto panelAt = [&](int index) {
    Panel panel;
    panel.x1 = kMargin;
    panel.x2 = width - 10;
    panel.y1 = 20 + index * (panelHeight + 20);
    panel.y2 = panel.y1 + panelHeight;
    panel.jdLow = jdLow - pad;
    panel.jdHigh = jdHigh + pad;
    return panel;
  };
  const std::string against = fitted ? " against the motion fit (\")" : " against the elements (\")";
  DrawPanel(panelAt(0), "RA" + against, result, choice,
            [fitted](const SeriesFrame& f, double& v) {
              v = fitted ? f.dRaFit : f.dRaElements;
              return fitted ? f.hasFitResiduals : f.hasElementResiduals;
            },
            kLeastResidualRange, false);
  DrawPanel(panelAt(1), "Dec" + against, result, choice,
            [fitted](const SeriesFrame& f, double& v) {
              v = fitted ? f.dDeFit : f.dDeElements;
              return fitted ? f.hasFitResiduals : f.hasElementResiduals;
            },
            kLeastResidualRange, false);
  const Panel magnitudes = panelAt(2);
  DrawPanel(magnitudes, "Magnitude", result, choice,
            [](const SeriesFrame& f, double& v) {
              v = f.mag;
              return f.measured() && f.mag != 0;
            },
            kLeastMagnitudeRange, true);
  graph::SetColour(graph::kMaxColour);
  Label(magnitudes.x1, magnitudes.y2 + 16, "UT " + UtTimeText(jdLow));
  const std::string lastTime = UtTimeText(jdHigh);
  Label(magnitudes.x2 - OutTxtWidth(lastTime), magnitudes.y2 + 16, lastTime);

  WaitForPictureEnd();
  GraphicsStop();
}

}  // namespace qv
