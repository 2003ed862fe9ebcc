// Message boxes: a small centred dialog with a text and a row of buttons, executed modally.
// The kind gives the title ("Error", "Warning", "Information", "Confirm"); the buttons are
// any of Yes, No, OK, Cancel (in that order). The first button is the default. A text
// that begins with character 3 (kCentreText) has its lines centred; a carriage return
// breaks lines. Returns the command of the button pressed (OK 10, Cancel 11, Yes 12, No 13)
// or Cancel for Esc and the close icon. Without a running application nothing is shown and
// Cancel is returned.
#pragma once

#include <cstdint>
#include <string>

#include "platform/textui/commands.h"

namespace qv::tui {

enum MessageFlags : std::uint16_t {
  kMessageWarning = 0x0000,
  kMessageError = 0x0001,
  kMessageInformation = 0x0002,
  kMessageConfirmation = 0x0003,
  kButtonYes = 0x0100,
  kButtonNo = 0x0200,
  kButtonOK = 0x0400,
  kButtonCancel = 0x0800,
  kButtonsYesNo = kButtonYes | kButtonNo,
  kButtonsOKCancel = kButtonOK | kButtonCancel,
  kButtonsYesNoCancel = kButtonYes | kButtonNo | kButtonCancel,
};

Command MessageBox(const std::string& text, std::uint16_t flags);

// The boxes most messages take: an error or a warning with an OK button, every line of
// `text` centred.
void ErrorBox(const std::string& text);
void WarningBox(const std::string& text);

}  // namespace qv::tui
