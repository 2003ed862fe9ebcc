/*
 * Draws a solved frame beside a north-up chart of its field's catalogue stars, with the matched
 * reference stars marked on both. ShowSolution places the frame on screen through FrameOnScreen,
 * then asks the plate solution for the field centre and half diagonal to size the chart, which
 * DrawChart fills by projecting catalogue stars around that centre. DrawFrameMarks circles each
 * match on the frame and draws its residual as a vector: SkyToFrameStep gives the direction, and
 * the VectorScale shared with DrawScaleBar gives the length. Graphics are started first and
 * stopped on every way out.
 */
#include "measurement/solution_view.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "catalogues/angular_distance.h"
#include "catalogues/chart/chart_layout.h"
#include "catalogues/chart/chart_texts.h"
#include "catalogues/chart/star_chart_drawing.h"
#include "core/angle_units.h"
#include "core/settings.h"
#include "graphics/graph_app.h"
#include "graphics/graph_input.h"
#include "graphics/graph_win.h"
#include "images/display/image_display.h"
#include "platform/base/numeric.h"
#include "platform/graph/graph.h"
#include "platform/host/paths.h"
#include "reduction/standard_coordinates.h"

namespace qv {

namespace {

constexpr int kMatchColour = 10;   // light green
constexpr int kTableColour = 14;   // yellow
constexpr int kVectorColour = 12;  // light red
constexpr int kMarkGap = 4;
// The on-screen length given to the largest residual among the used matches.
constexpr double kLargestVectorPixels = 30.0;
// The chart shows a little more than the frame's diagonal.
constexpr double kChartMargin = 1.1;

// Screen points of frame pixels: the frame drawn with its top left pixel at `corner`.
struct FrameOnScreen {
  int x = 0, y = 0;
  double scale = 1;  // screen pixels per frame pixel
  // Frame pixels count from 1, so pixel 1 lands exactly on `x`; with scale 0.5, pixel 11 lands at
  // x + 5.
  int ScreenX(double px) const { return x + static_cast<int>(Round((px - 1) * scale)); }
  int ScreenY(double py) const { return y + static_cast<int>(Round((py - 1) * scale)); }
};

// The frame displacement (pixels) of a displacement on the sky (arcseconds east, north) at
// (x, y), from the solution's derivatives there.
void SkyToFrameStep(const SolvedFrame& solved, double x, double y, double east, double north, double& dx,
                    double& dy) {
  // Samples the plate at (x, y), one pixel to the right and one pixel down. Standard coordinates
  // around the first point then give the arcseconds of sky per frame pixel along each axis, a 2×2
  // matrix that is inverted below.
  double ra0 = 0, de0 = 0, rax = 0, dex = 0, ray = 0, dey = 0;
  solved.plate.PixelToSky(x, y, ra0, de0);
  solved.plate.PixelToSky(x + 1, y, rax, dex);
  solved.plate.PixelToSky(x, y + 1, ray, dey);
  double Xx = 0, Yx = 0, Xy = 0, Yy = 0;
  StdCoordin(ra0, de0, rax, dex, Xx, Yx);
  StdCoordin(ra0, de0, ray, dey, Xy, Yy);
  // Standard X grows towards the west: east is -X.
  const double a = -Xx * kArcsecPerRadian, b = -Xy * kArcsecPerRadian;
  const double c = Yx * kArcsecPerRadian, d = Yy * kArcsecPerRadian;
  // A singular matrix gives no step. The zero length then makes DrawFrameMarks skip the vector.
  const double determinant = a * d - b * c;
  if (determinant == 0) {
    dx = dy = 0;
    return;
  }
  // Inverse of [[a, b], [c, d]] applied to (east, north). For example, with a = d = 2, b = c = 0
  // (2" per pixel, east along +x), east 4" and north 0 give dx = 2, dy = 0.
  dx = (d * east - b * north) / determinant;
  dy = (-c * east + a * north) / determinant;
}

// `number` is the 1-based position of the first equal designation and is left untouched when there
// is none; a duplicate designation always takes the first number.
bool InTable(const std::vector<std::string>& tableStars, const std::string& designation, int& number) {
  const auto found = std::find(tableStars.begin(), tableStars.end(), designation);
  if (found == tableStars.end()) return false;
  number = static_cast<int>(found - tableStars.begin()) + 1;
  return true;
}

void Label(int x, int y, const std::string& text) {
  graph::SetTextJustify(graph::HorizontalJustify::kLeft, graph::VerticalJustify::kBottom);
  OutTxtXY(x, y, text);
}

void DrawChart(const ChartBox& box, const SolvedFrame& solved, const std::vector<std::string>& tableStars,
               double centreRa, double centreDe, double fieldRad) {
  DrawFrame(box.x1, box.y1, box.x2, box.y2, !WideFrame, "Catalogue");
  const int cx = (box.x1 + box.x2) / 2, cy = (box.y1 + box.y2) / 2;
  // The box's width spans `fieldRad`, so the chart's width shows the whole field diameter passed
  // in.
  const double pixelsPerRadian = (box.x2 - box.x1) / fieldRad;
  const auto inside = [&](int x, int y) { return x > box.x1 && x < box.x2 && y > box.y1 && y < box.y2; };
  const auto place = [&](double ra, double de, int& x, int& y) {
    double X = 0, Y = 0;
    StdCoordin(centreRa, centreDe, ra, de, X, Y);
    x = cx + static_cast<int>(Round(X * pixelsPerRadian));
    // Screen y grows downwards, so positive standard Y (north) is subtracted to go up.
    y = cy - static_cast<int>(Round(Y * pixelsPerRadian));
  };
  graph::SetColour(graph::kMaxColour);
  for (const FieldStar& star : solved.catalogue.stars) {
    // Only stars no fainter than the magnitude limit of the settings are drawn, while matched
    // stars below are circled whatever their magnitude.
    if (star.record.mag > InitData.Mag) continue;
    int x = 0, y = 0;
    place(star.raAtEpoch, star.deAtEpoch, x, y);
    if (inside(x, y)) DrawStarSymbol(x, y, SymbolRadius(InitData.StarCatalog, InitData.Mag, star.record.mag), false);
  }
  for (const MatchedReferenceStar& match : solved.matches) {
    const FieldStar& star = solved.catalogue.stars[match.catalogueIndex];
    int x = 0, y = 0;
    place(star.raAtEpoch, star.deAtEpoch, x, y);
    if (!inside(x, y)) continue;
    // The circle stands kMarkGap outside the star's symbol, so the symbol stays visible inside it.
    const int radius = SymbolRadius(InitData.StarCatalog, InitData.Mag, star.record.mag) + kMarkGap;
    int number = 0;
    const bool table = InTable(tableStars, star.record.Design, number);
    graph::SetColour(table ? kTableColour : kMatchColour);
    graph::Circle(x, y, radius);
    if (table) Label(x + radius, y - radius, std::to_string(number));
  }
}

void DrawFrameMarks(const FrameOnScreen& frame, const SolvedFrame& solved, const std::vector<std::string>& tableStars,
                    const VectorScale& vectors) {
  for (const MatchedReferenceStar& match : solved.matches) {
    const int x = frame.ScreenX(match.x), y = frame.ScreenY(match.y);
    int number = 0;
    const bool table = InTable(tableStars, solved.catalogue.stars[match.catalogueIndex].record.Design, number);
    // Used matches are green, or yellow when they are in the table; matches left out of the
    // solution share the vectors' red.
    graph::SetColour(match.used ? (table ? kTableColour : kMatchColour) : kVectorColour);
    graph::Circle(x, y, kMarkGap + 1);
    if (table) Label(x + kMarkGap + 2, y - kMarkGap - 2, std::to_string(number));
    double dx = 0, dy = 0;
    SkyToFrameStep(solved, match.x, match.y, match.dRa, match.dDe, dx, dy);
    const double length = std::hypot(dx, dy);
    // The length is zero when the residual is zero or the plate matrix was singular; skipping then
    // avoids dividing by it.
    if (length <= 0) continue;
    // The vector is drawn at the picture's scale of arcseconds, not of frame pixels.
    const double arcsec = std::hypot(match.dRa, match.dDe);
    // The frame step gives only the direction (normalised below). The length is the residual in
    // arcseconds at the shared scale, so all vectors and the scale bar compare directly.
    const double screen = arcsec * vectors.pixelsPerArcsec;
    graph::SetColour(kVectorColour);
    graph::Line(x, y, x + static_cast<int>(Round(dx / length * screen)), y + static_cast<int>(Round(dy / length * screen)));
  }
}

void DrawScaleBar(int x, int y, const VectorScale& vectors) {
  const int length = static_cast<int>(Round(vectors.barArcsec * vectors.pixelsPerArcsec));
  graph::SetColour(kVectorColour);
  graph::Line(x, y, x + length, y);
  graph::Line(x, y - 2, x, y + 2);
  graph::Line(x + length, y - 2, x + length, y + 2);
  graph::SetColour(graph::kMaxColour);
  // One decimal only for bars under 1", such as 0.5".
  Label(x + length + 6, y + 4, FormatReal(vectors.barArcsec, 0, vectors.barArcsec < 1 ? 1 : 0) + "\" residual");
}

}  // namespace

VectorScale ResidualVectorScale(double largestResidual_arcsec, double targetPixels) {
  constexpr std::array<double, 9> kRoundLengths = {0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20};
  VectorScale scale;
  // The 0.05" floor keeps a zero residual from dividing by zero. Example: largest 0.6" with target
  // 30 gives 50 px/". The lengths 0.05, 0.1, 0.2 and 0.5 give 2.5, 5, 10 and 25 px and fit, but 1"
  // gives 50 px, so the bar is 0.5". Because the floor caps the scale at target/0.05, the first
  // length always fits.
  scale.pixelsPerArcsec = targetPixels / std::max(largestResidual_arcsec, 0.05);
  scale.barArcsec = kRoundLengths.front();
  for (double length : kRoundLengths)
    if (length * scale.pixelsPerArcsec <= targetPixels) scale.barArcsec = length;
  return scale;
}

void ShowSolution(const ImageType& image, const SolvedFrame& solved, const std::vector<std::string>& tableStars) {
  if (!GraphicsStart()) return;
  const ChartBox box = ChartBoxFor(graph::MaxX(), graph::MaxY(), true);
  const float chartScale = GetChartScale(image);
  FrameOnScreen frame;
  frame.x = box.x2 + 8;
  frame.y = ImageTopBesideChart(box, image.rows(), chartScale, image.Binning);
  // Screen pixels per frame pixel, with the binning counted as at least 1.
  frame.scale = chartScale / std::max<int>(image.Binning, 1);
  const std::string title = FileNameOf(image.Path);
  // If the frame cannot be displayed, the graphics are stopped before returning, as at the end.
  if (!Display(image, frame.x, frame.y, chartScale, FramedImg, !UseColorTable, title)) {
    GraphicsStop();
    return;
  }
  double centreRa = 0, centreDe = 0;
  // Pixels count from 1, so the centre of 1024 columns is 512.5.
  solved.plate.PixelToSky((image.cols() + 1) / 2.0, (image.rows() + 1) / 2.0, centreRa, centreDe);
  double cornerRa = 0, cornerDe = 0;
  solved.plate.PixelToSky(1, 1, cornerRa, cornerDe);
  const double halfDiagonal = AngularDistance(centreRa, centreDe, cornerRa, cornerDe);
  // The chart's width is 2 × 1.1 × the half diagonal, that is, a tenth more than the frame's
  // diagonal.
  DrawChart(box, solved, tableStars, centreRa, centreDe, 2 * kChartMargin * halfDiagonal);

  // Only used matches set the scale, so the vector of an unused match may run longer than
  // kLargestVectorPixels.
  double largest = 0;
  for (const MatchedReferenceStar& match : solved.matches)
    if (match.used) largest = std::max(largest, std::hypot(match.dRa, match.dDe));
  const VectorScale vectors = ResidualVectorScale(largest, kLargestVectorPixels);
  DrawFrameMarks(frame, solved, tableStars, vectors);
  // The bar goes 16 pixels below the frame's last row, but never lower than 8 pixels above the
  // screen's bottom.
  DrawScaleBar(frame.x, std::min(graph::MaxY() - 8, frame.ScreenY(image.rows()) + 16), vectors);

  WaitForPictureEnd();
  GraphicsStop();
}

}  // namespace qv
