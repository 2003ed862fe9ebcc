#!/usr/bin/env bash
# Loads a FITS frame into quelvara by keys in a real window on the X server of xvfb-run: the
# "Image Parameters" dialog appears after the load, the time is changed to 17 h 45 m and
# confirmed with Enter, and Display > Parameters shows the new time. The characters are
# compared cell by cell as shapes: each cell of the window's time must show the same glyph
# as the cell of the dialog field where that digit was typed. The frame and settings come
# from make_e2e_sample; the screenshots of the dialog and the window are kept.
# Usage (under xvfb-run -a -s "-screen 0 1600x1200x24"):
#   quelvara_image_param_e2e.sh PATH/TO/quelvara PATH/TO/make_e2e_sample DIRECTORY_FOR_SCREENSHOTS
set -euo pipefail
program=$1
make_sample=$2
artefacts=$3
failure_shot="$artefacts/quelvara_image_param_failure.png"
source "$(dirname "$0")/e2e_lib.sh"

mkdir -p "$work/run" "$artefacts"
"$make_sample" "$work/run"
start_program Quelvara bash -c 'cd "$1" && exec "$2"' _ "$work/run" "$program"

# The glyph of text cell (column, row) of the last screenshot as a black and white picture in
# FILE: the cell's background colour (its top left pixel, blank in every glyph) black,
# everything else white, so that the same character in other colours gives the same picture.
glyph() {
  local column=$1 row=$2 file=$3 X Y WIDTH HEIGHT WINDOW SCREEN x y w h background
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  x=$((X + column * 8 * WIDTH / 640)) y=$((Y + row * 16 * HEIGHT / 400))
  w=$((8 * WIDTH / 640)) h=$((16 * HEIGHT / 400))
  background=$(colour_at "$x" "$y")
  convert "$work/shot.png" -crop "${w}x${h}+${x}+${y}" +repage \
    -fill white +opaque "rgb($background)" -fill black -opaque "rgb($background)" "$file"
}

same_glyph() { compare -metric AE "$1" "$2" null: 2>/dev/null; }

grey="170,170,170" blue="0,0,170"
wait_for_cells "desktop with the status window" "60 22 $blue" "2 17 $blue" "79 0 $grey"

press alt+l
# The file dialog (50 x 19 cells from column 15, row 3) has a grey interior right of its list.
wait_for_cells "the Load Image dialog" "50 13 $grey" "49 4 $grey"
type_text "SAMPLE.FIT"
press Return

# The parameter dialog (40 x 15 cells from column 20, row 5) leaves the status window's
# blank row 20 free, which the file dialog covered.
wait_for_cells "the Image Parameters dialog after the load" "40 8 $grey" "40 20 $blue"
# From the year field to the hour (three fields on), then the minute: a field reached by Tab
# has its text selected, so typing replaces it.
press Tab Tab Tab
type_text "17"
press Tab
xdotool type --delay 50 "45"
# The hour field shows its digits at columns 38 and 39 of row 9, the minute field at 44, 45.
deadline=$((SECONDS + limit))
while :; do
  shot "$work/shot.png"
  glyph 38 9 "$work/one.png"
  glyph 39 9 "$work/seven.png"
  glyph 44 9 "$work/four.png"
  glyph 45 9 "$work/five.png"
  glyph 46 9 "$work/after.png"
  glyph 58 9 "$work/blank.png"  # the dialog's interior beside the seconds field
  # Both typed: the two digits differ and the cursor stands behind them in column 46 (after
  # the "4" alone it stands in column 45, beside the "4").
  if ! same_glyph "$work/four.png" "$work/five.png" && ! same_glyph "$work/after.png" "$work/blank.png"; then
    break
  fi
  ((SECONDS < deadline)) || fail "the minutes typed do not show"
  sleep 0.2
done
same_glyph "$work/one.png" "$work/seven.png" && fail "the hour typed does not show"
cp "$work/shot.png" "$artefacts/quelvara_image_param_dialog.png"
echo "ok the time typed into the dialog"
press Return

press F10
press d
press p
# The window (46 x 19 cells from column 17, row 3) reaches beyond the dialog to column 60.
wait_for_cells "the Image Parameters window" "60 12 $grey" "40 20 $grey"
shot "$work/shot.png"
cp "$work/shot.png" "$artefacts/quelvara_image_param_window.png"
# "   Mid-Exposure:  1999-03-05 at 17:45:00 UT" on row 5: the hour at columns 50 and 51, the
# minutes at 53 and 54.
checks=("50 one" "51 seven" "53 four" "54 five")
for check in "${checks[@]}"; do
  read -r column digit <<<"$check"
  glyph "$column" 5 "$work/shown.png"
  same_glyph "$work/shown.png" "$work/$digit.png" || fail "column $column of the time does not show the $digit typed"
done
echo "ok the window shows the time 17:45"

press Return
wait_for_cells "back on the desktop" "60 22 $blue" "2 17 $blue" "79 0 $grey"
press alt+x
expect_end Alt+X
