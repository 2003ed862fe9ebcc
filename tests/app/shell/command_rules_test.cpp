// The table of rules that decides which commands are enabled, one case per rule, and the
// shell that follows it: the key of a greyed command says what it needs, and the status
// window shows the state a command left.
#include "app/shell/command_rules.h"

#include <set>
#include <vector>

#include "app/shell/quelvara_run.h"
#include "core/road_state.h"
#include "images/camera_images.h"
#include "reduction/objects_info.h"
#include "shell_fixture.h"

namespace qv {
namespace {

// Everything loaded and measured: every rule is met.
ProgramState Everything() {
  ProgramState state;
  state.imageLoaded = true;
  state.elementsLoaded = true;
  state.cometElements = false;
  state.starsSelected = 5;
  state.chartToRecall = true;
  state.starsMeasured = true;
  state.imageMeasured = true;
  return state;
}

struct RuleCase {
  const char* rule;
  void (*take)(ProgramState&);  // takes away what the rule looks at
  std::vector<Command> greyed;  // the commands that go grey then; no other does
  const char* need;             // what the first of them says it needs
};

const std::vector<RuleCase> kRules = {
    {"an image", [](ProgramState& s) { s.imageLoaded = false; },
     {cmDisplayImage, cmDisplayParam, cmEditParam, cmSetBkAndRange, cmScale, cmSmooth, cmMedian, cmBlinkImages,
      cmSelectStars, cmMatchStars, cmMeasurePos, cmMeasurePosMag, cmMeasureAllStars, cmRemeasure, cmDisplayInfo,
      cmKnownObjects},
     "Load an image first."},
    {"three reference stars", [](ProgramState& s) { s.starsSelected = 2; },
     {cmMeasurePos, cmMeasurePosMag, cmRemeasure},
     "Select at least three reference stars."},
    {"a chart to recall", [](ProgramState& s) { s.chartToRecall = false; },
     {cmRecallStars},
     "Select reference stars on a chart first."},
    {"no stack on the object, whose stars are trails", [](ProgramState& s) { s.stackOnObjectLoaded = true; },
     {cmMatchStars, cmMeasureAllStars, cmMeasurePos, cmMeasurePosMag, cmRemeasure},
     "A stack on the object has trails for stars: measure it in the Stack window."},
    {"a measurement with these stars", [](ProgramState& s) { s.starsMeasured = false; },
     {cmRemeasure},
     "Measure an object with these reference stars first."},
    {"a measurement on this image", [](ProgramState& s) { s.imageMeasured = false; },
     {cmDisplayInfo},
     "Measure an object on this image first."},
    {"elements", [](ProgramState& s) { s.elementsLoaded = false; },
     {cmSaveElem, cmDiscardElem, cmDisplayElem, cmCalcEvening, cmCalcTime, cmCalcMorning},
     "Load orbital elements first."},
    {"no minor planet's elements for the comet form", [](ProgramState& s) { s.cometElements = false; },
     {cmEditCometElem},
     "Discard the minor planet's elements first."},
    {"no comet's elements for the minor planet form", [](ProgramState& s) { s.cometElements = true; },
     {cmEditPlanetElem},
     "Discard the comet's elements first."},
};

TEST(CommandRulesTest, EachRuleGreysExactlyItsCommandsAndSaysWhatTheyNeed) {
  for (const RuleCase& rule : kRules) {
    ProgramState state = Everything();
    // Elements of the kind whose entry form the case closes, so that the form is open first.
    state.cometElements = rule.greyed.front() == cmEditCometElem;
    const tui::CommandSet before = DisabledCommands(state);  // the other kind's form
    rule.take(state);
    const tui::CommandSet after = DisabledCommands(state);
    const std::set<Command> greyed(rule.greyed.begin(), rule.greyed.end());
    for (Command c : greyed) EXPECT_TRUE(!before.Has(c) && after.Has(c)) << rule.rule << " " << c;
    for (Command c : after.commands()) EXPECT_TRUE(greyed.count(c) || before.Has(c)) << rule.rule << " " << c;
    EXPECT_EQ(WhatCommandNeeds(rule.greyed.front(), state), rule.need) << rule.rule;
  }
}

TEST(CommandRulesTest, WithNothingLoadedBothElementFormsAreOpenAndACommandOutsideTheRulesRuns) {
  const tui::CommandSet greyed = DisabledCommands(ProgramState{});
  EXPECT_FALSE(greyed.Has(cmEditCometElem));
  EXPECT_FALSE(greyed.Has(cmEditPlanetElem));
  EXPECT_FALSE(greyed.Has(cmLoadImage));
  EXPECT_EQ(WhatCommandNeeds(cmLoadImage, ProgramState{}), std::nullopt);
  EXPECT_EQ(WhatCommandNeeds(cmDisplayImage, Everything()), std::nullopt);
  // The first unmet need of the road is named: an image before stars.
  EXPECT_EQ(WhatCommandNeeds(cmMeasurePosMag, ProgramState{}), "Load an image first.");
}

class GreyedCommandTest : public ShellTest {
 protected:
  GreyedCommandTest() { WriteSettings(); }
};

TEST_F(GreyedCommandTest, TheKeyOfAGreyedCommandSaysWhatItNeeds) {
  Key(AltLetterKey('S'));
  Later([&] { EXPECT_TRUE(Shows("Load an image first.")) << Screen(); });
  Later([] {
    Image = std::make_unique<ImageType>();
    Image->Valid = true;
    ObjInfo.No = 2;
    Road.chartToRecall = true;
    ApplyCommandStates(CurrentProgramState());
  });
  Key(AltLetterKey('P'));
  Later([&] { EXPECT_TRUE(Shows("Select at least three reference stars.")) << Screen(); });
  Key(AltLetterKey('X'));
  RunQuelvara({});
}

TEST_F(GreyedCommandTest, TheStatusWindowFollowsTheStateACommandLeaves) {
  Later([] { ObjInfo.No = 3; });  // as a chart would leave the table
  // Any command: afterwards the status window is rebuilt from the state.
  Key(AltLetterKey('O'));
  Key(CharacterKey('t'));
  Key(CharacterKey('\r'));
  Later([&] { EXPECT_TRUE(Shows("Stars selected:     3")) << Screen(); });
  Key(AltLetterKey('X'));
  RunQuelvara({});
}

}  // namespace
}  // namespace qv
