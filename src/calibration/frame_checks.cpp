/*
 * Compares the facts of two frames and words the first difference as a sentence naming both files;
 * MasterMismatch puts this in terms of a master that cannot calibrate a light frame.
 */
#include "calibration/frame_checks.h"

#include <filesystem>

namespace qv {

namespace {

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

std::string SizeText(const CalibrationFacts& facts) {
  return std::to_string(facts.cols) + "x" + std::to_string(facts.rows) + " pixels";
}

std::string BinningText(const CalibrationFacts& facts) {
  return "binning " + std::to_string(facts.xBinning) + "x" + std::to_string(facts.yBinning);
}

std::string MosaicText(const CalibrationFacts& facts) {
  if (facts.bayer == BayerPattern::kNone) return "no colour mosaic";
  std::string text = std::string("the mosaic ") + BayerName(facts.bayer);
  // Zero offsets are left out of the text.
  if (facts.bayerXOffset != 0 || facts.bayerYOffset != 0)
    text += " offset " + std::to_string(facts.bayerXOffset) + "," + std::to_string(facts.bayerYOffset);
  return text;
}

bool SameMosaic(const CalibrationFacts& a, const CalibrationFacts& b) {
  if (a.bayer != b.bayer) return false;
  // Without a mosaic the offsets mean nothing and are not compared.
  return a.bayer == BayerPattern::kNone || (a.bayerXOffset == b.bayerXOffset && a.bayerYOffset == b.bayerYOffset);
}

}  // namespace

std::string UnlikeFrames(const CalibrationFacts& facts, const std::string& path, const CalibrationFacts& other,
                         const std::string& otherPath) {
  const std::string these = FileName(path) + " has ";
  const std::string those = ", " + FileName(otherPath) + " ";
  // Checked in the order size, binning, mosaic, and only the first difference is told, e.g. "a.fit
  // has 3000x2000 pixels, dark.fit 1500x1000 pixels."
  if (facts.cols != other.cols || facts.rows != other.rows)
    return these + SizeText(facts) + those + SizeText(other) + ".";
  if (facts.xBinning != other.xBinning || facts.yBinning != other.yBinning)
    return these + BinningText(facts) + those + BinningText(other) + ".";
  if (!SameMosaic(facts, other)) return these + MosaicText(facts) + those + MosaicText(other) + ".";
  return "";
}

std::string MasterMismatch(const MasterFrame& master, const CalibrationFacts& facts, const std::string& path) {
  // The frame is named first and the master second; a master without a path is called "the
  // master".
  const std::string unlike = UnlikeFrames(facts, path, master.facts, master.path.empty() ? "the master" : master.path);
  return unlike.empty() ? "" : std::string("The master ") + FrameKindName(master.facts.kind) + " does not fit: " + unlike;
}

}  // namespace qv
