#!/usr/bin/env bash
# quelvara-reduce, quelvara-catalog and quelvara-orbit work without a screen: none links SDL, nor
# holds any code of the text framework, the graphics library, the window or the program's
# graphics screen, and each runs where no display is.
# Usage: headless_programs_test.sh PROGRAM...
set -uo pipefail
# What only the screen's side defines: the namespaces of the text framework and the graphics
# library, the window and its installation, the program's graphics screen.
screen_symbols='qv::tui::|qv::graph::|qv::(Sdl|Headless)Screen|qv::InstallScreen|qv::TheScreen|qv::GraphAppInit|qv::SetDesktopHooks'
failed=0
for program in "$@"; do
  name=$(basename "$program")
  if ldd "$program" | grep -qi 'libSDL'; then
    echo "$name needs SDL: $(ldd "$program" | grep -i libSDL)"
    failed=1
  fi
  found=$(nm -C "$program" | grep -cE "$screen_symbols")
  if [[ $found -ne 0 ]]; then
    echo "$name holds $found symbols of the screen's side, for example:"
    nm -C "$program" | grep -E "$screen_symbols" | head -5
    failed=1
  fi
  if ! env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version >/dev/null; then
    echo "$name does not run without a display"
    failed=1
  fi
done
exit $failed
