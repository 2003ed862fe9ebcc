// What the catalogue readers need from the screen: the prompt for a missing catalogue file
// and the report of a malformed line of a text catalogue. (The Esc key that cuts a catalogue
// unit short is the shell's: Shell().EscPressed().) The readers call the installed
// CatalogueUi; the program installs the screen implementation at start-up, tests install a
// scripted double. Without one, the readers run unattended: missing files are skipped,
// nothing is shown.
//
// What a screen implementation must show (texts exactly as written here):
//
// AskSkipMissingFile(name, x, y) -- name is at most 79 characters.
//   Graphics screen active: remember the drawing colour; Line1 := "File " + name +
//   " not found."; a graphics box (OpenGraphBox, colour BoxColor 8, background saved) from
//   x - w to x + w and y - 30 to y + 30, w = 3 * length(Line1) + 10; text in colour 0,
//   each line centred horizontally and vertically: Line1 at y - 15,
//   "Change CD-ROM and press <ENTER>" at y, "or press <Esc> to skip." at y + 15. Read keys
//   until Enter (13) or Esc (27); close the box (background restored), restore the drawing
//   colour. Return true for Esc (skip the file), false for Enter (try again).
//   Text screen active: an error message box with an OK button saying
//   "Cannot open file " + name + "."; return true.
//
// ReportColumnError(name, column, x, y) -- a malformed line of a text catalogue; name is
//   the designation (the line's first 16 characters), column counts from 1.
//   Graphics screen active: Line1 := "Error in column " + column + " reading";
//   Line2 := "Data for " + name + " !"; a graphics box (colour 8, background saved) from
//   x - w to x + w and y - 30 to y + 30, w the larger of 4 * length(Line1) + 10 and
//   4 * length(Line2) + 10; text in colour 0, centred: Line1 at y - 15, Line2 at y,
//   "Press any key." at y + 15. Wait for one key, close the box.
//   Text screen active: an error message box with an OK button saying
//   "Error reading data for " + name + ".".
//
// ReportDamagedFile(name, reason, x, y) -- a catalogue file that cannot be read as its format
//   says (a zone file that does not match its index, an index of the wrong size); name is
//   the file's name within the catalogue, reason a short sentence.
//   Graphics screen active: Line1 := "File " + name + " is damaged:"; a graphics box
//   (colour 8, background saved) from x - w to x + w and y - 30 to y + 30, w the larger of
//   4 * length(Line1) + 10 and 4 * length(reason) + 10; text in colour 0, centred: Line1 at
//   y - 15, reason at y, "Press any key." at y + 15. Wait for one key, close the box.
//   Text screen active: an error message box with an OK button saying Line1, a line break
//   and reason.
#pragma once

#include <string>

namespace qv {

class CatalogueUi {
 public:
  virtual ~CatalogueUi() = default;
  virtual bool AskSkipMissingFile(const std::string& name, int x, int y) = 0;
  virtual void ReportColumnError(const std::string& name, int column, int x, int y) = 0;
  virtual void ReportDamagedFile(const std::string& name, const std::string& reason, int x, int y) = 0;
};

// Runs without a screen: missing files are skipped, nothing is shown.
// Screen implementations hand it their text-desktop half until the text framework brings
// message boxes.
CatalogueUi& UnattendedCatalogueUi();

// The interface the readers use now. `ui` stays owned by the caller and must outlive its
// installation; nullptr puts the unattended behaviour back.
CatalogueUi& ActiveCatalogueUi();
void InstallCatalogueUi(CatalogueUi* ui);

// Installs `ui` for the lifetime of the object and puts the previous one back afterwards.
class ScopedCatalogueUi {
 public:
  explicit ScopedCatalogueUi(CatalogueUi& ui);
  ~ScopedCatalogueUi();
  ScopedCatalogueUi(const ScopedCatalogueUi&) = delete;
  ScopedCatalogueUi& operator=(const ScopedCatalogueUi&) = delete;

 private:
  CatalogueUi* previous_;
};

// Longest file name a missing-file prompt shows.
inline constexpr std::size_t kMaxPromptNameLength = 79;

// Tells the observer that catalogue file `name` is missing (the name is cut to 79
// characters); true when the observer chooses to skip it, false when the caller shall try
// again.
bool FileNotFound(const std::string& name, int x, int y);

}  // namespace qv
