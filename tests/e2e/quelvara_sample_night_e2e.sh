#!/usr/bin/env bash
# The whole road of an observation on the sample night, in a real window on the X server of
# xvfb-run, with keys and clicks: the elements of the minor planet loaded (F3), then for each
# of the three frames: Alt+L loads it, the image parameter dialog is confirmed, Select Reference
# Stars draws the chart beside the image and six stars are clicked and selected (their places
# read from STARS.TMP), Measure Position & Mag measures the background, the object and the six
# stars with clicks and Enter, and Accept writes the report files. CREPORT.TXT must then hold
# three observation lines within 0.5" of the object's true places at the frames' mid-exposure
# times, and ADES.PSV three rows. Screenshots of the chart, the measurement and the result
# table are kept (scripts/docs_screenshots copies them into docs/).
# Usage (under xvfb-run -a -s "-screen 0 1600x1200x24"):
#   quelvara_sample_night_e2e.sh PATH/TO/quelvara PATH/TO/make_sample_night DIRECTORY_FOR_SCREENSHOTS
set -euo pipefail
program=$1
make_sample=$2
artefacts=$3
failure_shot="$artefacts/sample_night_failure.png"
points="$(dirname "$0")/sample_night_points.py"
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/sample_night_lib.sh"

mkdir -p "$artefacts"
start_on_sample_night

load_elements

for frame in 1 2 3; do
  name="QVS001_$frame.FIT"
  load_frame "$name"

  press alt+s
  sleep 1
  press Return  # the chart dialog: the field of the frame about the object's place
  wait_for "the chart beside the image" "pixel 399 2 dark"
  sleep 2
  mapfile -t stars < <(python3 "$points" stars "$night/STARS.TMP" "$night/CCD/$name" 6)
  printf 'reference star on the chart at %s %s, on the frame at %s %s\n' ${stars[@]}
  shot "$work/shot.png"
  [[ $frame == 1 ]] && cp "$work/shot.png" "$artefacts/sample_night_chart.png"
  for star in "${stars[@]}"; do
    read -r cx cy _ _ <<<"$star"
    click_pixel "$cx" "$cy"
    sleep 0.5
    press Return  # Select in the star's information box
    sleep 0.5
  done
  shot "$work/shot.png"
  [[ $frame == 1 ]] && cp "$work/shot.png" "$artefacts/sample_night_selected.png"
  press Escape
  wait_for_cells "back on the desktop" "60 22 $blue" "2 17 $blue"

  press alt+p
  wait_for "the measuring screen" "pixel 399 2 dark"
  sleep 2
  read -r sx sy <<<"$(python3 "$points" sky "$night/CCD/$name")"
  click_image "$sx" "$sy"
  press Return  # the background
  read -r ox oy <<<"$(awk -v f="$name" '$1 == f {printf "%d %d\n", $6 + 0.5, $7 + 0.5}' "$night/SAMPLE.TXT")"
  sleep 1  # the next step puts the box where the last one left it: click once it has begun
  click_image "$ox" "$oy"
  press Return  # the object's brightness
  sleep 0.5
  press Return  # and its position
  for star in "${stars[@]}"; do
    read -r _ _ ix iy <<<"$star"
    sleep 0.5
    click_image "$ix" "$iy"
    shot "$work/shot.png"
    press Return
  done
  [[ $frame == 1 ]] && cp "$work/shot.png" "$artefacts/sample_night_measurement.png"
  # The result table of six stars with photometry: its Accept button on row 18.
  green="0,170,0"
  wait_for_cells "the result table" "50 18 $green"
  [[ $frame == 1 ]] && cp "$work/shot.png" "$artefacts/sample_night_result.png"
  press Return  # Accept
  wait_for_cells "back on the desktop after frame $frame" "60 22 $blue" "2 17 $blue"
  sleep 1
done

python3 "$points" check "$night/CREPORT.TXT" "$night/SAMPLE.TXT" || fail "CREPORT.TXT"
data_rows=$(awk -F'|' 'NF > 5 && $0 !~ /permID|provID|trkSub *\|/' "$night/ADES.PSV" | wc -l)
((data_rows == 3)) || fail "ADES.PSV holds $data_rows observation rows, not 3"
echo "ok three observations in CREPORT.TXT and ADES.PSV"
press alt+x
expect_end Alt+X
