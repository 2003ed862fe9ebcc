#include "options/printer_dialog.h"

#include <memory>
#include <string>

#include "core/setting_ranges.h"
#include "core/text_utils.h"
#include "options/dialog_fields.h"
#include "platform/base/numeric.h"
#include "platform/textui/message_box.h"
#include "platform/textui/program.h"

namespace qv {

namespace {

constexpr int kLinesLength = 3;
constexpr int kCodeLength = 68;
constexpr auto kMaxLines = static_cast<std::int64_t>(kPrinterLinesRange.max);
const char* const kHexDigits = "0123456789ABCDEFabcdef";

// Digits only; empty (no page breaks) or a count that fits the byte it is kept in.
class LinesValidator final : public tui::FilterValidator {
 public:
  LinesValidator() : FilterValidator("0123456789") {}
  bool IsValid(const std::string& text) const override {
    if (text.empty()) return true;
    const Conversion<std::int64_t> number = ParseInt(text);
    return number.ok() && number.value <= kMaxLines;
  }
  void Error() const override {
    tui::RangeValidator range(0, kMaxLines);
    range.SetFieldName(fieldName());
    range.Error();
  }
};

// Hexadecimal digits only while typing, small letters too (kept as capitals); when the dialog
// closes, a code must be whole bytes: an empty code, which a code typed wholly of other
// characters leaves, would lose the printer's code without a word, and an odd digit would
// send half a byte.
class CodeValidator final : public tui::FilterValidator {
 public:
  explicit CodeValidator(std::string fieldName) : FilterValidator(kHexDigits), fieldName_(std::move(fieldName)) {}
  bool IsValid(const std::string& text) const override {
    return !text.empty() && text.size() % 2 == 0 && IsValidInput(text);
  }
  void Error() const override {
    tui::ErrorBox(fieldName_ + ": the code is pairs of hexadecimal digits (0-9, A-F).");
  }

 private:
  std::string fieldName_;
};

tui::InputLine* AddCodeInput(tui::Dialog& dialog, int row, const char* label, const char* fieldName,
                             const std::string& code) {
  return AddSettingInput(dialog, tui::Rect(2, row, 19, row + 1), label, tui::Rect(19, row, 41, row + 1),
                         kCodeLength, code, std::make_unique<CodeValidator>(fieldName));
}

}  // namespace

void PrinterSetup(TPrinterCodes& Codes) {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return;
  tui::Dialog dialog(45, 13, "Printer Commands");
  tui::InputLine* lines =
      AddSettingInput(dialog, tui::Rect(2, 2, 19, 3), "Lines per ~P~age: ", tui::Rect(19, 2, 24, 3),
                      kLinesLength, std::to_string(Codes.Lines), std::make_unique<LinesValidator>());
  tui::InputLine* small = AddCodeInput(dialog, 4, "~C~ondensed Font: ", "Condensed Font", Codes.SmallFont);
  tui::InputLine* normal = AddCodeInput(dialog, 6, "~D~efault Font: ", "Default Font", Codes.NormalFont);
  tui::InputLine* formFeed = AddCodeInput(dialog, 8, "~F~orm Feed: ", "Form Feed", Codes.FF);
  AddOkCancel(dialog, tui::Rect(20, 10, 30, 12), tui::Rect(31, 10, 41, 12));
  if (program->ExecView(dialog) != tui::kCmOK) return;

  const Conversion<std::int64_t> count = ParseInt(lines->data());
  Codes.Lines = count.ok() ? static_cast<std::uint8_t>(count.value) : 0;
  Codes.SmallFont = UpCaseStr(small->data());
  Codes.NormalFont = UpCaseStr(normal->data());
  Codes.FF = UpCaseStr(formFeed->data());
}

}  // namespace qv
