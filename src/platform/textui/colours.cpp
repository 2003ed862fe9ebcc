/*
 * Builds the three window colour schemes once at start-up into shared storage that SchemeOf hands
 * out by reference, so edits through it reach every window of that palette until ResetSchemes
 * rebuilds them.
 */
#include "platform/textui/colours.h"

#include <initializer_list>

namespace qv::tui {

namespace {

// Controls look the same in every scheme; only the window's own colours differ.
ColourScheme MakeScheme(Attribute interior, Attribute passive, Attribute active, Attribute icon,
                        Attribute scrollBar, Attribute scrollerNormal, Attribute scrollerSelected) {
  // Attributes are background << 4 | foreground, so this keeps the interior's background; the
  // label colours below share it.
  const Attribute background = interior & 0xF0;
  // The scroll bar attribute is used for both the bar and its thumb.
  return ColourScheme{
      interior, passive, active, icon, scrollBar, scrollBar, scrollerNormal, scrollerSelected,
      /*labelNormal*/ interior, /*labelSelected*/ static_cast<Attribute>(background | 0x0F),
      /*labelShortcut*/ static_cast<Attribute>(background | 0x0E),
      /*buttons*/ 0x20, 0x2B, 0x2F, 0x28, 0x2E, static_cast<Attribute>(background),
      /*clusters*/ 0x30, 0x3F, 0x3E, 0x38,
      /*inputs*/ 0x1F, 0x2F, 0x1A,
      /*history*/ 0x20, 0x21,
      /*lists*/ 0x30, 0x2F, 0x3E};
}

// kGrey, and any value the switch does not name, falls through to the grey scheme.
ColourScheme Original(WindowPalette palette) {
  switch (palette) {
    case WindowPalette::kBlue: return MakeScheme(0x1E, 0x17, 0x1F, 0x1A, 0x31, 0x1E, 0x71);
    case WindowPalette::kCyan: return MakeScheme(0x30, 0x38, 0x3F, 0x3A, 0x13, 0x30, 0x1F);
    case WindowPalette::kGrey: break;
  }
  return MakeScheme(0x70, 0x78, 0x7F, 0x7A, 0x13, 0x70, 0x1F);
}

ColourScheme schemes[3] = {Original(WindowPalette::kBlue), Original(WindowPalette::kCyan),
                           Original(WindowPalette::kGrey)};

}  // namespace

ColourScheme& SchemeOf(WindowPalette palette) { return schemes[static_cast<int>(palette)]; }

void ResetSchemes() {
  for (auto p : {WindowPalette::kBlue, WindowPalette::kCyan, WindowPalette::kGrey}) SchemeOf(p) = Original(p);
}

}  // namespace qv::tui
