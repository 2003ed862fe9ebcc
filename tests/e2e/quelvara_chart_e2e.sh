#!/usr/bin/env bash
# Draws a star chart of a generated GSC field in quelvara, in a real window on the X server of
# xvfb-run, by keys and clicks: Display > Draw Chart, the chart dialog moved to 6h +20 degrees,
# the stars on the chart (640 x 350), a click on a star opens its information box, Enter
# selects it and the mark "1" appears beside it; Esc returns to the desktop, and Alt+C
# (Recall Reference Stars, here through the menu) shows the same chart with the mark. Then
# Options > Star Catalogue takes UCAC4, whose zone files and index lie on the same catalogue
# root, and the chart of the same field shows its two stars either side of the zone boundary
# at +20 degrees, one with its information box. The screenshots are kept.
# Usage (under xvfb-run -a -s "-screen 0 1600x1200x24"):
#   quelvara_chart_e2e.sh PATH/TO/quelvara PATH/TO/make_e2e_sample PATH/TO/make_gsc_region
#                         PATH/TO/gsc_field_regions PATH/TO/ucac4_writer.py DIRECTORY_FOR_SCREENSHOTS
set -euo pipefail
program=$1
make_sample=$2
make_region=$3
field_regions=$4
ucac4_writer=$5
artefacts=$6
failure_shot="$artefacts/quelvara_chart_failure.png"
source "$(dirname "$0")/e2e_lib.sh"

# The field: two bright stars straight north (0.05 degrees) and south (0.1 degrees) of the
# centre 6h +20 degrees, in the first region file; the other regions of the field are empty.
mkdir -p "$work/run" "$work/gsc" "$artefacts"
"$make_sample" "$work/run" "$work/gsc/"
cat >"$work/stars.txt" <<'STARS'
# id ra_deg de_deg pos_err mag mag_err band class plate
1 90.0 20.05 0.3 10.0 0.2 1 0 0A4B1
2 90.0 19.90 0.3 11.0 0.2 1 0 0A4B1
STARS
echo "# no stars" >"$work/empty.txt"
entries="$work/stars.txt"
for file in $("$field_regions" 6 20 0.8 --files); do
  mkdir -p "$(dirname "$work/gsc/$file")"
  "$make_region" "$entries" "$work/gsc/$file"
  entries="$work/empty.txt"
done

start_program Quelvara bash -c 'cd "$1" && exec "$2"' _ "$work/run" "$program"

grey="170,170,170" blue="0,0,170"
wait_for "desktop with the status window" "cell 60 22 $blue" "cell 2 17 $blue" "cell 79 0 $grey"

# Keys without modifiers where they can be: under load a modifier can arrive late. F10 opens
# the menu bar, a letter the menu and then the item.
press F10 d c
# The chart dialog, RA hours focused with the cursor behind "00": 6h, then Dec 20 (Tab
# selects the whole field). Keys wait in the queue until the dialog reads them, so the test
# goes on without looking for the dialog, whose cells shift with the window's size.
sleep 1
press BackSpace BackSpace
xdotool type --delay 50 "06"
press Tab Tab Tab
xdotool type --delay 50 "20"
press Return

# The chart box (3, 20)-(636, 346), centre (319, 183), 30' high: 652 pixels a degree. Star 1
# at (319, 150), star 2 at (319, 248); between them only the dark sky and the centre cross.
wait_for "the chart with its stars" \
  "pixel 2 150 bright" "pixel 637 150 bright" \
  "pixel 319 150 bright" "pixel 325 150 bright" "pixel 319 248 bright" "pixel 319 200 dark"
cp "$work/shot.png" "$artefacts/quelvara_chart.png"

read -r x y <<<"$(pixel_point 320 151)"
xdotool mousemove --sync "$x" "$y" click 1
# The information box of star 1 (185 x 90 from (324, 155)), in colour 8.
wait_for "the information box" "pixel 327 158 grey" "pixel 505 158 grey"
cp "$work/shot.png" "$artefacts/quelvara_chart_box.png"

press Return
# The mark of star 1: ticks 8 to 11 pixels beside it, in colour 8; the box is gone.
wait_for "the mark of the star selected" "pixel 309 150 grey" "pixel 329 150 grey" "pixel 319 160 grey" \
  "pixel 400 200 dark"
cp "$work/shot.png" "$artefacts/quelvara_chart_mark.png"

press Escape
wait_for "back on the desktop" "cell 60 22 $blue" "cell 2 17 $blue"

press F10 m c
wait_for "the recalled chart with the mark" \
  "pixel 2 150 bright" "pixel 319 150 bright" "pixel 319 248 bright" "pixel 309 150 grey" "pixel 329 150 grey"
cp "$work/shot.png" "$artefacts/quelvara_chart_recall.png"

press Escape
wait_for "back on the desktop again" "cell 60 22 $blue" "cell 2 17 $blue"

# UCAC4 on the catalogue root: star 3 north (0.1 degrees, zone 551) and star 4 south (0.05
# degrees, zone 550) of the centre; the GSC stars are not in it.
cat >"$work/ucac4_stars.txt" <<'STARS'
90.0 20.10 10.0
90.0 19.95 10.5
STARS
/usr/bin/python3 "$ucac4_writer" "$work/gsc" "$work/ucac4_stars.txt"
# The catalogue list has the focus: its letter U marks UCAC4.
press F10 o t
sleep 1
press u Return
# The chart dialog proposes the last centre.
press F10 d c
sleep 1
press Return
wait_for "the UCAC4 chart with its stars" \
  "pixel 319 118 bright" "pixel 319 216 bright" "pixel 319 150 dark" "pixel 319 248 dark"
cp "$work/shot.png" "$artefacts/quelvara_chart_ucac4.png"
read -r x y <<<"$(pixel_point 320 119)"
xdotool mousemove --sync "$x" "$y" click 1
wait_for "the information box of the UCAC4 star" "pixel 327 126 grey" "pixel 505 126 grey"
cp "$work/shot.png" "$artefacts/quelvara_chart_ucac4_box.png"
press Escape
sleep 1
press Escape
wait_for "back on the desktop after UCAC4" "cell 60 22 $blue" "cell 2 17 $blue"
press alt+x
expect_end Alt+X
