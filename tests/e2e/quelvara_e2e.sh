#!/usr/bin/env bash
# Runs quelvara in a real window on the X server of xvfb-run, in an empty directory: the
# warning about the missing QUELVARA.INI appears in the middle of the desktop; Enter closes
# it and the desktop shows the menu bar, the status window and the running clock; Alt+X
# ends the program, which leaves QUELVARA.INI with its 20 lines of defaults. States are
# checked by the colours of blank text cells in screenshots; the screenshots of the warning
# and of the desktop are kept as artefacts.
# Usage (under xvfb-run -a -s "-screen 0 1600x1200x24"):
#   quelvara_e2e.sh PATH/TO/quelvara DIRECTORY_FOR_SCREENSHOTS
set -euo pipefail
program=$1
artefacts=$2
failure_shot="$artefacts/quelvara_failure.png"
source "$(dirname "$0")/e2e_lib.sh"

mkdir "$work/run"
mkdir -p "$artefacts"
start_program Quelvara bash -c 'cd "$1" && exec "$2"' _ "$work/run" "$program"

# The screen rectangle of text cell (column, row) of the 80 x 25 screen, which the window
# shows scaled to its whole size: "x y width height".
cell_box() {
  local column=$1 row=$2 X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  echo "$((X + column * 8 * WIDTH / 640)) $((Y + row * 16 * HEIGHT / 400)) $((8 * WIDTH / 640)) $((16 * HEIGHT / 400))"
}

grey="170,170,170" blue="0,0,170"
# The warning box (40 x 9, centred on the desktop: columns 20..59, rows 8..16) has a grey
# interior; the status window is not on the desktop yet.
wait_for_cells "warning about the missing QUELVARA.INI" "22 10 $grey" "57 10 $grey" "79 0 $grey"
shot "$artefacts/quelvara_warning.png"
press Return
# The status window covers rows 16..23 with its blue interior; the box is gone.
wait_for_cells "desktop with menu bar, status window and status line" \
  "60 22 $blue" "2 17 $blue" "79 0 $grey" "79 24 $grey"
shot "$artefacts/quelvara_desktop.png"

# The clock (columns 74..79 of the top line) changes by itself: its colon blinks.
read -r cx cy cw ch <<<"$(cell_box 74 0)"
crop="$((cw * 6))x${ch}+${cx}+${cy}"
convert "$work/shot.png" -crop "$crop" +repage "$work/clock1.png"
deadline=$((SECONDS + limit))
changed=0
while ((SECONDS < deadline)); do
  sleep 0.3
  shot "$work/shot.png"
  convert "$work/shot.png" -crop "$crop" +repage "$work/clock2.png"
  if ! compare -metric AE "$work/clock1.png" "$work/clock2.png" null: 2>/dev/null; then changed=1; break; fi
done
((changed)) || fail "the clock did not change"
echo "ok the clock runs"

press alt+x
expect_end Alt+X

[[ -f "$work/run/QUELVARA.INI" ]] || fail "QUELVARA.INI was not written"
lines=$(wc -l <"$work/run/QUELVARA.INI")
((lines == 20)) || fail "QUELVARA.INI has $lines lines, not 20"
sed -n 2p "$work/run/QUELVARA.INI" | grep -q '/CCD/\*\.ST?' || fail "QUELVARA.INI lacks the default image directory"
echo "ok QUELVARA.INI holds the 20 lines of defaults"
