/*
 * Builds the two element dialogs: an entry form for a comet's or a minor planet's orbital
 * elements, and a read-only summary. EditOrbitalElem fills an ElementForm with labelled input
 * lines, one field set for each kind, and seeds them with EntryFieldsFor. The form's Valid runs
 * each field's validator first and then EntryProblem over the whole set. Only after OK does
 * ElementsFromEntry turn the texts back into elements. The Store button reads the name fields as a
 * designation and overwrites the fields from the orbit store; the n -> a button turns a daily
 * motion typed in the semimajor-axis line into an axis.
 */
#include "ephem/commands/element_dialogs.h"

#include <optional>
#include <string>

#include "core/report_settings.h"
#include "core/shell_services.h"
#include "core/text_utils.h"
#include "ephem/element_entry.h"
#include "ephem/element_summary.h"
#include "ephem/orbits/known_objects.h"
#include "ephem/orbits/orbit_store.h"
#include "platform/host/clock.h"
#include "platform/screen/screen.h"
#include "platform/textui/labelled_input.h"
#include "platform/textui/message_box.h"
#include "platform/textui/program.h"
#include "platform/textui/static_text.h"
#include "ephem/table_fields.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

// Every field and button rectangle below stays inside this frame: the buttons reach column 53 and
// row 22.
constexpr int kFormWidth = 56;
constexpr int kFormHeight = 23;
// The tone of a refused "n -> a": 1000 Hz for 100 ms.
constexpr int kBeepHz = 1000;
constexpr int kBeepMs = 100;

// The degree sign as a one-character string, appended to the labels of the angle fields.
const std::string kDegree(1, kDegreeSign);

// Only the year, month and day of the host clock are kept; EntryFieldsFor receives them together
// with the elements.
EntryDate Today() {
  const DateTime now = Clock::Now();
  return {now.year, now.month, now.day};
}

// The entry form, which refuses OK for fields that give no orbit once every field has
// passed its validator.
class ElementForm : public tui::Dialog {
 public:
  ElementForm(bool comet) : Dialog(kFormWidth, kFormHeight, "Edit Elements"), comet_(comet) {}

  // Dialog::Valid runs first, so a field outside its own range is refused before the whole set is
  // checked. Cancel and kCmValid pass without EntryProblem, so leaving the form never needs fields
  // that give an orbit.
  bool Valid(tui::Command command) override {
    if (!Dialog::Valid(command)) return false;
    if (command == tui::kCmCancel || command == tui::kCmValid) return true;
    if (const std::optional<std::string> problem = EntryProblem(comet_, Fields())) {
      tui::ErrorBox(*problem);
      return false;
    }
    return true;
  }

  // Adds the input line with its label and a real-number range validator bounded by min and max.
  // The line is returned so the caller can keep it in one of the public field pointers.
  tui::InputLine* RealField(const tui::Rect& labelBounds, const std::string& label, const tui::Rect& bounds,
                            int maxLength, float min, float max, const std::string& text) {
    return tui::AddLabelledInput(*this, labelBounds, label, bounds, maxLength, tui::RealRangeValidator(min, max),
                                 text);
  }

  // The whole-number counterpart of RealField, with a RangeValidator.
  tui::InputLine* IntField(const tui::Rect& labelBounds, const std::string& label, const tui::Rect& bounds,
                           int maxLength, int min, int max, const std::string& text) {
    return tui::AddLabelledInput(*this, labelBounds, label, bounds, maxLength,
                                 std::make_unique<tui::RangeValidator>(min, max), text);
  }

  // Year, month and day of a date on `row`.
  void DateFields(int row, const std::string& label, tui::InputLine*& year, tui::InputLine*& month,
                  tui::InputLine*& day, const std::string& y, const std::string& m, const std::string& d) {
    // Each label ends right of its input, so "y", "m" and "d TT" follow their numbers. The day is
    // real because its fraction carries the time of day in TT; this is why the bound sits just
    // under 32.
    year = IntField({2, row, 29, row + 1}, label, {22, row, 28, row + 1}, 4, 1900, 2100, y);
    month = IntField({33, row, 35, row + 1}, "m", {30, row, 34, row + 1}, 2, 1, 12, m);
    day = RealField({45, row, 50, row + 1}, "d TT", {36, row, 46, row + 1}, 8, 1.0f, 31.99999f, d);
  }

