#include "catalogues/chart/chart_commands.h"

#include "catalogues/chart/chart_dialog.h"
#include "catalogues/chart/chart_entry.h"
#include "catalogues/chart/chart_layout.h"
#include "catalogues/chart/star_chart.h"
#include "catalogues/catalogue_selection.h"
#include "core/last_state.h"
#include "core/road_state.h"
#include "core/setting_ranges.h"
#include "core/settings.h"
#include "core/shell_services.h"
#include "graphics/graph_app.h"
#include "graphics/screen_extent.h"
#include "images/camera_images.h"
#include "platform/base/numeric.h"
#include "platform/host/paths.h"
#include "platform/textui/message_box.h"
#include "images/display/image_display.h"

namespace qv {

namespace {

constexpr double kArcminPerDegree = 60.0;
// Fewer stars cannot fit the plate constants; with exactly this many nothing checks them.
constexpr int kFewestReferenceStars = 3;

bool ImageLoaded() { return Image != nullptr && Image->Valid; }

// The image right of the chart box, at the chart's scale, in grey.
void ShowImageBeside(const ChartBox& box, float chartScale) {
  int x = box.x2 + 8;
  int y = ImageTopBesideChart(box, Image->Param.rows, chartScale, Image->Binning);
  Display(*Image, x, y, chartScale, FramedImg, !UseColorTable, FileNameOf(Image->Path));
}

StarChartRequest RequestFor(const ChartBox& box) {
  StarChartRequest request;
  request.MagBand = InitData.MagBand;
  request.X1 = box.x1;
  request.Y1 = box.y1;
  request.X2 = box.x2;
  request.Y2 = box.y2;
  request.FillCircles = InitData.fillCircles;
  return request;
}

// What a finished chart leaves behind: a changed table makes the last measurement stale, a
// table with stars can be recalled. The status window shows the new table before the
// warning about a bare three stars, so that both tell the same.
void AfterChart(bool changed) {
  if (changed) Road.starsMeasured = false;
  if (ObjInfo.No >= 1) Road.chartToRecall = true;
  Shell().Status(" ");
  if (ObjInfo.No == kFewestReferenceStars) {
    tui::WarningBox("You have selected three\rreference stars only.\rIf at all possible, use more stars.");
  }
}

}  // namespace

void ChartCommand(bool WithImage) {
  const bool imageLoaded = ImageLoaded();
  if (WithImage && !imageLoaded) return;  // the command is enabled only with an image
  const ChartBox box = ChartBoxFor(GraphExtent.maxX, GraphExtent.maxY, WithImage);
  double ra = LastState.Ra;
  double de = LastState.De;
  float field = InitData.FieldY;
  double imageField = 0;
  float imageScale = 1;
  if (imageLoaded) {
    imageScale = GetChartScale(*Image);
    imageField = ImageFieldHeight(Image->Param, imageScale, Image->Binning, box.y2 - box.y1);
    field = static_cast<float>(imageField);
    if (WithImage) {
      if (const auto centre = ImageCentre(*Image)) {
        ra = centre->ra_hours;
        de = centre->de_deg;
      }
    }
  }
  float rot = InitData.Rot;
  float mag = InitData.Mag;
  const LastStateType lastBefore = LastState;
  if (GetChartData(!WithImage, ra, de, field, rot, mag, InitData, LastState) != tui::kCmOK) {
    Shell().Status(" ");
    return;
  }
  double fieldH = field;
  // The dialog shows the image's field in whole arcminutes; taken back unchanged, it stands
  // for the image's own field, so that the chart keeps the image's scale exactly.
  if (imageLoaded && field == EntryValue(InitialChartEntry(0, 0, static_cast<float>(imageField), 0, 0).field)) {
    fieldH = imageField;
    // Kept within what the settings file takes back, though the chart uses the exact field.
    InitData.FieldY = kChartFieldRange.Nearest(imageField);
    InitData.FieldX = static_cast<float>(InitData.FieldY * 1.333);
  }
  const double fieldW = WithImage ? fieldH / Image->Param.PixelHigh * Image->Param.PixelWide : -1.0;

  Road.chartToRecall = false;
  const ObjectsInfoType tableBefore = ObjInfo;
  ObjInfo.No = 0;
  // Without an image there is no image scale; the offsets of stars picked on such a chart
  // are taken at 1 image pixel per chart pixel, and the measurement corrects them by hand.
  const double chartScale = imageLoaded ? ChartToImageScale(fieldH, imageField, imageScale, Image->Binning) : 1.0;
  LastState.showImg = WithImage;
  LastState.chartScale = static_cast<float>(chartScale);
  if (!GraphicsStart()) {
    ObjInfo = tableBefore;
    LastState = lastBefore;
    Shell().Status(" ");
    return;
  }
  if (WithImage) ShowImageBeside(box, imageScale);

  StarChartRequest request = RequestFor(box);
  const CatalogueSource source = CatalogueSourceOf(InitData);
  request.Catalog = source.catalog;
  request.Path1 = source.path1;
  request.Path2 = source.path2;
  request.Ra = ra;
  request.De = de;
  request.FieldW = fieldW / kArcminPerDegree;
  request.FieldH = fieldH / kArcminPerDegree;
  request.ChartScale = static_cast<float>(chartScale);
  request.MagLimit = mag;
  request.Rot = rot;
  const StarChartResult result = StarChart(request, ObjInfo);
  if (result.starsFileFailed) {
    // The chart did not come about: the observer keeps the stars picked before.
    ObjInfo = tableBefore;
    LastState = lastBefore;
  }
  AfterChart(result.Changed);
}

void RecallCommand() {
  const bool besideImage = LastState.showImg && ImageLoaded();
  const ChartBox box = ChartBoxFor(GraphExtent.maxX, GraphExtent.maxY, besideImage);
  if (besideImage) ShowImageBeside(box, GetChartScale(*Image));
  StarChartRequest request = RequestFor(box);
  request.Catalog = std::string(kMaskTMP);
  request.Path1 = InitData.StarCatalog;
  request.Ra = LastState.Ra;
  request.De = LastState.De;
  request.FieldW = InitData.FieldX / kArcminPerDegree;
  request.FieldH = InitData.FieldY / kArcminPerDegree;
  request.ChartScale = LastState.chartScale;
  request.MagLimit = InitData.Mag;
  request.Rot = InitData.Rot;
  const StarChartResult result = StarChart(request, ObjInfo);
  AfterChart(result.Changed);
}

}  // namespace qv
