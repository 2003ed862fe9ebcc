/*
 * Decides which menu commands are enabled from a snapshot of the program's state, using one static
 * table that pairs each command with an ordered list of requirements. Each requirement is a test
 * on ProgramState together with the sentence that tells the observer how to meet it. The first
 * requirement that is not met greys the command and supplies its explanation. CurrentProgramState
 * copies the globals into the snapshot, and ApplyCommandStates passes both the enabled and the
 * disabled set to the menu layer. Commands missing from the table are neither enabled nor disabled
 * here.
 */
#include "app/shell/command_rules.h"

#include <vector>

#include "core/road_state.h"
#include "ephem/orbit_type.h"
#include "images/camera_images.h"
#include "reduction/objects_info.h"

namespace qv {

namespace {

// Fewer stars cannot fit the plate constants.
constexpr int kFewestReferenceStars = 3;

// One condition a command needs, with the words that tell the observer how to meet it.
struct Requirement {
  // A plain function pointer, which the captureless lambdas below convert to.
  bool (*met)(const ProgramState&);
  const char* need;
};

// True only when an image is present and valid, as CurrentProgramState derives it.
const Requirement kImage{[](const ProgramState& s) { return s.imageLoaded; }, "Load an image first."};
const Requirement kThreeStars{[](const ProgramState& s) { return s.starsSelected >= kFewestReferenceStars; },
                              "Select at least three reference stars."};
const Requirement kChart{[](const ProgramState& s) { return s.chartToRecall; },
                         "Select reference stars on a chart first."};
const Requirement kStarsMeasured{[](const ProgramState& s) { return s.starsMeasured; },
                                 "Measure an object with these reference stars first."};
const Requirement kImageMeasured{[](const ProgramState& s) { return s.imageMeasured; },
                                 "Measure an object on this image first."};
const Requirement kStarsAsPoints{[](const ProgramState& s) { return !s.stackOnObjectLoaded; },
                                  "A stack on the object has trails for stars: measure it in the Stack window."};
const Requirement kElements{[](const ProgramState& s) { return s.elementsLoaded; }, "Load orbital elements first."};
// The entry form of one kind stays closed while elements of the other kind are loaded.
const Requirement kNoPlanetElements{[](const ProgramState& s) { return !s.elementsLoaded || s.cometElements; },
                                    "Discard the minor planet's elements first."};
// Met when no elements are loaded, or when the loaded ones are not a comet's.
const Requirement kNoCometElements{[](const ProgramState& s) { return !s.elementsLoaded || !s.cometElements; },
                                   "Discard the comet's elements first."};

// A command and what it needs, in the order the observer meets them on the road.
struct CommandRule {
  Command command;
  std::vector<Requirement> needs;
};

// Built once, on first use. The order of each command's needs decides which message is shown:
// cmRemeasure without an image asks for an image, even though its stars are missing too.
const std::vector<CommandRule>& Rules() {
  static const std::vector<CommandRule> rules = {
      {cmDisplayImage, {kImage}},
      {cmDisplayParam, {kImage}},
      {cmEditParam, {kImage}},
      {cmSetBkAndRange, {kImage}},
      {cmScale, {kImage}},
      {cmSmooth, {kImage}},
      {cmMedian, {kImage}},
      {cmBlinkImages, {kImage}},
      {cmSelectStars, {kImage}},
      {cmRecallStars, {kChart}},
      {cmMatchStars, {kImage, kStarsAsPoints}},
      {cmMeasureAllStars, {kImage, kStarsAsPoints}},
      {cmMeasurePos, {kImage, kStarsAsPoints, kThreeStars}},
      {cmMeasurePosMag, {kImage, kStarsAsPoints, kThreeStars}},
      {cmRemeasure, {kImage, kStarsAsPoints, kThreeStars, kStarsMeasured}},
      {cmDisplayInfo, {kImage, kImageMeasured}},
      // A chart or a solution of the frame places it on the sky: the command says which it lacks.
      {cmKnownObjects, {kImage}},
      {cmSaveElem, {kElements}},
      {cmDiscardElem, {kElements}},
      {cmDisplayElem, {kElements}},
      {cmCalcEvening, {kElements}},
      {cmCalcTime, {kElements}},
      {cmCalcMorning, {kElements}},
      {cmEditCometElem, {kNoPlanetElements}},
      {cmEditPlanetElem, {kNoCometElements}},
  };
  return rules;
}

// The pointer points into the static table, so it stays valid for the life of the program; null
// means the command can run.
const Requirement* FirstUnmet(const CommandRule& rule, const ProgramState& state) {
  for (const Requirement& requirement : rule.needs) {
    if (!requirement.met(state)) return &requirement;
  }
  return nullptr;
}

}  // namespace

ProgramState CurrentProgramState() {
  ProgramState state;
  // Image is tested for null before Valid is read.
  state.imageLoaded = Image != nullptr && Image->Valid;
  state.elementsLoaded = Elem.Valid;
  state.cometElements = Elem.Comet;
  // The number of selected reference stars, compared against kFewestReferenceStars.
  state.starsSelected = ObjInfo.No;
  state.chartToRecall = Road.chartToRecall;
  state.starsMeasured = Road.starsMeasured;
  state.imageMeasured = Road.imageMeasured;
  state.stackOnObjectLoaded = Road.stackOnObjectLoaded;
  return state;
}

tui::CommandSet DisabledCommands(const ProgramState& state) {
  tui::CommandSet disabled;
  for (const CommandRule& rule : Rules()) {
    if (FirstUnmet(rule, state) != nullptr) disabled.Add(rule.command);
  }
  return disabled;
}

// The enabled set holds only the table's commands, so commands outside the table keep whatever
// state they had.
void ApplyCommandStates(const ProgramState& state) {
  const tui::CommandSet disabled = DisabledCommands(state);
  tui::CommandSet enabled;
  for (const CommandRule& rule : Rules()) {
    if (!disabled.Has(rule.command)) enabled.Add(rule.command);
  }
  tui::EnableCommands(enabled);
  tui::DisableCommands(disabled);
}

// A linear search through the table; a command outside it gives nothing, just like a command that
// can run.
std::optional<std::string> WhatCommandNeeds(Command command, const ProgramState& state) {
  for (const CommandRule& rule : Rules()) {
    if (rule.command != command) continue;
    if (const Requirement* unmet = FirstUnmet(rule, state)) return unmet->need;
    // Returns at the first rule for the command, so only that rule counts.
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace qv
