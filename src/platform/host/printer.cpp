#include "platform/host/printer.h"

#include "platform/host/process.h"

namespace qv {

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

bool SpoolerPrinter::Finish() {
  const bool printed = RunProgram({"lp", "-s", "-o", "raw"}, job_) == 0;
  job_.clear();
  return printed;
}

namespace {
PrinterSink* activePrinter = nullptr;
}

PrinterSink& ActivePrinter() {
  static SpoolerPrinter spooler;
  return activePrinter ? *activePrinter : spooler;
}

void SetActivePrinter(PrinterSink* printer) { activePrinter = printer; }

}  // namespace qv
