// File > Printer Setup: the lines per page and the control codes sent to the printer.
#pragma once

#include "core/settings.h"

namespace qv {

// The "Printer Commands" dialog on `Codes`, stored on OK. The codes take only the
// hexadecimal digits 0-9 and A-F; an empty line count stores 0 and a count above 255 is
// refused, since a page count is one byte.
void PrinterSetup(TPrinterCodes& Codes);

}  // namespace qv
