#!/usr/bin/env bash
# Loads a FITS frame into quelvara and shows it, by keys only, in a real window on the X
# server of xvfb-run: Alt+L opens the image dialog in the image directory of the settings,
# the file name and Enter load the frame, Enter confirms its parameters, Alt+I shows it on
# the graphics screen (640 x 350) with its double frame and title, Esc returns to the desktop
# and Alt+X ends the program.
# The frame and settings come from make_e2e_sample; the screenshot of the frame is kept.
# Usage (under xvfb-run -a -s "-screen 0 1600x1200x24"):
#   quelvara_image_e2e.sh PATH/TO/quelvara PATH/TO/make_e2e_sample DIRECTORY_FOR_SCREENSHOTS
set -euo pipefail
program=$1
make_sample=$2
artefacts=$3
failure_shot="$artefacts/quelvara_image_failure.png"
source "$(dirname "$0")/e2e_lib.sh"

mkdir -p "$work/run" "$artefacts"
"$make_sample" "$work/run"
start_program Quelvara bash -c 'cd "$1" && exec "$2"' _ "$work/run" "$program"

grey="170,170,170" blue="0,0,170"
wait_for "desktop with the status window" "cell 60 22 $blue" "cell 2 17 $blue" "cell 79 0 $grey"

press alt+l
# The file dialog (50 x 19 cells from column 15, row 3) has a grey interior right of its list.
wait_for "the Load Image dialog" "cell 50 13 $grey" "cell 49 4 $grey"
type_text "SAMPLE.FIT"
press Return
# Loaded, the file dialog gives way to the image parameter dialog (36 x 15 cells from column
# 22, row 5), which leaves the status window's blank row 20 free; Enter confirms it.
wait_for "the image parameter dialog" "cell 40 8 $grey" "cell 40 20 $blue"
press Return
# The dialogs are gone and the desktop shows again where they stood.
wait_for "the dialog closed" "cell 60 22 $blue"
sleep 1

press alt+i
# The 200 x 120 frame: inner corner at (219, 96); its double frame runs 1 and 3 pixels
# outside, with black between; the star at image pixel (140, 80) is bright, the sky dark.
wait_for "the frame on the graphics screen" \
  "pixel 216 150 bright" "pixel 217 150 dark" "pixel 218 150 bright" \
  "pixel 318 95 bright" "pixel 318 94 dark" "pixel 318 93 bright" "pixel 318 217 bright" \
  "pixel 358 175 bright" "pixel 228 206 dark"
# The title above the frame: some bright pixels in the band above the double line.
read -r tx ty <<<"$(pixel_point 250 74)"
read -r bx by <<<"$(pixel_point 390 90)"
title_max=$(convert "$work/shot.png" -crop "$((bx - tx))x$((by - ty))+${tx}+${ty}" +repage -colorspace gray \
  -format "%[fx:int(255*maxima+0.5)]" info:)
((title_max >= 200)) || fail "no title above the frame"
echo "ok the frame has its title"
cp "$work/shot.png" "$artefacts/quelvara_image.png"

press Escape
wait_for "back on the desktop" "cell 60 22 $blue" "cell 2 17 $blue" "cell 79 0 $grey"

press alt+x
expect_end Alt+X
