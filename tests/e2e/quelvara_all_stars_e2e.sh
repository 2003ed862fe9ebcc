#!/usr/bin/env bash
# The automatic reference stars on the sample night, in a real window on the X server of
# xvfb-run: for each of the three frames Alt+L loads it and the image parameter dialog is
# confirmed, Measure with All Stars (Alt+G) matches the frame's stars with the catalogue, one
# click on the object and Enter measure it, and Accept writes the report files. No elements
# are loaded and no star is picked by hand. CREPORT.TXT must then hold three observation lines
# within 0.3" of the object's true places. Match Reference Stars (F7) then fills the table
# of the measuring road from the solution: the solution's picture is shown and kept.
# Usage (under xvfb-run -a -s "-screen 0 1600x1200x24"):
#   quelvara_all_stars_e2e.sh PATH/TO/quelvara PATH/TO/make_sample_night DIRECTORY_FOR_SCREENSHOTS
set -euo pipefail
program=$1
make_sample=$2
artefacts=$3
failure_shot="$artefacts/all_stars_failure.png"
points="$(dirname "$0")/sample_night_points.py"
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/sample_night_lib.sh"

mkdir -p "$artefacts"
start_on_sample_night

for frame in 1 2 3; do
  name="QVS001_$frame.FIT"
  load_frame "$name"
  press alt+g
  wait_for "the measuring screen" "pixel 399 2 dark"
  sleep 2
  read -r ox oy <<<"$(awk -v f="$name" '$1 == f {printf "%d %d\n", $6 + 0.5, $7 + 0.5}' "$night/SAMPLE.TXT")"
  click_image "$ox" "$oy"
  sleep 0.5
  press Return  # the object's position
  # The table of every matched star fills the largest result box: Accept on row 21.
  wait_for_cells "the result table" "50 21 $green"
  sleep 1
  shot "$work/shot.png"
  [[ $frame == 1 ]] && cp "$work/shot.png" "$artefacts/all_stars_result.png"
  press Return  # Accept
  wait_for_cells "back on the desktop after frame $frame" "60 22 $blue" "2 17 $blue"
  sleep 1
done

python3 "$points" check "$night/CREPORT.TXT" "$night/SAMPLE.TXT" 0.3 || fail "CREPORT.TXT"
echo "ok three observations within 0.3\" with all matched stars"

press F7
wait_for "the picture of the solution" "pixel 399 2 dark"
sleep 2
shot "$artefacts/all_stars_solution.png"
press Escape
wait_for_cells "back on the desktop after the solution" "60 22 $blue" "2 17 $blue"
press alt+x
expect_end Alt+X
