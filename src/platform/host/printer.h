// The printer: bytes go to a sink. The program prints through the system's print spooler;
// tests capture what would have been printed.
#pragma once

#include <string>
#include <string_view>

namespace qv {

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  // Called for every piece of the job, in order. False when the printer cannot take it.
  virtual bool Write(std::string_view bytes) = 0;
  // Ends the job and hands it over; false when the job could not be printed.
  virtual bool Finish() = 0;
  // Why no job can be printed at all, as a sentence; empty when printing can be tried. Asked
  // before a job is begun, so that the user can do something else with the text.
  virtual std::string Unavailable() const { return {}; }
  // Why the last Finish failed (no full stop); empty when it succeeded.
  virtual std::string FailureReason() const { return {}; }
};

// Collects the job in memory; Finish marks it complete.
class CapturingPrinter : public PrinterSink {
 public:
  bool Write(std::string_view bytes) override;
  bool Finish() override;
  const std::string& bytes() const { return bytes_; }
  bool finished() const { return finished_; }

 private:
  std::string bytes_;
  bool finished_ = false;
};

// Sends the job as raw bytes to the system spooler with `lp -o raw`, so the printer codes
// reach the printer unchanged. The job is collected in memory and sent on Finish.
class SpoolerPrinter : public PrinterSink {
 public:
  bool Write(std::string_view bytes) override;
  bool Finish() override;
  // Set when lp is not on PATH.
  std::string Unavailable() const override;
  // lp's exit status, or that it could not be run.
  std::string FailureReason() const override { return failure_; }

 private:
  std::string job_;
  std::string failure_;
};

// The printer the program prints to (the spooler unless a test has set another).
PrinterSink& ActivePrinter();
// Sets the printer used from now on; nullptr returns to the spooler.
void SetActivePrinter(PrinterSink* printer);

}  // namespace qv
