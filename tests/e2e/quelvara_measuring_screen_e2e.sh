#!/usr/bin/env bash
# The measuring screen of the sample night in each graphics mode (640 x 350, 800 x 600,
# 1280 x 1024), in a real window on the X server of xvfb-run: the settings choose the mode,
# Alt+L loads the first frame, four reference stars are selected on the chart, and Alt+P
# shows the measuring screen. Its screenshot is kept, and in it no pixel is lit below the
# image's frame outside the panel's box (the help line fits), and the frame's title is whole
# on the screen (its top row is dark). Esc cancels and Alt+X ends the program.
# Usage (under xvfb-run -a -s "-screen 0 1600x1200x24"):
#   quelvara_measuring_screen_e2e.sh PATH/TO/quelvara PATH/TO/make_sample_night DIRECTORY_FOR_SCREENSHOTS
set -euo pipefail
program=$1
make_sample=$2
artefacts=$3
failure_shot="$artefacts/measuring_screen_failure.png"
points="$(dirname "$0")/sample_night_points.py"
source "$(dirname "$0")/e2e_lib.sh"
mkdir -p "$artefacts"
grey="170,170,170" blue="0,0,170"

click_pixel() {
  local x y
  read -r x y <<<"$(pixel_point "$1" "$2")"
  xdotool mousemove --sync "$x" "$y" click 1
}

# The visible graphics page of the last screenshot at its own size, in $work/page.png.
graphics_page() {
  local X Y WIDTH HEIGHT WINDOW SCREEN f
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  f=$((WIDTH / graphics_width < HEIGHT / graphics_height ? WIDTH / graphics_width : HEIGHT / graphics_height))
  ((f >= 1)) || f=1
  convert "$work/shot.png" -crop "$((graphics_width * f))x$((graphics_height * f))+$((X + (WIDTH - graphics_width * f) / 2))+$((Y + (HEIGHT - graphics_height * f) / 2))" \
    +repage -sample "${graphics_width}x${graphics_height}!" "$work/page.png"
}

# The brightest grey level (0..255) of the rectangle W x H at (x, y) of $work/page.png.
brightest() {
  convert "$work/page.png" -crop "$1x$2+$3+$4" +repage -colorspace gray -format "%[fx:int(255*maxima+0.5)]" info:
}

# The 1000 x 800 frame of the sample night is binned by 3, 2 and 1 in the three modes; the
# panel, 390 pixels wide inside for its keys line, is centred 50 pixels below the image and
# at x = (width - 1) / 2.
# Fields: name, settings flag of the mode, width, height, frame top, shown rows.
modes=("640x350 0 640 350 6 266" "800x600 4 800 600 54 400" "1280x1024 16 1280 1024 66 800")

for mode in "${modes[@]}"; do
  read -r name flag graphics_width graphics_height frame_top shown_rows <<<"$mode"
  night="$work/night_$name"
  "$make_sample" "$night" >/dev/null
  # The mode's bit replaces the sample's 800 x 600 in the last field of the seventh line.
  awk -v flag="$flag" 'NR == 7 { n = substr($0, length($0) - 2) + 0; n = n - 4 + flag; $0 = substr($0, 1, length($0) - 3) sprintf("%3d", n) } { printf "%s\r\n", $0 }' \
    <(tr -d '\r' <"$night/QUELVARA.INI") >"$work/ini" && mv "$work/ini" "$night/QUELVARA.INI"
  start_program Quelvara bash -c 'cd "$1" && exec "$2"' _ "$night" "$program"
  wait_for_cells "desktop with the status window" "60 22 $blue" "2 17 $blue" "79 0 $grey"

  press alt+l
  wait_for_cells "the Load Image dialog" "50 13 $grey" "49 4 $grey"
  type_text "QVS001_1.FIT"
  press Return
  wait_for_cells "the image parameter dialog" "40 8 $grey" "40 20 $blue"
  press Return
  wait_for_cells "frame loaded" "60 22 $blue"
  sleep 1

  press alt+s
  sleep 1
  press Return
  wait_for "the chart beside the image" "pixel $((graphics_width / 2)) 2 dark"
  sleep 2
  mapfile -t stars < <(python3 "$points" stars "$night/STARS.TMP" "$night/CCD/QVS001_1.FIT" 4)
  for star in "${stars[@]}"; do
    read -r cx cy _ _ <<<"$star"
    click_pixel "$cx" "$cy"
    sleep 0.5
    press Return
    sleep 0.5
  done
  press Escape
  wait_for_cells "back on the desktop" "60 22 $blue" "2 17 $blue"

  panel_y=$((frame_top + shown_rows + 50))
  left=$(((graphics_width - 1) / 2 - 195 - 1)) right=$(((graphics_width - 1) / 2 + 195 + 1))
  top=$((panel_y - 27)) bottom=$((panel_y + 27))
  press alt+p
  wait_for "the measuring screen's panel" "pixel $left $panel_y bright" "pixel $right $panel_y bright"
  sleep 2
  shot "$work/shot.png"
  cp "$work/shot.png" "$artefacts/measuring_screen_$name.png"
  graphics_page
  [[ $(brightest $((right - left - 1)) $((bottom - top - 1)) $((left + 1)) $((top + 1))) -ge 200 ]] ||
    fail "$name: no text in the panel"
  [[ $(brightest "$left" $((graphics_height - top)) 0 "$top") -lt 60 ]] || fail "$name: lit left of the panel"
  [[ $(brightest $((graphics_width - right - 1)) $((graphics_height - top)) $((right + 1)) "$top") -lt 60 ]] ||
    fail "$name: lit right of the panel"
  ((bottom + 1 >= graphics_height)) ||
    [[ $(brightest "$graphics_width" $((graphics_height - bottom - 1)) 0 $((bottom + 1))) -lt 60 ]] ||
    fail "$name: lit below the panel"
  [[ $(brightest "$graphics_width" 1 0 0) -lt 60 ]] || fail "$name: the title runs off the top"
  [[ $(brightest "$graphics_width" $((frame_top + 10)) 0 0) -ge 200 ]] || fail "$name: no title"
  echo "$name: the panel's text inside its box, the title whole"

  press Escape
  wait_for_cells "back on the desktop after $name" "60 22 $blue" "2 17 $blue"
  press alt+x
  expect_end Alt+X
done
echo PASS
