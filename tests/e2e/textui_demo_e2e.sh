#!/usr/bin/env bash
# Runs the text framework demo in a real window on the X server of xvfb-run: the desktop
# with its menu bar and window appears, Alt+D opens the dialog in the middle of the
# desktop, Esc closes it, Alt+X ends the demo. Each state is checked by the colours of
# blank text cells in a screenshot.
# Usage (under xvfb-run -a -s "-screen 0 1600x1200x24"): textui_demo_e2e.sh PATH/TO/textui_demo
set -euo pipefail
demo=$1
failure_shot="${TMPDIR:-/tmp}/textui_demo_e2e_failure.png"
source "$(dirname "$0")/e2e_lib.sh"

start_program "Quelvara textui demo" "$demo"

grey="170,170,170" blue="0,0,170"
# Menu bar (blank cell at its right end), the window's blue interior, the status line.
wait_for_cells "desktop with menu bar, window and status line" "79 0 $grey" "56 16 $blue" "79 24 $grey"
press alt+d
# The 40 x 12 dialog is centred on the desktop: columns 20..59, rows 6..17; its grey
# interior covers the window's blue cell.
wait_for_cells "dialog opened in the middle of the desktop" "56 16 $grey" "22 15 $grey" "79 0 $grey"
press Escape
wait_for_cells "dialog closed, window shown again" "56 16 $blue" "22 15 $blue"
press alt+x
expect_end Alt+X
