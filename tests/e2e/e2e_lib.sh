# Shared by the e2e scripts: start a program in a real window on the X server of xvfb-run,
# take screenshots, read colours, send keys, and wait for the program to end. Source it after
# setting `failure_shot` (where a failing screenshot is copied). It sets `work` (a temporary
# directory removed at exit), `pid` and `wid` (the program and its window).
limit=60  # seconds to wait for any one condition; generous for slow, shared machines

work=$(mktemp -d)
pid=""
e2e_cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap e2e_cleanup EXIT
# A command that fails outside `fail` (set -e ends the script) still shows where and why.
trap 'echo "FAIL at line $LINENO of ${BASH_SOURCE[0]}"; cat "$work/program.log" 2>/dev/null' ERR

# Ends the test with a message, the last screenshot kept and the program's output shown.
fail() {
  echo "FAIL $1"
  cp "$work/shot.png" "$failure_shot" 2>/dev/null || true
  cat "$work/program.log"
  exit 1
}

# Starts `command...` in the background with its output in $work/program.log and waits for
# its window titled `title`.
start_program() {
  local title=$1
  shift
  "$@" >"$work/program.log" 2>&1 &
  pid=$!
  wid=$(timeout "$limit" xdotool search --sync --onlyvisible --pid "$pid" --name "$title" | head -n1)
  [[ -n "$wid" ]] || { echo "the window \"$title\" did not appear"; cat "$work/program.log"; exit 1; }
}

shot() { import -window root "$1"; }

# "R,G,B" of screen point (x, y) in the last screenshot, $work/shot.png.
colour_at() {
  convert "$work/shot.png" -format \
    "%[fx:int(255*p{$1,$2}.r+0.5)],%[fx:int(255*p{$1,$2}.g+0.5)],%[fx:int(255*p{$1,$2}.b+0.5)]" info:
}

# The middle of text cell (column, row) of the 80 x 25 screen, which fills the window.
cell_point() {
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  echo "$((X + (2 * $1 + 1) * 4 * WIDTH / 640)) $((Y + (2 * $2 + 1) * 8 * HEIGHT / 400))"
}

# The middle of pixel (x, y) of the graphics mode (640 x 350 unless the script sets
# graphics_width and graphics_height), which the window shows scaled by the largest whole
# factor that fits, centred.
pixel_point() {
  local X Y WIDTH HEIGHT WINDOW SCREEN f gw=${graphics_width:-640} gh=${graphics_height:-350}
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  f=$((WIDTH / gw < HEIGHT / gh ? WIDTH / gw : HEIGHT / gh))
  ((f >= 1)) || f=1
  echo "$((X + (WIDTH - gw * f) / 2 + $1 * f + f / 2)) $((Y + (HEIGHT - gh * f) / 2 + $2 * f + f / 2))"
}

# Waits until every "KIND a b R,G,B" given shows that colour (KIND: cell or pixel; for a
# pixel the colour may also be "bright", any grey of at least 200, "grey", 100 to 160 (colour 8
# of the chart and its boxes), or "dark", below 60).
wait_for() {
  local what=$1
  shift
  local deadline=$((SECONDS + limit)) check ok state kind a b expected x y
  while ((SECONDS < deadline)); do
    shot "$work/shot.png"
    ok=1
    for check in "$@"; do
      read -r kind a b expected <<<"$check"
      read -r x y <<<"$("${kind}_point" "$a" "$b")"
      state=$(colour_at "$x" "$y")
      case $expected in
        bright) [[ ${state%%,*} -ge 200 ]] || ok=0 ;;
        grey) [[ ${state%%,*} -ge 100 && ${state%%,*} -le 160 ]] || ok=0 ;;
        dark) [[ ${state%%,*} -lt 60 ]] || ok=0 ;;
        *) [[ "$state" == "$expected" ]] || ok=0 ;;
      esac
      ((ok)) || break
    done
    ((ok)) && { echo "ok $what"; return 0; }
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  fail "$what: $kind $a,$b expected $expected, shows $state"
}

# Waits until every "column row R,G,B" given shows that colour on the text screen.
wait_for_cells() {
  local what=$1 check checks=()
  shift
  for check in "$@"; do checks+=("cell $check"); done
  wait_for "$what" "${checks[@]}"
}

press() {
  timeout "$limit" xdotool windowfocus --sync "$wid" || true
  xdotool key --clearmodifiers "$@"
}

# Types the text given into the program's window, a character every 50 ms.
type_text() {
  timeout "$limit" xdotool windowfocus --sync "$wid" || true
  xdotool type --delay 50 "$@"
}

# Waits for the program to end (after `what`, e.g. "Alt+X") with exit code `expected` (0 if
# not given).
expect_end() {
  local deadline=$((SECONDS + limit)) status=0 expected=${2:-0}
  while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.2; done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end on $1"
  wait "$pid" || status=$?
  pid=""
  ((status == expected)) || fail "the program ended with exit code $status, not $expected"
  echo "ok the program ended"
}
