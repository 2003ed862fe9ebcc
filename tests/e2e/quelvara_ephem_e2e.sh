#!/usr/bin/env bash
# Loads orbital elements and computes an ephemeris by keys only, in a real window on the X
# server of xvfb-run: F3 opens the element dialog in the element directory of the settings,
# CERES.ELM and Enter load the elements, Ephem > Calculate Ephemeris > Selected Time asks for
# the date, the step and 5 lines, and the table opens in a text file window. Alt+X ends the
# program at once and deletes the temporary table. The settings and elements come from
# make_e2e_sample; the screenshot of the table is kept.
# Usage (under xvfb-run -a -s "-screen 0 1600x1200x24"):
#   quelvara_ephem_e2e.sh PATH/TO/quelvara PATH/TO/make_e2e_sample DIRECTORY_FOR_SCREENSHOTS
set -euo pipefail
program=$1
make_sample=$2
artefacts=$3
failure_shot="$artefacts/quelvara_ephem_failure.png"
source "$(dirname "$0")/e2e_lib.sh"

mkdir -p "$work/run" "$artefacts"
"$make_sample" "$work/run"
start_program Quelvara bash -c 'cd "$1" && exec "$2"' _ "$work/run" "$program"

grey="170,170,170" blue="0,0,170"
wait_for_cells "desktop with the status window" "60 22 $blue" "2 17 $blue" "79 0 $grey"
read -r x y <<<"$(cell_point 40 3)"
desktop=$(colour_at "$x" "$y")

press F3
# The file dialog (50 x 19 cells from column 15, row 3) has a grey interior right of its list.
wait_for_cells "the Load Elements dialog" "50 13 $grey" "49 4 $grey"
type_text "CERES.ELM"
press Return
wait_for_cells "the dialog closed" "49 4 $desktop"

press alt+e c s
# The dialog of 35 x 15 cells, centred on the desktop (rows 1 to 23): grey inside.
wait_for_cells "the Calculate Ephemeris dialog" "24 7 $grey" "54 18 $grey"
for field in 2024 05 02 19 30 00 02 00; do
  type_text "$field"
  press Tab
done
xdotool type --delay 50 "005"
press Return

# The table: a temporary file of the header, 5 lines and the footer, shown in a window that
# covers the desktop above the status window.
table="$work/run/~QVTMP01.TMP"
deadline=$((SECONDS + limit))
until [[ -f "$table" ]] && grep -q "Calculated from CERES.ELM" "$table"; do
  ((SECONDS < deadline)) || fail "no table in $table"
  sleep 0.2
done
lines=$(grep -c "^ 2024 May   [23], " "$table" || true)
((lines == 5)) || fail "the table has $lines lines instead of 5"
echo "ok the table of 5 lines"
deadline=$((SECONDS + limit))
while :; do
  shot "$work/shot.png"
  [[ "$(colour_at "$x" "$y")" != "$desktop" ]] && break
  ((SECONDS < deadline)) || fail "no window over the desktop"
  sleep 0.2
done
echo "ok the table's window"
cp "$work/shot.png" "$artefacts/quelvara_ephem.png"

press alt+x
expect_end Alt+X
[[ ! -e "$table" ]] || fail "the temporary table $table was left behind"
echo "ok the temporary table deleted"
