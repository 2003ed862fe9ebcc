// The command-line switches and the program-wide flags set at start-up and by the
// measuring commands.
#pragma once

#include <string>
#include <vector>

namespace qv {

// "/NOSVGA" as the first argument: the standard VGA driver (640x350, two pages).
extern bool NoSVGA;
// "/ED": report lines carry one more decimal in right ascension and declination.
extern bool extraDigit;
// "/MB": the background is measured in several boxes.
extern bool multiBack;
// The last measuring command included photometry (Remeasure repeats it).
extern bool measureMag;
// Nothing has been written to the report files since the program started.
extern bool firstSave;
// The directory the observer chose for the report files when the working directory refused
// them ("" for the working directory); the settings stay in the working directory.
extern std::string reportDirectory;

struct Switches {
  bool noSVGA = false;
  bool extraDigit = false;
  bool multiBack = false;
};

// "/NOSVGA" counts only as the first argument; "/ED" and "/MB" anywhere; case is ignored;
// other arguments are ignored.
Switches ParseSwitches(const std::vector<std::string>& arguments);

// "Welcome to Quelvara !", a line break, and the options that are set.
std::string WelcomeMessage(const Switches& switches);

}  // namespace qv