  // The fields of the object named in the name fields, from the orbit store; a box says why
  // when the text is no designation, the store lacks it or it is of the other kind.
  void FillFromStore() {
    // The long name field wins after Trim. The short name is read only when the long one is blank.
    const std::string typed = Trim(name->data()).empty() ? Trim(shortName->data()) : Trim(name->data());
    const std::optional<orbits::Designation> designation = orbits::ReadDesignation(typed);
    if (!designation) {
      tui::ErrorBox("Type the designation in the name field\r(433, 2024 AB1, C/2025 A1, 1P ...).");
      return;
    }
    std::string error;
    const std::optional<orbits::CatalogueOrbit> orbit =
        orbits::TheKnownObjects().Find(ReportSettings.OrbitStore, *designation, error);
    if (!orbit) {
      tui::ErrorBox(error);
      return;
    }
    // A designation of the other kind is refused instead of filling a form that lacks its fields.
    if (orbit->designation.IsComet() != comet_) {
      tui::ErrorBox(orbits::DesignationText(*designation) + (comet_ ? " is no comet." : " is a comet."));
      return;
    }
    // Overwrites every field, including any already typed, and Show redraws the form at once.
    Show(EntryFieldsFor(comet_, orbits::ElementsOf(*orbit), Today()));
  }

  // A null line is a field this kind of form lacks, such as the mean anomaly in a comet form. It
  // gives empty text, so EntryProblem and ElementsFromEntry see the same structure for both kinds.
  ElementEntryFields Fields() const {
    ElementEntryFields f;
    auto text = [](const tui::InputLine* line) { return line != nullptr ? line->data() : std::string(); };
    f.name = text(name);
    f.shortName = text(shortName);
    f.epochYear = text(epochYear);
    f.epochMonth = text(epochMonth);
    f.epochDay = text(epochDay);
    f.meanAnomaly = text(meanAnomaly);
    f.semimajorAxis = text(semimajorAxis);
    f.perihelionYear = text(periYear);
    f.perihelionMonth = text(periMonth);
    f.perihelionDay = text(periDay);
    f.perihelionDistance = text(periDistance);
    f.eccentricity = text(eccentricity);
    f.argumentOfPerihelion = text(argument);
    f.node = text(node);
    f.inclination = text(inclination);
    f.equinox = text(equinox);
    f.magnitude = text(magnitude);
    f.slope = text(slope);
    f.source = text(source);
    return f;
  }

  // The reverse of Fields. Texts meant for lines this kind lacks are dropped, and DrawView makes
  // the new texts visible without waiting for the next redraw.
  void Show(const ElementEntryFields& f) {
    auto set = [](tui::InputLine* line, const std::string& text) {
      if (line != nullptr) line->SetData(text);
    };
    set(name, f.name);
    set(shortName, f.shortName);
    set(epochYear, f.epochYear);
    set(epochMonth, f.epochMonth);
    set(epochDay, f.epochDay);
    set(meanAnomaly, f.meanAnomaly);
    set(semimajorAxis, f.semimajorAxis);
    set(periYear, f.perihelionYear);
    set(periMonth, f.perihelionMonth);
    set(periDay, f.perihelionDay);
    set(periDistance, f.perihelionDistance);
    set(eccentricity, f.eccentricity);
    set(argument, f.argumentOfPerihelion);
    set(node, f.node);
    set(inclination, f.inclination);
    set(equinox, f.equinox);
    set(magnitude, f.magnitude);
    set(slope, f.slope);
    set(source, f.source);
    DrawView();
  }

