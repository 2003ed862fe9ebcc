#!/usr/bin/env bash
# Changes the observatory through its dialog in a real window on the X server of xvfb-run:
# Alt+O and O open Options > Observatory, the longitude and the observatory code are typed,
# Enter confirms, and Alt+X ends the program, which must have written both to QUELVARA.INI
# (the code right-aligned in 8 characters). The screenshot of the filled dialog is kept.
# Usage (under xvfb-run -a -s "-screen 0 1600x1200x24"):
#   quelvara_options_e2e.sh PATH/TO/quelvara DIRECTORY_FOR_SCREENSHOTS
set -euo pipefail
program=$1
artefacts=$2
failure_shot="$artefacts/quelvara_options_failure.png"
source "$(dirname "$0")/e2e_lib.sh"

mkdir -p "$work/run" "$artefacts"
start_program Quelvara bash -c 'cd "$1" && exec "$2"' _ "$work/run" "$program"

grey="170,170,170" blue="0,0,170"
# The warning about the missing QUELVARA.INI first, then the desktop.
wait_for_cells "warning about the missing QUELVARA.INI" "22 10 $grey" "57 10 $grey"
press Return
wait_for_cells "desktop with the status window" "60 22 $blue" "30 21 $blue" "79 0 $grey"

press alt+o
press o
# The dialog (48 x 21 cells from column 16, row 2) covers the status window with its grey
# interior left of the buttons.
wait_for_cells "the Observatory dialog" "30 21 $grey" "18 3 $grey"
timeout "$limit" xdotool windowfocus --sync "$wid" || true
xdotool key --clearmodifiers ctrl+y
xdotool type --delay 50 -- "-12.5"
xdotool key --clearmodifiers Tab Tab Tab Tab ctrl+y
xdotool type --delay 50 "568"
sleep 0.5
shot "$artefacts/quelvara_observatory.png"
press Return
wait_for_cells "the dialog closed" "30 21 $blue"

press alt+x
expect_end Alt+X

ini="$work/run/QUELVARA.INI"
[[ -f "$ini" ]] || fail "QUELVARA.INI was not written"
longitude=$(sed -n 5p "$ini" | tr -d '\r' | awk '{print $1}')
[[ "$longitude" == "-12.5000" ]] || fail "QUELVARA.INI holds the longitude \"$longitude\", not -12.5000"
code=$(sed -n 10p "$ini" | tr -d '\r')
[[ "$code" == "     568" ]] || fail "QUELVARA.INI holds the observatory code \"$code\", not \"     568\""
echo "ok QUELVARA.INI holds the new longitude and observatory code"
