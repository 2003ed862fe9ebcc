/*
 * Builds the outcomes a reader returns (a refusal, a question, or a frame), plus helpers readers
 * call while filling a frame: pixel allocation, progress reports and the warning for missing rows.
 */
#include "images/readers/frame_read.h"

namespace qv {

FrameRead Refused(const std::string& name, ImageErrorType error, std::string cause) {
  FrameRead frame;
  frame.refusal = ReadRefusal{ReadRefusal::BadFile, error, name, std::move(cause)};
  return frame;
}

FrameRead Asking(ReaderQuestion question) {
  FrameRead frame;
  frame.question = std::move(question);
  return frame;
}

std::optional<ReaderQuestion> Doubt(const std::string& path, ReaderDoubt doubt,
                                    const char* what, bool askWhileBlinking,
                                    const ReadChoices& choices) {
  // `accepted` is a bit set of ReaderDoubt: with accepted = 12 (kDoubtSignature | kDoubtVersion),
  // kDoubtVersion (8) gives 8, so no question is asked.
  if ((choices.accepted & doubt) != 0) return std::nullopt;
  // `what` follows the path directly, so it must bring its own leading separator.
  return ReaderQuestion{ReaderQuestion::Proceed, 0, doubt, " " + path + what + "\rOK to proceed ?",
                        askWhileBlinking};
}

bool AllocateFrame(FrameRead& frame) {
  if (AllocatePixelRows(frame.pixels, frame.param.cols, frame.param.rows)) return true;
  frame.refusal = ReadRefusal{ReadRefusal::NoMemory, OpenErr, frame.path};
  return false;
}

void ReportRow(const ReadChoices& choices, int done, int total) {
  if (choices.progress != nullptr) choices.progress->RowDone(done, total);
}

void ReportRowsBegin(const ReadChoices& choices, const std::string& message,
                     bool rangeFromHeader) {
  if (choices.progress != nullptr) choices.progress->RowsBegin(message, rangeFromHeader);
}

void WarnIfRowsMissing(FrameRead& frame, int complete) {
  const int rows = frame.param.rows;
  // With 100 rows and 97 complete, the warning reports 3 of 100 rows missing.
  if (complete < rows)
    frame.warnings.push_back({FrameWarning::RowsMissing, rows - complete, rows});
}

}  // namespace qv
