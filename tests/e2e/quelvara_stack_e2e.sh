#!/usr/bin/env bash
# Stack on Object on the sample night, in a real window on the X server of xvfb-run: the
# elements loaded (F3), then Stack on Object from the Measure menu stacks the image
# directory's three frames along the object's motion with a progress window and shows the
# Stack window; the stack is saved as FITS, the object measured at its predicted place on the
# stack, and Accept writes the report files. CREPORT.TXT must then hold one observation line
# with the note K in column 14, the stack's time and a place within 0.3" of the object's true
# place at that time.
# Usage (under xvfb-run -a -s "-screen 0 1600x1200x24"):
#   quelvara_stack_e2e.sh PATH/TO/quelvara PATH/TO/make_sample_night DIRECTORY_FOR_SCREENSHOTS
set -euo pipefail
program=$1
make_sample=$2
artefacts=$3
failure_shot="$artefacts/stack_failure.png"
points="$(dirname "$0")/sample_night_points.py"
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/sample_night_lib.sh"

mkdir -p "$artefacts"
start_on_sample_night

load_elements

press alt+m
sleep 0.5
press o
# The dialog of 60 x 17 cells stands in the middle of the desktop.
wait_for_cells "the Stack on Object dialog" "12 6 $grey" "67 18 $grey"
sleep 0.5
shot "$artefacts/stack_dialog.png"
press Return  # the image directory's *.FIT, the loaded elements, the clipped mean
# The Stack window is the desktop's width: its frame covers the status window.
wait_for_cells "the Stack window" "79 12 $grey" "60 22 $grey" "0 21 $grey"
sleep 1
shot "$artefacts/stack_window.png"

press alt+v  # Save FITS
wait_for_cells "the file dialog" "50 13 $grey" "49 4 $grey"
type_text "STACK.FIT"
press Return
wait_for_cells "the Stack window again" "79 12 $grey" "60 22 $grey"
sleep 1
# The Stack window shows again as soon as the dialog closes, before the file is written.
says_three_frames() {
  local saved
  saved=$(find "$night" -name STACK.FIT | head -n1)
  [[ -n "$saved" ]] && head -c 14400 "$saved" | fold -w 80 | grep -q "^NCOMBINE= *3 "
}
deadline=$((SECONDS + limit))
until says_three_frames || ((SECONDS > deadline)); do sleep 0.2; done
says_three_frames || fail "no STACK.FIT that says it stacks 3 frames"
echo "ok the stack saved as FITS"

press alt+e  # the object at its predicted place on the stack
# The result table of the object's one line: its Accept button on row 13.
wait_for_cells "the result table" "50 13 $green"
sleep 1
shot "$artefacts/stack_result.png"
press alt+a  # Accept
# The Stack window's cells show around the result table before Accept is done: the report
# file says when it is.
deadline=$((SECONDS + limit))
until [[ -s "$night/CREPORT.TXT" ]] && grep -q "^.............KC" "$night/CREPORT.TXT" || ((SECONDS > deadline)); do
  sleep 0.2
done
wait_for_cells "the Stack window after Accept" "79 12 $grey" "60 22 $grey"
sleep 1
press Escape
wait_for_cells "back on the desktop" "60 22 $blue" "2 17 $blue"
sleep 1

python3 "$points" stacked "$night/CREPORT.TXT" "$night/SAMPLE.TXT" 0.3 || fail "CREPORT.TXT"
echo "ok the stacked observation: note K, the stack's time, within 0.3\""
press alt+x
expect_end Alt+X
