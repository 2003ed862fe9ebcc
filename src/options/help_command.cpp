#include "options/help_command.h"

#include "core/data_files.h"

namespace qv {

std::string HelpFilePath() { return FindDataFile(kHelpFileName).value_or(kHelpFileName); }

void DoHelp(OptionsHost& host) { host.OpenTextFile(HelpFilePath()); }

}  // namespace qv
