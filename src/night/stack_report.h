// What the stacking commands show and report of a stack: a row for each frame, used or left
// out and why, the lines about the stack, the result table of the object measured on it and
// the report files of that observation, which carry the note "K" and the stack's time.
#pragma once

#include <string>
#include <vector>

#include "night/stack_measurement.h"
#include "observation/observation_setup.h"
#include "reports/report_files.h"
#include "observation/result_table.h"

namespace qv {

// The row of `frame`: its file name, whether it is the reference, "used" with the pixels the
// clipping took out of it, or "left out" and why; the engine's note on it after.
std::string StackFrameRow(const StackedFrame& frame, bool reference);
// What a row may cut: why the frame was left out, or the engine's note on it; empty when
// there is neither.
std::string StackFrameDetail(const StackedFrame& frame);

// Two lines about `stack`: the frames used of all and what it was aligned on (with the
// motion), then its time (UT) and the combination.
std::vector<std::string> StackSummaryLines(const FrameStack& stack);

// The result table of the object measured on `stack`: the object's line only (the stack's
// plate has no reference stars of its own to show), named as `setup` says, with its residual
// against the place the setup's elements predict at the stack's time where they do.
ResultTable StackResultTable(const FrameStack& stack, const StackMeasurement& measured, ObservationSetup setup);

// The report files of the object measured on `stack`, named as `setup` says: the time is the
// stack's whatever `setup` holds, the note "K" is set, the uncertainties are the measured
// place's error, the mean residuals those of the stars of the stack's plate (the reference
// frame's), the log's block ends with what the stack was made of.
std::vector<ReportFileText> StackObservationFiles(const FrameStack& stack, const StackMeasurement& measured,
                                                  ObservationSetup setup, const ResultTable& table,
                                                  const ReportDay& day);

}  // namespace qv
