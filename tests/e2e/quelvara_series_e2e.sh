#!/usr/bin/env bash
# Measure Series on the sample night, in a real window on the X server of xvfb-run: the
# elements loaded (F3), then Measure Series from the Measure menu takes the image directory's
# three frames with the loaded elements, measures them with a progress window and shows them
# in one window; its graph of the residuals is shown, and one Accept writes the report files.
# CREPORT.TXT must then hold three observation lines within 0.3" of the object's true places.
# Usage (under xvfb-run -a -s "-screen 0 1600x1200x24"):
#   quelvara_series_e2e.sh PATH/TO/quelvara PATH/TO/make_sample_night DIRECTORY_FOR_SCREENSHOTS
set -euo pipefail
program=$1
make_sample=$2
artefacts=$3
failure_shot="$artefacts/series_failure.png"
points="$(dirname "$0")/sample_night_points.py"
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/sample_night_lib.sh"

mkdir -p "$artefacts"
start_on_sample_night

load_elements

press alt+m
sleep 0.5
press e
# The dialog of 60 x 14 cells stands in the middle of the desktop.
wait_for_cells "the Measure Series dialog" "12 7 $grey" "67 16 $grey"
sleep 0.5
shot "$artefacts/series_dialog.png"
press Return  # the image directory's *.FIT, the loaded elements
# The series window is the desktop's width: its frame covers the status window.
wait_for_cells "the series window" "79 12 $grey" "60 22 $grey" "0 21 $grey"
sleep 1
shot "$artefacts/series_window.png"

press alt+g
wait_for "the graph of the residuals" "pixel 399 2 dark"
sleep 1
shot "$artefacts/series_graph.png"
press Escape
wait_for_cells "the series window again" "79 12 $grey" "60 22 $grey"
sleep 1

press alt+a  # Accept: the three frames chosen
wait_for_cells "back on the desktop" "60 22 $blue" "2 17 $blue"
sleep 1

python3 "$points" check "$night/CREPORT.TXT" "$night/SAMPLE.TXT" 0.3 || fail "CREPORT.TXT"
echo "ok three observations of Measure Series within 0.3\""
press alt+x
expect_end Alt+X
