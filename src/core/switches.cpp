/*
 * Defines the program-wide flags with their start values and turns the argument list into a
 * Switches record and the welcome text. ParseSwitches only fills the record it returns and leaves
 * these global flags unchanged.
 */
#include "core/switches.h"

#include "core/text_utils.h"

namespace qv {

bool NoSVGA = false;
bool extraDigit = false;
bool multiBack = false;
bool measureMag = false;
bool firstSave = true;
std::string reportDirectory;

Switches ParseSwitches(const std::vector<std::string>& arguments) {
  Switches switches;
  // Only the first argument is checked for "/NOSVGA"; an empty list leaves it false.
  switches.noSVGA = !arguments.empty() && UpCaseStr(arguments.front()) == "/NOSVGA";
  for (const std::string& argument : arguments) {
    const std::string upper = UpCaseStr(argument);
    if (upper == "/ED") switches.extraDigit = true;
    if (upper == "/MB") switches.multiBack = true;
  }
  return switches;
}

std::string WelcomeMessage(const Switches& switches) {
  std::string message = "Welcome to Quelvara !\r";
  if (switches.extraDigit && switches.multiBack)
    message += "(Extra Digit and multiple Background Options set.)";
  else if (switches.extraDigit)
    message += "(Extra Digit Option set.)";
  else if (switches.multiBack)
    message += "(Multiple Background Option set.)";
  return message;
}

}  // namespace qv
