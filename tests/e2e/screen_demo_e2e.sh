#!/usr/bin/env bash
# Runs the screen demo in a real window on the X server of xvfb-run and steps through its
# pictures with key presses. Each picture is checked by the colour at the centre of the window
# and by the window's size (the mode scaled by a whole factor to fit 1600 x 1200). On the text
# screen and the first graphics page, keys and clicks go through X and the demo's event log
# must show them as PC keys and as cells or pixels of the mode.
# Usage (under xvfb-run -a -s "-screen 0 1600x1200x24"): screen_demo_e2e.sh PATH/TO/screen_demo
set -euo pipefail
demo=$1
failure_shot="${TMPDIR:-/tmp}/screen_demo_e2e_failure.png"
source "$(dirname "$0")/e2e_lib.sh"

start_program "Quelvara screen demo" "$demo" --event-log "$work/events.log"

# Prints "WIDTHxHEIGHT R,G,B" of the window: its size and the colour at its centre.
window_state() {
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  shot "$work/shot.png"
  echo "${WIDTH}x${HEIGHT} $(colour_at $((X + WIDTH / 2)) $((Y + HEIGHT / 2)))"
}

# Waits until the window shows `expected` ("WIDTHxHEIGHT R,G,B").
wait_for_window() {
  local expected=$1 what=$2 state=""
  local deadline=$((SECONDS + limit))
  while ((SECONDS < deadline)); do
    state=$(window_state)
    [[ "$state" == "$expected" ]] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  fail "$what: expected $expected, the window shows $state"
}

# Clicks the left button at (x, y) of the window.
click() {
  timeout "$limit" xdotool windowfocus --sync "$wid" || true
  xdotool mousemove --window "$wid" "$1" "$2" click 1
}

# Waits until the event log holds exactly the expected lines (given one an argument).
expect_events() {
  printf '%s\n' "$@" >"$work/expected.log"
  local deadline=$((SECONDS + limit))
  while ((SECONDS < deadline)); do
    cmp -s "$work/expected.log" "$work/events.log" 2>/dev/null && return 0
    sleep 0.2
  done
  echo "FAIL events: expected"
  cat "$work/expected.log"
  echo "but the demo logged"
  cat "$work/events.log" 2>/dev/null || true
  exit 1
}

# On the text screen: the keys the program relies on, and a click on cell (40, 12), which is
# at window point ((40 * 8 + 4) * 2, (12 * 16 + 8) * 2) with the text screen scaled by 2.
text_screen_events() {
  press alt+x F5 shift+F3 ctrl+F5 Up alt+3 a shift+a Tab BackSpace Delete
  click 648 400
  expect_events "key 2D00 08" "key 3F00 00" "key 5600 02" "key 6200 04" "key 4800 00" "key 7A00 08" \
    "key 1E61 00" "key 1E41 02" "key 0F09 00" "key 0E08 00" "key 5300 00" "down 40 12 1"
  echo "ok keys and click on the text screen"
}

# On the first VGA page (640 x 350 scaled by 2): a click at window point (201, 101) is pixel
# (100, 50).
graphics_events() {
  click 201 101
  expect_events "key 2D00 08" "key 3F00 00" "key 5600 02" "key 6200 04" "key 4800 00" "key 7A00 08" \
    "key 1E61 00" "key 1E41 02" "key 0F09 00" "key 0E08 00" "key 5300 00" "down 40 12 1" "key 1C0D 00" \
    "down 100 50 1"
  echo "ok click on the graphics screen"
}

blue="0,0,170" green="0,170,0" red="170,0,0" yellow="255,255,85" orange="255,130,0"
steps=(
  "1280x800 $blue|text screen"
  "1280x700 $blue|VGA 640x350 page 0"
  "1280x700 $green|VGA 640x350 page 1"
  "1280x700 $blue|SVGA 640x350 page 0"
  "1280x700 $green|SVGA 640x350 page 1"
  "1280x700 $red|SVGA 640x350 page 2"
  "1280x700 $yellow|SVGA 640x350 page 3"
  "800x600 $blue|SVGA 800x600 page 0"
  "800x600 $green|SVGA 800x600 page 1"
  "800x600 $red|SVGA 800x600 page 2"
  "800x600 $yellow|SVGA 800x600 page 3"
  "1280x1024 $blue|SVGA 1280x1024 page 0"
  "1280x1024 $green|SVGA 1280x1024 page 1"
  "1280x1024 $red|SVGA 1280x1024 page 2"
  "1280x1024 $yellow|SVGA 1280x1024 page 3"
  "1280x1024 $orange|DAC entry 14 changed to orange"
)
for step in "${steps[@]}"; do
  wait_for_window "${step%%|*}" "${step#*|}"
  echo "ok ${step#*|}"
  case "${step#*|}" in
    "text screen") text_screen_events; press Return ;;
    "VGA 640x350 page 0") graphics_events; press space ;;
    *) press space ;;
  esac
done

# The last key ends the demo.
expect_end "its last picture"
