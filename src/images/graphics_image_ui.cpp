#include "images/graphics_image_ui.h"

#include "images/graph_app.h"
#include "images/svga_palette.h"

namespace qv {

bool GraphicsImageUi::GraphicsActive() { return qv::GraphicsActive(); }

void GraphicsImageUi::LeaveGraphics() { GraphicsStop(); }

// A message box cannot be seen over the graphics screen: leave it first, whoever calls.
void GraphicsImageUi::ShowError(const std::string& text) {
  if (qv::GraphicsActive()) GraphicsStop();
  desktop_.ShowError(text);
}

int GraphicsImageUi::AskPlane(int count) { return desktop_.AskPlane(count); }

void GraphicsImageUi::OpenProgress() { desktop_.OpenProgress(); }

void GraphicsImageUi::UpdateProgress(float fraction, const std::string& message) {
  desktop_.UpdateProgress(fraction, message);
}

void GraphicsImageUi::CloseProgress() { desktop_.CloseProgress(); }

void GraphicsImageUi::ShowPalette(const DacPalette16& palette) {
  if (qv::GraphicsActive()) SetVGAPalette16(palette);
}

}  // namespace qv