  // Public so that EditOrbitalElem can set them while it builds the form. A pointer stays null
  // when the form's kind has no such field.
  tui::InputLine *name = nullptr, *shortName = nullptr;
  tui::InputLine *epochYear = nullptr, *epochMonth = nullptr, *epochDay = nullptr;
  tui::InputLine *meanAnomaly = nullptr, *semimajorAxis = nullptr;
  tui::InputLine *periYear = nullptr, *periMonth = nullptr, *periDay = nullptr, *periDistance = nullptr;
  tui::InputLine *eccentricity = nullptr, *argument = nullptr, *node = nullptr, *inclination = nullptr;
  tui::InputLine *equinox = nullptr, *magnitude = nullptr, *slope = nullptr, *source = nullptr;

 private:
  // Fixed at construction. It chooses the kind EntryProblem checks and the only kind FillFromStore
  // accepts.
  bool comet_;
};

// "~S~tore": fills the form from the orbit store with the object its name fields name.
class StoreButton : public tui::Button {
 public:
  // kCmNone: pressing the button does not close the form, and Press does the work.
  StoreButton(const tui::Rect& bounds, ElementForm& form) : Button(bounds, "~S~tore", tui::kCmNone), form_(form) {}
  void Press() override {
    Button::Press();
    form_.FillFromStore();
  }

 private:
  // Refers to the form this button is added to.
  ElementForm& form_;
};

}  // namespace

// Input must be non-null, because Press reads it without a check.
nTOaButton::nTOaButton(const tui::Rect& bounds, tui::InputLine* input)
    : Button(bounds, "~n~ -> a", tui::kCmNone), Input(input) {}

void nTOaButton::Press() {
  Button::Press();
  // On success the line holds the axis (width 10, 7 decimals), and the button disables itself, so
  // the axis cannot be converted again as if it were a daily motion. Text that gives no axis stays
  // as typed, and the button only beeps.
  if (const std::optional<double> a = SemimajorAxisOfDailyMotion(Input->data())) {
    Input->SetData(FormatReal(*a, 10, 7));
    SetEnabled(false);
    DrawView();
  } else {
    TheScreen().Beep(kBeepHz, kBeepMs);
  }
}

