// What a reader gives back: the frame it read (pixels, parameters, what else the header told)
// with its warnings, or why the file was refused, or a question only the caller can answer.
// Readers show nothing and ask nothing: the caller decides what the user sees, and passes
// the answers in when it reads again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "images/image_errors.h"
#include "images/image_param.h"
#include "images/pixel_rows.h"
#include "images/readers/fits_pointing.h"

namespace qv {

// What a header may tell beyond the image parameters.
struct FrameFacts {
  bool timeIsUT = false;                  // the start time was given as UT
  // The header gives no date or no start time of the exposure: the frame carries today's date
  // or midnight in their place, which no place of a night may be measured at.
  bool timeMissing = false;
  double pointingRa = kUnknownPosition;   // field centre, hours, J2000.0
  double pointingDe = kUnknownPosition;   // field centre, degrees, J2000.0
  bool operator==(const FrameFacts&) const = default;
};

// Something about a frame that loaded the user may want to know.
struct FrameWarning {
  enum Kind : std::uint8_t {
    RowsMissing,      // the file ends before its last row: `missing` of `rows` rows are black
    ValuesTruncated,  // 32-bit values, cut at 65535
    ValuesRescaled,   // floating-point or 64-bit values, spread linearly onto 0..65535
    // The value of `keyword` was not understood and left out: a date taken as today, a
    // time as midnight, an exposure as 0.
    KeywordNotUnderstood,
    // The decoding of a compressed frame took longer than its time limit and was stopped:
    // every row is black.
    DecoderStopped,
  };
  Kind kind;
  int missing = 0;
  int rows = 0;
  std::string keyword;
  bool operator==(const FrameWarning&) const = default;
};

// Why nothing was read.
struct ReadRefusal {
  enum Why : std::uint8_t {
    BadFile,        // `error` says what is wrong with the file `name`
    NoMemory,       // the pixel rows do not fit into memory
    // Nothing the user needs to hear: a name of no frame of the camera, or a plane the file
    // does not hold (the user has just been asked which one).
    NothingToTell,
  };
  Why why;
  ImageErrorType error = OpenErr;
  std::string name;  // the file the message names, as the caller gave it
  // What exactly is wrong, where the reader can tell ("its data block fails its checksum");
  // empty where the error says it all.
  std::string cause;
};

// Doubts about a file that the user may overrule: a file of an unusual version or without
// the signature of its kind often loads all the same.
enum ReaderDoubt : unsigned {
  kDoubtFileVersion = 1u << 0,  // SBIG: File_version other than 1..3
  kDoubtDataVersion = 1u << 1,  // SBIG: Data_version other than 1
  kDoubtSignature = 1u << 2,    // HiSys: no signature FCh
  kDoubtVersion = 1u << 3,      // HiSys: no version 31h
};

// A question the reader needs answered before it reads on.
struct ReaderQuestion {
  enum Kind : std::uint8_t {
    WhichPlane,  // the file holds `planes` images: which one (ReadChoices::plane)?
    Proceed,     // `doubt`: load all the same (ReadChoices::accepted)? `text` is the question
  };
  Kind kind;
  std::int64_t planes = 0;
  ReaderDoubt doubt = kDoubtFileVersion;
  std::string text;  // lines separated by carriage returns
  // Whether the question matters while the graphics screen is shown (blinking): a doubt
  // that does not is taken as accepted there, without asking.
  bool askWhileBlinking = false;
};

// Where a reader reports how far it has come.
class ReadProgress {
 public:
  virtual ~ReadProgress() = default;
  // The header was read and the rows follow, under `message`; `rangeFromHeader`: the
  // header sets the display background and range itself, so no scaling follows.
  virtual void RowsBegin(const std::string& message, bool rangeFromHeader) = 0;
  // After row `done` of `total` rows.
  virtual void RowDone(int done, int total) = 0;
};

// The answers and wishes the caller passes in.
struct ReadChoices {
  std::optional<std::int64_t> plane;  // the image of a cube to read, from 0
  unsigned accepted = 0;              // the ReaderDoubts the user overruled
  ReadProgress* progress = nullptr;
  // Only what the header tells (parameters, facts, the header's warnings), no pixel rows:
  // for sorting frames by time, where reading every pixel would double a night's reading.
  // A reader that cannot stop before the pixels, or a file whose rows are not all there,
  // is read whole, so a frame that would be refused or short is so here too.
  bool headerOnly = false;
};

// The settings' optics of the camera, for files that carry none.
struct ReaderDefaults {
  float pixelWide = 0;  // mm
  float pixelHigh = 0;  // mm
  float focLen = 0;     // mm
  bool upsideDown = false;  // FITS: the first row stored is the bottom row of the image
};

struct FrameRead {
  std::string path;  // the file name (at most kPathLength characters)
  ParamType param;
  FrameFacts facts;
  PixelRows pixels;
  std::vector<FrameWarning> warnings;
  std::optional<ReadRefusal> refusal;
  std::optional<ReaderQuestion> question;
  // Whether the header gave the display background and range (no scaling wanted).
  bool rangeFromHeader = false;
  // The pixels (row 1 first, 1 each) that the calibration found of no use, hot or dead: what
  // measures leaves them out. Empty: every pixel is usable. Readers leave it empty.
  std::vector<std::uint8_t> unusable;

  // Whether a frame was read (neither refused nor asking).
  bool HasFrame() const { return !refusal && !question; }
  Word* Row(int y) { return RowOf(pixels, y); }
  const Word* Row(int y) const { return RowOf(pixels, y); }
};

// Longest file name kept as the path of a frame or a colour table.
inline constexpr std::size_t kPathLength = 79;

// A refusal of `name` for `error`.
FrameRead Refused(const std::string& name, ImageErrorType error, std::string cause = "");
// A question the caller must answer first.
FrameRead Asking(ReaderQuestion question);

// The question of `doubt` about the file `path` (" " + path + what, then "OK to proceed ?"
// on a line of its own), or nothing when the user has accepted that doubt already.
std::optional<ReaderQuestion> Doubt(const std::string& path, ReaderDoubt doubt,
                                    const char* what, bool askWhileBlinking,
                                    const ReadChoices& choices);

// The rows of the frame of param.cols x param.rows pixels; false (with the refusal set) when
// they do not fit.
bool AllocateFrame(FrameRead& frame);

// Reports a row done to `choices`' progress, if any.
void ReportRow(const ReadChoices& choices, int done, int total);
void ReportRowsBegin(const ReadChoices& choices, const std::string& message,
                     bool rangeFromHeader = false);

// A frame of `rows` rows of which only `complete` were filled gets the warning that says so.
void WarnIfRowsMissing(FrameRead& frame, int complete);

}  // namespace qv
