/*
 * Finds the user's guide and opens it through the shell's text file window.
 */
#include "options/help_command.h"

#include "core/data_files.h"
#include "core/shell_services.h"

namespace qv {

std::string HelpFilePath() { return FindDataFile(kHelpFileName).value_or(kHelpFileName); }

void DoHelp() { Shell().OpenTextFile(HelpFilePath()); }

}  // namespace qv
