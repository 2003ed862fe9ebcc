#!/usr/bin/env bash
# Draws a star chart from the Gaia DR3 store in quelvara, in a real window on the X server of
# xvfb-run: a generated bulk file (gzipped ECSV as the archive serves it) is built into the
# store with quelvara-catalog build, Options > Star Catalogue chooses "Gaia DR3" on the
# catalogue root that holds the store, Display > Draw Chart at 6h +20 degrees shows the two
# bright stars of the file (not the one fainter than the store's limit), and a click on a
# star opens its information box. The screenshots are kept.
# Usage (under xvfb-run -a -s "-screen 0 1600x1200x24"):
#   quelvara_gaia_chart_e2e.sh PATH/TO/quelvara PATH/TO/make_e2e_sample PATH/TO/make_gaia_bulk
#                              PATH/TO/quelvara-catalog DIRECTORY_FOR_SCREENSHOTS
set -euo pipefail
program=$1
make_sample=$2
make_bulk=$3
catalog_tool=$4
artefacts=$5
failure_shot="$artefacts/quelvara_gaia_chart_failure.png"
source "$(dirname "$0")/e2e_lib.sh"

# Two bright stars straight north (0.05 degrees) and south (0.1 degrees) of 6h +20 degrees,
# the first with its motion and parallax, and one of G 19 between them that the store leaves
# out; the settings first choose the GSC with the store's folder as the catalogue root.
mkdir -p "$work/run" "$work/gaia" "$artefacts"
"$make_sample" "$work/run" "$work/gaia/"
cat >"$work/stars.txt" <<'STARS'
# source_id ra dec G [pmra pmdec parallax]
3340000000000000001 90.0 20.05 10.0 1.5 -2.5 4.2
3340000000000000002 90.0 19.90 11.0
3340000000000000003 90.0 20.00 19.0
STARS
"$make_bulk" "$work/GaiaSource_000000-003111.csv.gz" "$work/stars.txt"
"$catalog_tool" build "$work/GaiaSource_000000-003111.csv.gz" -o "$work/gaia" >"$work/build.txt"
grep -q ": 2 stars to G 18.00 in 2 cells\|: 2 stars to G 18.00 in 1 cells" "$work/build.txt" ||
  { echo "FAIL the build: $(cat "$work/build.txt")"; exit 1; }
echo "ok the store holds the two bright stars"

start_program Quelvara bash -c 'cd "$1" && exec "$2"' _ "$work/run" "$program"

grey="170,170,170" blue="0,0,170"
wait_for "desktop with the status window" "cell 60 22 $blue" "cell 2 17 $blue" "cell 79 0 $grey"

# Options > Star Catalogue, the item "Gaia DR3" by its letter, OK.
press F10 o t
sleep 1
press d Return
sleep 1

press F10 d c
sleep 1
press BackSpace BackSpace
xdotool type --delay 50 "06"
press Tab Tab Tab
xdotool type --delay 50 "20"
press Return

# The chart box (3, 20)-(636, 346), centre (319, 183), 30' high: 652 pixels a degree. Star 1
# at (319, 150), star 2 at (319, 248), circles of radius 8 and 7 (G 18 less their G) about a
# dot; between them only the dark sky and the centre cross.
wait_for "the chart with the stars of the store" \
  "pixel 2 150 bright" "pixel 637 150 bright" \
  "pixel 319 150 bright" "pixel 327 150 bright" "pixel 323 150 dark" \
  "pixel 319 248 bright" "pixel 326 248 bright" "pixel 319 200 dark"
cp "$work/shot.png" "$artefacts/quelvara_gaia_chart.png"

read -r x y <<<"$(pixel_point 320 151)"
xdotool mousemove --sync "$x" "$y" click 1
# The information box of star 1 (185 pixels wide, five lines and its parallax) in colour 8.
wait_for "the information box" "pixel 327 158 grey" "pixel 505 158 grey" "pixel 505 250 grey"
cp "$work/shot.png" "$artefacts/quelvara_gaia_chart_box.png"

press Escape
press Escape
wait_for "back on the desktop" "cell 60 22 $blue" "cell 2 17 $blue"
press alt+x
expect_end Alt+X
