#!/usr/bin/env bash
# Runs quelvara in a real window on the X server of xvfb-run, in an empty directory: the
# warning about the missing QUELVARA.INI appears in the middle of the desktop; Enter closes
# it and the desktop shows the menu bar, the status window and the running clock; Alt+X
# ends the program, which leaves QUELVARA.INI with its 20 lines of defaults. States are
# checked by the colours of blank text cells in screenshots; the screenshots of the warning
# and of the desktop are kept as artefacts.
# Usage (under xvfb-run -a -s "-screen 0 1600x1200x24"):
#   quelvara_e2e.sh PATH/TO/quelvara DIRECTORY_FOR_SCREENSHOTS
set -euo pipefail
program=$1
artefacts=$2
limit=60  # seconds to wait for any one condition; generous for slow, shared machines

work=$(mktemp -d)
pid=""
cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir "$work/run"
mkdir -p "$artefacts"
(cd "$work/run" && exec "$program") >"$work/program.log" 2>&1 &
pid=$!
wid=$(timeout "$limit" xdotool search --sync --onlyvisible --pid "$pid" --name "Quelvara" | head -n1)
[[ -n "$wid" ]] || { echo "the program's window did not appear"; cat "$work/program.log"; exit 1; }

shot() { import -window root "$1"; }

# The screen rectangle of text cell (column, row) of the 80 x 25 screen, which the window
# shows scaled to its whole size: "x y width height".
cell_box() {
  local column=$1 row=$2 X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  echo "$((X + column * 8 * WIDTH / 640)) $((Y + row * 16 * HEIGHT / 400)) $((8 * WIDTH / 640)) $((16 * HEIGHT / 400))"
}

# "R,G,B" of the middle of a cell in the last screenshot.
cell_colour() {
  local x y w h
  read -r x y w h <<<"$(cell_box "$1" "$2")"
  local px=$((x + w / 2)) py=$((y + h / 2))
  convert "$work/shot.png" -format \
    "%[fx:int(255*p{$px,$py}.r+0.5)],%[fx:int(255*p{$px,$py}.g+0.5)],%[fx:int(255*p{$px,$py}.b+0.5)]" info:
}

fail() {
  echo "FAIL $1"
  cp "$work/shot.png" "$artefacts/quelvara_failure.png" 2>/dev/null || true
  cat "$work/program.log"
  exit 1
}

# Waits until every "column row R,G,B" given shows that colour.
wait_for() {
  local what=$1
  shift
  local deadline=$((SECONDS + limit)) check ok state column row expected
  while ((SECONDS < deadline)); do
    shot "$work/shot.png"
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
  fail "$what: cell $column,$row expected $expected, shows $state"
}

press() {
  timeout "$limit" xdotool windowfocus --sync "$wid" || true
  xdotool key --clearmodifiers "$1"
}

grey="170,170,170" blue="0,0,170"
# The warning box (40 x 9, centred on the desktop: columns 20..59, rows 8..16) has a grey
# interior; the status window is not on the desktop yet.
wait_for "warning about the missing QUELVARA.INI" "22 10 $grey" "57 10 $grey" "79 0 $grey"
shot "$artefacts/quelvara_warning.png"
press Return
# The status window covers rows 16..23 with its blue interior; the box is gone.
wait_for "desktop with menu bar, status window and status line" \
  "60 22 $blue" "2 17 $blue" "79 0 $grey" "79 24 $grey"
shot "$artefacts/quelvara_desktop.png"

# The clock (columns 74..79 of the top line) changes by itself: its colon blinks.
read -r cx cy cw ch <<<"$(cell_box 74 0)"
crop="$((cw * 6))x${ch}+${cx}+${cy}"
convert "$work/shot.png" -crop "$crop" +repage "$work/clock1.png"
deadline=$((SECONDS + limit))
changed=0
while ((SECONDS < deadline)); do
  sleep 0.3
  shot "$work/shot.png"
  convert "$work/shot.png" -crop "$crop" +repage "$work/clock2.png"
  if ! compare -metric AE "$work/clock1.png" "$work/clock2.png" null: 2>/dev/null; then changed=1; break; fi
done
((changed)) || fail "the clock did not change"
echo "ok the clock runs"

press alt+x
deadline=$((SECONDS + limit))
while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end on Alt+X"
status=0
wait "$pid" || status=$?
pid=""
((status == 0)) || fail "the program ended with exit code $status"
echo "ok the program ended"

[[ -f "$work/run/QUELVARA.INI" ]] || fail "QUELVARA.INI was not written"
lines=$(wc -l <"$work/run/QUELVARA.INI")
((lines == 20)) || fail "QUELVARA.INI has $lines lines, not 20"
sed -n 2p "$work/run/QUELVARA.INI" | grep -q '/CCD/\*\.ST?' || fail "QUELVARA.INI lacks the default image directory"
echo "ok QUELVARA.INI holds the 20 lines of defaults"
