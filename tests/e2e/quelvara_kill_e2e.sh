#!/usr/bin/env bash
# Ends quelvara from outside, as a shutdown or a closed terminal does: SIGTERM while the first
# warning box (the missing QUELVARA.INI) waits, then SIGHUP on the desktop of a second run.
# Each time the program ends by itself within the time limit, as after Alt+X: the settings
# are written and its temporary files are gone.
# Usage (under xvfb-run -a -s "-screen 0 1600x1200x24"):
#   quelvara_kill_e2e.sh PATH/TO/quelvara DIRECTORY_FOR_SCREENSHOTS
set -euo pipefail
program=$1
artefacts=$2
failure_shot="$artefacts/quelvara_kill_failure.png"
source "$(dirname "$0")/e2e_lib.sh"

mkdir "$work/run"
mkdir -p "$artefacts"
grey="170,170,170" blue="0,0,170"

start_program Quelvara bash -c 'cd "$1" && exec "$2"' _ "$work/run" "$program"
wait_for_cells "warning about the missing QUELVARA.INI" "22 10 $grey" "57 10 $grey" "79 0 $grey"
kill -TERM "$pid"
expect_end SIGTERM 143
lines=$(wc -l <"$work/run/QUELVARA.INI")
((lines == 20)) || fail "QUELVARA.INI has $lines lines, not 20"

printf 'stars' >"$work/run/STARS.TMP"
start_program Quelvara bash -c 'cd "$1" && exec "$2"' _ "$work/run" "$program"
wait_for_cells "desktop with menu bar, status window and status line" \
  "60 22 $blue" "2 17 $blue" "79 0 $grey" "79 24 $grey"
kill -HUP "$pid"
expect_end SIGHUP 129
[[ ! -e "$work/run/STARS.TMP" ]] || fail "STARS.TMP was left behind"
[[ -f "$work/run/QUELVINI.OLD" ]] || fail "the settings were not saved again"
echo "ok SIGTERM and SIGHUP end the program cleanly"
