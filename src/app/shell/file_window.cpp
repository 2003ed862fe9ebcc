/*
 * Implements the text file window. TFileViewer loads the whole file in its constructor and keeps
 * the lines for drawing and printing and the raw bytes for saving. TFileWindow wraps the viewer
 * with scroll bars, takes the next window number, and handles the print and save commands only
 * while it is focused. An empty title marks a temporary file, which Close offers to save. A save
 * renames the window.
 */
#include "app/shell/file_window.h"

#include "app/shell/commands.h"
#include "app/shell/status_win.h"
#include "core/temp_files.h"
#include "platform/base/counted_string.h"
#include "platform/host/files.h"
#include "platform/host/printer.h"
#include "platform/textui/file_dialog.h"
#include "platform/textui/message_box.h"
#include "platform/textui/program.h"
#include "platform/textui/static_text.h"

namespace qv {

namespace {

constexpr std::size_t kFileNameLength = 79;
const std::string kCentre(1, tui::kCentreText);

// Each file window takes the next number (the frame shows 1..9, Alt and the digit select it).
int nextWindowNumber = 1;

// Without a current program the bounds fall back to the text screen less two rows; in both cases
// the bottom kStatusWindowRows rows are left for the status window.
tui::Rect FileWindowBounds() {
  tui::Rect bounds(0, 0, kTextColumns, kTextRows - 2);
  if (tui::Program* program = tui::Program::Current()) bounds = program->desktop().extent();
  bounds.b.y -= kStatusWindowRows;
  return bounds;
}

}  // namespace

TFileViewer::TFileViewer(const tui::Rect& bounds, tui::ScrollBar* hScroll, tui::ScrollBar* vScroll,
                         const std::string& fileName)
    : Scroller(bounds, hScroll, vScroll) {
  growMode = tui::kGrowHiX | tui::kGrowHiY;
  std::size_t widest = 0;
  if (std::optional<TextDocument> document = LoadTextDocument(fileName)) {
    FileLines = std::move(document->lines);
    FileBytes = std::move(document->bytes);
    widest = document->widest;
  } else {
    tui::ErrorBox("Cannot open file " + fileName + ".");
    IsValid = false;
    FileLines.assign(3, " ");
  }
  // The horizontal limit is the widest line and the vertical limit is the line count, so scrolling
  // stops at the text's edges; a file that could not be read gives width 0.
  SetLimit(static_cast<int>(widest), static_cast<int>(FileLines.size()));
}

void TFileViewer::Draw(tui::Canvas& canvas) {
  const tui::Attribute colour = scheme().scrollerNormal;
  const tui::Point d = delta();
  for (int row = 0; row < height(); ++row) {
    canvas.Fill(tui::Rect(0, row, width(), row + 1), ' ', colour);
    const std::size_t index = static_cast<std::size_t>(d.y + row);
    if (index >= FileLines.size()) continue;
    // Tabs are expanded before the horizontal offset is applied, so the offset counts the columns
    // as drawn.
    const std::string shown = ExpandTabs(FileLines[index]);
    // A line shorter than the offset stays blank; substr cuts the rest to the view's width.
    if (static_cast<std::size_t>(d.x) < shown.size())
      canvas.Text(0, row, std::string_view(shown).substr(d.x, width()), colour);
  }
}

bool TFileViewer::Valid(tui::Command) { return IsValid; }

// The post-increment gives the first window number 1, the next 2, and so on; nothing here resets
// the counter.
TFileWindow::TFileWindow(const std::string& FileName, const TPrinterCodes& Codes)
    : Window(FileWindowBounds(), "", nextWindowNumber++),
      FName(LimitLength(FileName, kFileNameLength)),
      PrinterCodes(Codes) {
  tui::ScrollBar* horizontal = StandardScrollBar(false);
  tui::ScrollBar* vertical = StandardScrollBar(true);
  // Grown(-1, -1) shrinks the extent by one cell on each side, so the viewer sits inside the
  // window's frame.
  Viewer = Add<TFileViewer>(extent().Grown(-1, -1), horizontal, vertical, FileName);
}

// Close uses this empty title to recognise a temporary file that has not been saved.
std::string TFileWindow::GetTitle(int) const { return IsTempFileName(FName) ? std::string() : FName; }

void TFileWindow::PrintFile() {
  PrinterSink& printer = ActivePrinter();
  // A non-empty Unavailable text means there is no printer; that text opens the box's question.
  if (const std::string missing = printer.Unavailable(); !missing.empty()) {
    if (tui::MessageBox(kCentre + missing + " Save the text to a file instead ?",
                        tui::kMessageConfirmation | tui::kButtonsYesNo) == tui::kCmYes) {
      SaveFile();
    }
    return;
  }
  // The viewer's lines go out with the window's printer codes; Finish reports whether the whole
  // job went through.
  PrintText([&printer](std::string_view bytes) { return printer.Write(bytes); }, Viewer->lines(), PrinterCodes);
  if (!printer.Finish()) tui::ErrorBox("Printing failed: " + printer.FailureReason() + ".");
}

void TFileWindow::SaveFile() {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return;
  tui::FileDialog dialog("*.TXT", "Save File", "~N~ame", tui::kFileOKButton, hlSaveFile);
  if (program->ExecView(dialog) != tui::kCmOK) return;
  const std::string name = dialog.FileName();
  // Only an existing file needs the overwrite question, and any answer but Yes stops the save.
  if (ReadOnlyFile(name).IsOpen() &&
      tui::MessageBox(kCentre + "File " + name + " already exists. Overwrite ?",
                      tui::kMessageConfirmation | tui::kButtonsYesNo) != tui::kCmYes) {
    return;
  }
  // The bytes are written exactly as they were read, so the line ends stay as in the source file.
  if (!WriteFileReplacing(name, Viewer->contents())) {
    tui::ErrorBox("Cannot write file " + name + ".");
    return;
  }
  // The window takes the saved name and DrawView repaints the frame; once the file is saved under
  // a name that is not temporary, Close no longer asks.
  FName = LimitLength(name, kFileNameLength);
  DrawView();
}

bool TFileWindow::HandleEvent(const tui::UiEvent& event) {
  // Only the focused window prints or saves; without one the application answers.
  if (event.IsCommand(cmPrintFile) && focused()) {
    PrintFile();
    return true;
  }
  if (event.IsCommand(cmSaveFile) && focused()) {
    SaveFile();
    return true;
  }
  return Window::HandleEvent(event);
}

void TFileWindow::Close() {
  // The question comes only for an empty title; the window closes whatever the answer or the
  // outcome of the save.
  if (GetTitle(0).empty() && tui::MessageBox(kCentre + "File not saved. Save it now ?",
                                             tui::kMessageConfirmation | tui::kButtonsYesNo) == tui::kCmYes) {
    SaveFile();
  }
  Window::Close();
}

}  // namespace qv
