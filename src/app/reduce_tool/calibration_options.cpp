/*
 * Parses the calibration options of quelvara-reduce one argument at a time into
 * CalibrationOptions, makes the master frames on request, and builds the calibrator that frame
 * measurement uses. The argument loop calls TakeCalibrationOption for each argument, and the
 * return value says whether the option was taken. MakeMastersInto turns what MakeMasterSets
 * reports into messages and an exit status. CalibratorOf gives a shared calibrator only when the
 * setup wants one.
 */
#include "app/reduce_tool/calibration_options.h"

#include <cmath>

#include "calibration/master_sets.h"
#include "platform/base/numeric.h"

namespace qv {

bool TakeCalibrationOption(const std::vector<std::string>& args, std::size_t& i, CalibrationOptions& options,
                           std::string& problem) {
  const std::string& a = args[i];
  // Reads the next argument into `into` and moves i onto it. At the end of args it leaves `into`
  // empty and sets `problem`, so the checks below see an empty value and keep that first message.
  const auto value = [&](std::string& into, const char* what) {
    if (i + 1 >= args.size()) {
      problem = a + " needs " + what + ".";
      return;
    }
    into = args[++i];
  };
  // Cleared first so that the `problem.empty()` checks below see only this option's message.
  problem.clear();
  if (a == "--bias") value(options.setup.bias, "a master bias");
  else if (a == "--dark") value(options.setup.dark, "a master dark");
  else if (a == "--flat") value(options.setup.flat, "a master flat");
  else if (a == "--masters") value(options.setup.mastersFolder, "a folder of masters");
  else if (a == "--make-masters") options.makeMasters = true;
  else if (a == "--colour") {
    std::string colour;
    value(colour, "red, green or blue");
    // A missing value leaves `colour` empty, which falls to the last branch; that branch keeps the
    // message about the missing value.
    if (colour == "red") options.setup.mosaic = MosaicOutput::kRed;
    else if (colour == "green") options.setup.mosaic = MosaicOutput::kGreen;
    else if (colour == "blue") options.setup.mosaic = MosaicOutput::kBlue;
    else if (problem.empty()) problem = "--colour takes red, green or blue, not \"" + colour + "\".";
  } else if (a == "--combine") {
    std::string how;
    value(how, "median or mean K");
    if (how == "median") {
      options.combination.how = MasterCombination::kMedian;
    } else if (how == "mean" && problem.empty()) {
      std::string kappa;
      value(kappa, "mean and K, the standard deviations kept (1 to 10)");
      const Conversion<double> k = ParseReal(kappa);
      // K must parse and lie in 1..10, and the negated comparison also turns away NaN. For
      // example, "2.5" is taken, while "0.5" or "ten" gives the message.
      if (problem.empty() && (!k.ok() || !(k.value >= 1 && k.value <= 10)))
        problem = "--combine mean takes K from 1 to 10, not \"" + kappa + "\".";
      options.combination = {MasterCombination::kClippedMean, k.value};
    } else if (problem.empty()) {
      problem = "--combine takes median or mean K, not \"" + how + "\".";
    }
  } else {
    // Not a calibration option: i and options are left as they are for the caller to handle the
    // argument.
    return false;
  }
  return true;
}

int MakeMastersInto(const CalibrationOptions& options, const std::vector<std::string>& frames, const std::string& folder,
                    const InitDataType& settings, int threads, std::ostream& out, std::ostream& err) {
  const MasterSetsOutcome made = MakeMasterSets(frames, folder, options.combination, settings, threads);
  for (const std::string& line : made.written) out << line << "\n";
  for (const std::string& problem : made.problems) err << "quelvara-reduce: " << problem << "\n";
  if (made.written.empty() && made.problems.empty()) err << "quelvara-reduce: no frames to make masters of.\n";
  // Status 0 needs at least one master written and no problem. A run that makes nothing at all is
  // also 1, with its own message above.
  return made.problems.empty() && !made.written.empty() ? 0 : 1;
}

std::shared_ptr<FrameCalibrator> CalibratorOf(const CalibrationOptions& options) {
  // Null when setup.Wanted() is false, so the frames are then measured uncalibrated.
  return options.setup.Wanted() ? std::make_shared<FrameCalibrator>(options.setup) : nullptr;
}

}  // namespace qv