// Returns kCmCancel when no program is running. A form is built for each call and seeded from
// `elements`.
tui::Command EditOrbitalElem(bool comet, OrbitType& elements) {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return tui::kCmCancel;
  const ElementEntryFields f = EntryFieldsFor(comet, elements, Today());
  ElementForm form(comet);
  form.name =
      tui::AddLabelledInput(form, {2, 2, 21, 3}, "Name, Designation:", {22, 2, 34, 3}, 10, nullptr, f.name);
  form.shortName = tui::AddLabelledInput(form, {}, "", {36, 2, 48, 3}, 10, nullptr, f.shortName);
  form.DateFields(4, "~E~poch:                   y", form.epochYear, form.epochMonth, form.epochDay,
                  f.epochYear, f.epochMonth, f.epochDay);
  // Comets use rows 6 and 8 for perihelion time and distance, and minor planets use the same rows
  // for mean anomaly and semimajor axis, so the rows from 10 down are shared.
  if (comet) {
    form.DateFields(6, "Perihelion ~T~ime:         y", form.periYear, form.periMonth, form.periDay,
                    f.perihelionYear, f.perihelionMonth, f.perihelionDay);
    form.periDistance = form.RealField({2, 8, 38, 9}, "Perihelion ~D~ist.:              A.U.", {22, 8, 34, 9}, 10,
                                       0.0f, 99.9f, f.perihelionDistance);
  } else {
    form.meanAnomaly = form.RealField({2, 6, 35, 7}, "Mean ~A~nomaly:                  " + kDegree, {22, 6, 34, 7},
                                      10, -180.0f, 360.0f, f.meanAnomaly);
    form.semimajorAxis = form.RealField({2, 8, 38, 9}, "Semimajor A~x~is:                A.U.", {22, 8, 34, 9},
                                        10, 0.0f, 9999.9f, f.semimajorAxis);
    // The n -> a button works only on the semimajor-axis line, so it exists only in the
    // minor-planet form.
    form.Add<nTOaButton>(tui::Rect(43, 8, 53, 10), form.semimajorAxis);
  }
  // The bound of 1.2 lets eccentricities above 1 (hyperbolic orbits) pass the field check.
  form.eccentricity = form.RealField({2, 10, 22, 11}, "E~c~centricity:", {22, 10, 34, 11}, 10, 0.0f, 1.2f, f.eccentricity);
  form.argument = form.RealField({2, 12, 35, 13}, "Argument of ~P~eri.:             " + kDegree, {22, 12, 34, 13}, 10,
                                 0.0f, 360.0f, f.argumentOfPerihelion);
  form.node = form.RealField({2, 14, 35, 15}, "Longitude of ~N~ode:             " + kDegree, {22, 14, 34, 15}, 10, 0.0f,
                             360.0f, f.node);
  form.inclination = form.RealField({2, 16, 35, 17}, "~I~nclination:                   " + kDegree, {22, 16, 34, 17},
                                    10, -180.0f, 180.0f, f.inclination);
  form.equinox = form.RealField({36, 14, 44, 15}, "Ae~q~u.:", {44, 14, 52, 15}, 6, 1900.0f, 2000.0f, f.equinox);
  // The second number is the slope, labelled k for comets and G for minor planets, and its range
  // differs by kind: 2.5..50 for comets, -0.5..0.8 for minor planets.
  form.magnitude = form.RealField({2, 18, 36, 19}, std::string("Abs. Ma~g~nitude:          mag") + (comet ? "  k:" : "  G:"),
                                  {22, 18, 28, 19}, 4, -20.0f, 99.9f, f.magnitude);
  form.slope = comet ? form.RealField({}, "", {35, 18, 42, 19}, 5, 2.5f, 50.0f, f.slope)
                     : form.RealField({}, "", {35, 18, 42, 19}, 5, -0.5f, 0.8f, f.slope);
  form.source =
      tui::AddLabelledInput(form, {2, 20, 21, 21}, "~R~eference:      ", {22, 20, 42, 21}, 75, nullptr, f.source);
  form.Add<StoreButton>(tui::Rect(43, 16, 53, 18), form);
  form.Add<tui::Button>(tui::Rect(43, 18, 53, 20), "O~K~", tui::kCmOK, tui::kButtonDefault);
  form.Add<tui::Button>(tui::Rect(43, 20, 53, 22), "Cancel", tui::kCmCancel);
  // Focus starts on the name field, the field Store reads the designation from.
  form.name->Select();

  const tui::Command command = program->ExecView(form);
  // Only OK writes back. On Cancel, or on any other closing command, `elements` keeps its values.
  if (command == tui::kCmOK) ElementsFromEntry(comet, form.Fields(), elements);
  return command;
}

// SummarizeElements gives the size, title and rows. Row k goes on screen row 1 + k, and empty rows
// add no text but keep their place, so they show as blank lines. When centredFirst is set, the
// kCentreText marker is put before the first row. The caller executes the returned dialog.
std::unique_ptr<tui::Dialog> DisplayOrbitalElem(OrbitType elements) {
  const ElementSummary summary = SummarizeElements(elements);
  auto dialog = std::make_unique<tui::Dialog>(summary.width, summary.height, summary.title);
  for (std::size_t k = 0; k < summary.rows.size(); ++k) {
    const int row = 1 + static_cast<int>(k);
    std::string text = summary.rows[k];
    if (k == 0 && summary.centredFirst) text.insert(text.begin(), tui::kCentreText);
    if (!text.empty()) dialog->Add<tui::StaticText>(tui::Rect(3, row, summary.width - 3, row + 1), text);
  }
  dialog->Add<tui::Button>(tui::Rect(summary.width - 13, summary.height - 3, summary.width - 3, summary.height - 1),
                           "O~K~", tui::kCmOK, tui::kButtonDefault);
  return dialog;
}

}  // namespace qv
