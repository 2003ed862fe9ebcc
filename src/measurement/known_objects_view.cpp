#include "measurement/known_objects_view.h"

#include <algorithm>
#include <string>

#include "catalogues/chart/chart_layout.h"
#include "catalogues/chart/chart_texts.h"
#include "catalogues/chart/star_chart_drawing.h"
#include "core/settings.h"
#include "ephem/constants.h"
#include "ephem/orbits/designation.h"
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

constexpr int kObjectColour = 13;  // light magenta: no colour of the stars or the solution
constexpr int kMarkRadius = 6;
// The chart shows a little more than the frame's diagonal.
constexpr double kChartMargin = 1.1;

void Label(int x, int y, const std::string& text) {
  graph::SetTextJustify(graph::HorizontalJustify::kLeft, graph::VerticalJustify::kBottom);
  OutTxtXY(x, y, text);
}

// A known object: a circle with a gap-free cross inside, so it stands apart from the stars'
// filled discs, and the designation at its upper right.
void DrawMark(int x, int y, const std::string& label) {
  graph::SetColour(kObjectColour);
  graph::Circle(x, y, kMarkRadius);
  graph::Line(x - kMarkRadius / 2, y, x + kMarkRadius / 2, y);
  graph::Line(x, y - kMarkRadius / 2, x, y + kMarkRadius / 2);
  Label(x + kMarkRadius + 1, y - kMarkRadius - 1, label);
}

void DrawChart(const ChartBox& box, const std::vector<orbits::KnownObject>& objects, const FrameField& field,
               const SolvedFrame* solved) {
  DrawFrame(box.x1, box.y1, box.x2, box.y2, !WideFrame, "Known Objects");
  const int cx = (box.x1 + box.x2) / 2, cy = (box.y1 + box.y2) / 2;
  const double centreRa = field.centreRa / kHoursToRad, centreDe = field.centreDec / kDegToRad;
  const double pixelsPerRadian = (box.x2 - box.x1) / (2.0 * kChartMargin * field.radius);
  const auto inside = [&](int x, int y) { return x > box.x1 && x < box.x2 && y > box.y1 && y < box.y2; };
  // North up, east to the left, as the program's charts show the sky.
  const auto place = [&](double raHours, double deDeg, int& x, int& y) {
    double X = 0, Y = 0;
    StdCoordin(centreRa, centreDe, raHours, deDeg, X, Y);
    x = cx + static_cast<int>(Round(X * pixelsPerRadian));
    y = cy - static_cast<int>(Round(Y * pixelsPerRadian));
  };
  graph::SetColour(graph::kMaxColour);
  if (solved != nullptr) {
    for (const FieldStar& star : solved->catalogue.stars) {
      if (star.record.mag > InitData.Mag) continue;
      int x = 0, y = 0;
      place(star.raAtEpoch, star.deAtEpoch, x, y);
      if (inside(x, y)) DrawStarSymbol(x, y, SymbolRadius(InitData.StarCatalog, InitData.Mag, star.record.mag), false);
    }
  }
  // The frame's circle on the sky.
  graph::Circle(cx, cy, static_cast<int>(Round(field.radius * pixelsPerRadian)));
  for (const orbits::KnownObject& object : objects) {
    int x = 0, y = 0;
    place(object.ra / kHoursToRad, object.dec / kDegToRad, x, y);
    if (inside(x, y)) DrawMark(x, y, orbits::DesignationText(object.designation));
  }
}

}  // namespace

void ShowKnownObjects(const ImageType& image, const std::vector<orbits::KnownObject>& objects, const FrameField& field,
                      const SolvedFrame* solved) {
  if (!GraphicsStart()) return;
  const ChartBox box = ChartBoxFor(graph::MaxX(), graph::MaxY(), true);
  const float chartScale = GetChartScale(image);
  int frameX = box.x2 + 8;  // Display may move the frame: these say where it stands
  int frameY = ImageTopBesideChart(box, image.rows(), chartScale, image.Binning);
  const double scale = chartScale / std::max<int>(image.Binning, 1);  // screen pixels per frame pixel
  if (!Display(image, frameX, frameY, chartScale, FramedImg, !UseColorTable, FileNameOf(image.Path))) {
    GraphicsStop();
    return;
  }
  DrawChart(box, objects, field, solved);
  if (solved != nullptr) {
    for (const FrameMark& mark : MarksOnFrame(objects, solved->plate, image.cols(), image.rows())) {
      DrawMark(frameX + static_cast<int>(Round((mark.x - 1) * scale)),
               frameY + static_cast<int>(Round((mark.y - 1) * scale)), mark.label);
    }
  } else {
    graph::SetColour(graph::kMaxColour);
    Label(frameX, std::min(graph::MaxY() - 4, frameY + static_cast<int>(Round(image.rows() * scale)) + 16),
          "Match Reference Stars (F7) to mark them on the frame.");
  }

  WaitForPictureEnd();
  GraphicsStop();
}

}  // namespace qv
