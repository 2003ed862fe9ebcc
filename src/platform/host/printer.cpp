/*
 * Implements the two printer sinks and the choice between them for the whole program. The
 * capturing sink keeps the bytes for tests. The spooler sink gathers the whole job in memory and
 * pipes it to lp in Finish. ActivePrinter returns whatever SetActivePrinter last set, and
 * otherwise one spooler made on first use.
 */
#include "platform/host/printer.h"

#include "platform/host/process.h"

namespace qv {

namespace {
// The spooler's client of CUPS and of the System V print service alike.
const std::string kPrintCommand = "lp";
}  // namespace

bool CapturingPrinter::Write(std::string_view bytes) {
  bytes_.append(bytes);
  return true;
}

bool CapturingPrinter::Finish() {
  finished_ = true;
  return true;
}

bool SpoolerPrinter::Write(std::string_view bytes) {
  job_.append(bytes);
  return true;
}

// The job is cleared whether or not lp succeeded, so a failed job is not sent again with the next
// one. A status of -1 means RunProgram could not start lp.
bool SpoolerPrinter::Finish() {
  const int status = RunProgram({kPrintCommand, "-s", "-o", "raw"}, job_);
  job_.clear();
  if (status == 0)
    failure_.clear();
  else if (status < 0)
    failure_ = "the print command " + kPrintCommand + " could not be run";
  else
    failure_ = "the print command " + kPrintCommand + " ended with exit status " + std::to_string(status);
  return status == 0;
}

std::string SpoolerPrinter::Unavailable() const {
  if (ProgramOnPath(kPrintCommand)) return {};
  return "No print command (" + kPrintCommand + ") was found, so the text cannot be printed.";
}

namespace {
// Not owned here: whoever sets it must keep it alive until it is replaced or reset with nullptr.
PrinterSink* activePrinter = nullptr;
}

PrinterSink& ActivePrinter() {
  static SpoolerPrinter spooler;
  return activePrinter ? *activePrinter : spooler;
}

void SetActivePrinter(PrinterSink* printer) { activePrinter = printer; }

}  // namespace qv
