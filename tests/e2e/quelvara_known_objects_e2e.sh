#!/usr/bin/env bash
# The known objects of the sample night, in a real window on the X server of xvfb-run, with no
# elements loaded: Alt+L loads the middle frame, Match Reference Stars (F7) solves it, Known
# Objects in Field (Ephem menu) takes the default limit, shows the objects marked on the frame
# and the chart, and lists them: the list must name the three objects that cross the frame.
# Then Measure with All Stars (Alt+G) shows the marks on the frame with F9 (kept as a
# picture) and takes them away with F9, measures the main object with one click, and Accept
# reports it under the designation of the orbit store, without a question: its packed
# designation in CREPORT.TXT, its provID in ADES.PSV. The picture of the marks is kept.
# Usage (under xvfb-run -a -s "-screen 0 1600x1200x24"):
#   quelvara_known_objects_e2e.sh PATH/TO/quelvara PATH/TO/make_sample_night DIRECTORY_FOR_SCREENSHOTS
set -euo pipefail
program=$1
make_sample=$2
artefacts=$3
failure_shot="$artefacts/known_objects_failure.png"
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/sample_night_lib.sh"

mkdir -p "$artefacts"
start_on_sample_night

name=QVS001_2.FIT
load_frame "$name"

press F7
wait_for "the picture of the solution" "pixel 399 2 dark"
sleep 2
press Escape
wait_for_cells "back on the desktop after the solution" "60 22 $blue" "2 17 $blue"
sleep 1

press alt+e
sleep 0.5
press k
wait_for_cells "the magnitude limit dialog" "40 12 $grey" "20 12 $grey"
press Return  # the default: two magnitudes fainter than the frame's own limit
wait_for "the picture of the known objects" "pixel 399 2 dark"
sleep 2
shot "$artefacts/known_objects_marked.png"
press Escape
list="$night/~QVTMP01.TMP"
deadline=$((SECONDS + limit))
until [[ -s $list ]] || ((SECONDS > deadline)); do sleep 0.2; done
[[ -s $list ]] || fail "no list of known objects"
cat "$list"
for designation in "2026 VQ600" "2026 VQ601" "2026 VQ602"; do
  grep -q "^$designation " "$list" || fail "the list does not name $designation"
done
echo "ok the list names the three objects on the frame"
wait_for_cells "the list's window" "60 22 $blue"
sleep 1
press alt+F3  # closes the list's window, which offers to save its temporary file
wait_for_cells "the question about saving the list" "40 12 $grey"
press alt+n
sleep 2  # the list window closes
sleep 1

press alt+g
wait_for "the measuring screen" "pixel 399 2 dark"
sleep 2
press F9  # the known objects marked on the frame being measured
sleep 2
shot "$artefacts/known_objects_measuring_screen.png"
press F9  # and taken away again: the picture is drawn anew
sleep 3
read -r ox oy <<<"$(awk -v f="$name" '$1 == f {printf "%d %d\n", $6 + 0.5, $7 + 0.5}' "$night/SAMPLE.TXT")"
click_image "$ox" "$oy"
sleep 0.5
press Return  # the object's position
wait_for_cells "the result table" "50 21 $green"
sleep 1
press Return  # Accept: the orbit store names the object, nothing is asked
wait_for_cells "back on the desktop" "60 22 $blue" "2 17 $blue"
deadline=$((SECONDS + limit))
until [[ -s "$night/ADES.PSV" ]] || ((SECONDS > deadline)); do sleep 0.2; done

observation=$(grep -a ' C2026 11 10\.' "$night/CREPORT.TXT") || fail "no observation line in CREPORT.TXT"
echo "$observation"
[[ ${observation:0:12} == "     K26Vy0Q" ]] || fail "CREPORT.TXT names the object \"${observation:0:12}\""
row=$(grep -a '|2026-11-10T' "$night/ADES.PSV") || fail "no observation row in ADES.PSV"
echo "$row"
[[ $row == "|2026 VQ600|"* ]] || fail "ADES.PSV does not give the provID 2026 VQ600"
echo "ok the measurement without elements is reported as 2026 VQ600"
press alt+x
expect_end Alt+X
