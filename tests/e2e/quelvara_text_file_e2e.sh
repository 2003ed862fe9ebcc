#!/usr/bin/env bash
# A text file viewed and saved, and printed with no print command, in a real window on the X
# server of xvfb-run. File > View Text-File opens a file of LF, CR LF and CR line ends, a tab,
# a line of 303 characters and no end on its last line; Save Text-File writes it under a new
# name, which must hold the same bytes. The program runs with a PATH that has no lp: Print
# Text-File then says so in a box (its first line is checked by the shape of its words) and
# offers to save instead; No leaves it, Yes opens the save dialog and the text is saved.
# Usage (under xvfb-run -a -s "-screen 0 1600x1200x24"):
#   quelvara_text_file_e2e.sh PATH/TO/quelvara PATH/TO/make_e2e_sample DIRECTORY_FOR_SCREENSHOTS
set -euo pipefail
program=$1
make_sample=$2
artefacts=$3
failure_shot="$artefacts/quelvara_text_file_failure.png"
source "$(dirname "$0")/e2e_lib.sh"

mkdir -p "$work/run" "$work/no-lp" "$artefacts"
"$make_sample" "$work/run"
original="$work/run/ORIGINAL.TXT"
{
  printf 'Observations of the night\r\n'
  printf 'name\tmag\n'
  printf '%0303d\n' 0
  printf 'old line end\r'
  printf 'last line without an end'
} >"$original"
start_program Quelvara env PATH="$work/no-lp" /bin/bash -c 'cd "$1" && exec "$2"' _ "$work/run" "$program"

grey="170,170,170" blue="0,0,170"
wait_for_cells "desktop with the status window" "60 22 $blue" "2 17 $blue" "79 0 $grey"
read -r x y <<<"$(cell_point 40 3)"
desktop=$(colour_at "$x" "$y")

# Waits for `file` to appear and checks that it holds the bytes of the original.
expect_copy() {
  local file=$1 deadline=$((SECONDS + limit))
  until [[ -f "$file" ]]; do
    ((SECONDS < deadline)) || fail "$file was not written"
    sleep 0.2
  done
  sleep 0.5  # the file is written whole by a rename, but give the window time to redraw
  cmp "$original" "$file" || fail "$file differs from the original"
  echo "ok $(basename "$file") is the original byte for byte"
}

# Per text cell of `row`, "#" where the cell shows a glyph (more than one colour) and "." where
# it is plain, from the last screenshot.
ink_of_row() {
  local X Y WIDTH HEIGHT WINDOW SCREEN cw ch
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  cw=$((WIDTH / 80)) ch=$((HEIGHT / 25))
  convert "$work/shot.png" -crop "$((cw * 80))x${ch}+${X}+$((Y + $1 * HEIGHT / 25))" +repage \
    -crop "${cw}x${ch}" -format "%k\n" info: | awk '{ printf ($1 > 1 ? "#" : ".") }'
}

# The ink pattern of `text`: "#" for every character but the blank.
ink_of_text() { sed 's/[^ ]/#/g; s/ /./g' <<<"$1"; }

press shift+F3
# The file dialog (50 x 19 cells from column 15, row 3) has a grey interior right of its list.
wait_for_cells "the View Text-File dialog" "50 13 $grey" "49 4 $grey"
type_text "ORIGINAL.TXT"
press Return
deadline=$((SECONDS + limit))
while :; do
  shot "$work/shot.png"
  [[ "$(colour_at "$x" "$y")" != "$desktop" && "$(colour_at "$x" "$y")" != "$grey" ]] && break
  ((SECONDS < deadline)) || fail "no text file window over the desktop"
  sleep 0.2
done
echo "ok the text file window"
cp "$work/shot.png" "$artefacts/quelvara_text_file.png"

press shift+F2
wait_for_cells "the Save Text-File dialog" "50 13 $grey" "49 4 $grey"
type_text "SAVED.TXT"
press Return
expect_copy "$work/run/SAVED.TXT"

# Print Text-File without lp: the box in the middle of the desktop.
message="No print command (lp) was found, so the text cannot be printed. Save"
expected=".$(ink_of_text "$message")."
see_message() {
  local deadline=$((SECONDS + limit)) row
  while ((SECONDS < deadline)); do
    shot "$work/shot.png"
    for row in $(seq 5 16); do
      [[ "$(ink_of_row "$row")" == *"$expected"* ]] && { echo "ok the box says: $message ..."; return 0; }
    done
    sleep 0.2
  done
  fail "no box that says: $message ..."
}
press alt+f p
see_message
cp "$work/shot.png" "$artefacts/quelvara_text_file_no_lp.png"
press n
# The middle of the box is the window's blank blue again.
wait_for_cells "the box closed" "40 12 $blue"
[[ ! -e "$work/run/PRINTED.TXT" ]] || fail "PRINTED.TXT was written after No"

press alt+f p
see_message
press y
wait_for_cells "the save dialog after the box" "50 13 $grey" "49 4 $grey"
type_text "PRINTED.TXT"
press Return
expect_copy "$work/run/PRINTED.TXT"

press alt+x
expect_end Alt+X
