#!/usr/bin/env bash
# Runs the text framework demo in a real window on the X server of xvfb-run: the desktop
# with its menu bar and window appears, Alt+D opens the dialog in the middle of the
# desktop, Esc closes it, Alt+X ends the demo. Each state is checked by the colours of
# blank text cells in a screenshot.
# Usage (under xvfb-run -a -s "-screen 0 1600x1200x24"): textui_demo_e2e.sh PATH/TO/textui_demo
set -euo pipefail
demo=$1
limit=60  # seconds to wait for any one condition; generous for slow, shared machines

work=$(mktemp -d)
pid=""
cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$demo" >"$work/demo.log" 2>&1 &
pid=$!
wid=$(timeout "$limit" xdotool search --sync --onlyvisible --pid "$pid" --name "Quelvara textui demo" | head -n1)
[[ -n "$wid" ]] || { echo "the demo's window did not appear"; cat "$work/demo.log"; exit 1; }

# Prints "R,G,B" of the middle of text cell (column, row) of the 80 x 25 screen, which the
# window shows scaled to its whole size.
cell_colour() {
  local column=$1 row=$2 X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  import -window root "$work/shot.png"
  local px=$((X + (column * 8 + 4) * WIDTH / 640)) py=$((Y + (row * 16 + 8) * HEIGHT / 400))
  convert "$work/shot.png" -format \
    "%[fx:int(255*p{$px,$py}.r+0.5)],%[fx:int(255*p{$px,$py}.g+0.5)],%[fx:int(255*p{$px,$py}.b+0.5)]" info:
}

# Waits until every "column row R,G,B" given shows that colour.
wait_for() {
  local what=$1
  shift
  local deadline=$((SECONDS + limit)) check ok state
  while ((SECONDS < deadline)); do
    ok=1
    for check in "$@"; do
      read -r column row expected <<<"$check"
      state=$(cell_colour "$column" "$row")
      if [[ "$state" != "$expected" ]]; then ok=0; break; fi
    done
    ((ok)) && { echo "ok $what"; return 0; }
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  echo "FAIL $what: cell $column,$row expected $expected, shows $state"
  cp "$work/shot.png" "${TMPDIR:-/tmp}/textui_demo_e2e_failure.png" 2>/dev/null || true
  cat "$work/demo.log"
  exit 1
}

press() {
  timeout "$limit" xdotool windowfocus --sync "$wid" || true
  xdotool key --clearmodifiers "$1"
}

grey="170,170,170" blue="0,0,170"
# Menu bar (blank cell at its right end), the window's blue interior, the status line.
wait_for "desktop with menu bar, window and status line" "79 0 $grey" "56 16 $blue" "79 24 $grey"
press alt+d
# The 40 x 12 dialog is centred on the desktop: columns 20..59, rows 6..17; its grey
# interior covers the window's blue cell.
wait_for "dialog opened in the middle of the desktop" "56 16 $grey" "22 15 $grey" "79 0 $grey"
press Escape
wait_for "dialog closed, window shown again" "56 16 $blue" "22 15 $blue"
press alt+x

deadline=$((SECONDS + limit))
while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.2; done
if kill -0 "$pid" 2>/dev/null; then
  echo "FAIL the demo did not end on Alt+X"
  exit 1
fi
wait "$pid"
pid=""
echo "ok the demo ended"
