/*
 * Draws the video pages of a blink comparison from a shared BlinkSession. Each frame goes onto its
 * own page where its FramePlacement puts it. DrawBlinkPages then masks everything outside the
 * common area and adds the names and the help line on every page. RescaleBlinkImages reloads and
 * redraws all pages after a scaling key, and every routine leaves page 0 active.
 */
#include "images/blink/blink_pages.h"

#include "graphics/graph_app.h"
#include "graphics/graph_win.h"
#include "images/blink/blink_frames.h"
#include "images/camera_images.h"
#include "platform/graph/graph.h"
#include "platform/host/paths.h"

namespace qv {

namespace {

constexpr int kWhite = 15;
constexpr int kLightGrey = 7;
constexpr int kBlack = 0;
constexpr int kMessageY = 15;
constexpr int kNameSpacing = 10;
constexpr int kHelpAboveBottom = 5;
constexpr const char* kHelpLine = "0..9-Blinking Speed  F5..F6-Brightness  F7..F8-Contrast  Esc-Exit";

// Justification and colour are set on each call, so BlinkMessage::Remove can erase its text by
// writing it again at the same point in black.
void WriteCentred(int x, int y, const std::string& text, int colour) {
  graph::SetTextJustify(graph::HorizontalJustify::kCentre, graph::VerticalJustify::kCentre);
  graph::SetColour(colour);
  OutTxtXY(x, y, text);
}

}  // namespace

BlinkMessage::BlinkMessage(std::string text) : text_(std::move(text)) {
  WriteCentred(graph::MaxX() / 2, kMessageY, text_, kWhite);
}

void BlinkMessage::Remove() { WriteCentred(graph::MaxX() / 2, kMessageY, text_, kBlack); }

bool DrawBlinkFrame(const FramePlacement& placement) {
  if (placement.turned) return BlinkWork().drawTurned(*Image, placement);
  return BlinkWork().drawShifted(*Image, placement.topLeft);
}

void DrawBlinkPages(const BlinkSession& session, int tx, int ty) {
  const int maxX = graph::MaxX();
  const int maxY = graph::MaxY();
  const CommonArea& a = session.area;
  for (int j = 0; j < session.n; ++j) {
    graph::SetActivePage(j);
    graph::SetFillStyle(graph::FillStyle::kSolid, kBlack);
    graph::Bar(0, 0, a.L, maxY);
    graph::Bar(a.R, 0, maxX, maxY);
    graph::Bar(0, 0, maxX, a.T);
    graph::Bar(0, a.B, maxX, maxY);
    // Names are numbered from 1: with n = 3 on page j = 1, name 2 is written at ty + 10 in white,
    // and names 1 and 3 in light grey.
    for (int i = 1; i <= session.n; ++i) {
      WriteCentred(tx, ty + kNameSpacing * (i - 1), FileNameOf(session.names[i - 1]),
                   i == j + 1 ? kWhite : kLightGrey);
    }
    WriteCentred(tx, maxY - kHelpAboveBottom, kHelpLine, kWhite);
  }
  graph::SetActivePage(0);
}

bool RescaleBlinkImages(int fkey, BlinkSession& session) {
  ChangeBlinkScaling(fkey, session.Lo, session.Hi);
  // Pages are rebuilt from the last down to page 0, and each page is made visible while its frame
  // reloads so that its progress message can be seen.
  for (int k = session.n; k >= 1; --k) {
    graph::SetActivePage(k - 1);
    graph::ClearDevice();
    graph::SetVisualPage(k - 1);
    WriteCentred(graph::MaxX() / 2, kMessageY, "Reloading and scaling Image " + std::to_string(k) + "... Please wait",
                 kWhite);
    if (!LoadBlinkFrame(session.names[k - 1], session.saved.Filters, session.Lo, session.Hi)) return false;
    graph::ClearDevice();
    DrawBlinkFrame(session.placements[k - 1]);
  }
  DrawBlinkPages(session, graph::MaxX() / 2, kMessageY);
  graph::SetActivePage(0);
  return true;
}

}  // namespace qv
