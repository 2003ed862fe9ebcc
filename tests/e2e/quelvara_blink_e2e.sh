#!/usr/bin/env bash
# Blinks two frames in a real window on the X server of xvfb-run, started with /NOSVGA
# (640 x 350, two pages, no question for the number of frames). BLINK1.FIT is loaded with
# Alt+L, Alt+B asks for BLINK2.FIT, the same star is clicked on both frames (Esc refuses the
# second point), and the blinking is stopped with "0" and stepped with the space bar. The two
# pages must differ where the moving object stands on either frame and agree everywhere else
# in the area both frames cover. Frames and settings come from make_e2e_sample.
# Usage (under xvfb-run -a -s "-screen 0 1600x1200x24"):
#   quelvara_blink_e2e.sh PATH/TO/quelvara PATH/TO/make_e2e_sample DIRECTORY_FOR_SCREENSHOTS
set -euo pipefail
program=$1
make_sample=$2
artefacts=$3
failure_shot="$artefacts/quelvara_blink_failure.png"
source "$(dirname "$0")/e2e_lib.sh"

mkdir -p "$work/run" "$artefacts"
"$make_sample" "$work/run"
start_program Quelvara bash -c 'cd "$1" && exec "$2" /NOSVGA' _ "$work/run" "$program"

# The 200 x 120 frames stand with their top left pixel at (219, 114); frame 2 holds the field
# moved by (4, 3), so it is drawn from (215, 111) and both cover (219, 114)-(415, 231), the
# edges masked. The star at field pixel (100, 40) and the moving object at (60, 90) on frame 1
# and (80, 90) on frame 2, in screen pixels:
star1="318 153" star2="322 156" object1="278 203" object2="298 203"
area_left=221 area_top=116 area_right=413 area_bottom=229

click_pixel() {
  local x y
  read -r x y <<<"$(pixel_point "$1" "$2")"
  timeout "$limit" xdotool windowfocus --sync "$wid" || true
  xdotool mousemove "$x" "$y"
  sleep 0.2
  xdotool click 1
}

# Writes the common area of screenshot $1 into $2, one pixel of the graphics mode each.
crop_area() {
  local origin_x origin_y next_x f
  # The window's scale factor and the screen position of graphics pixel (0, 0).
  read -r origin_x origin_y <<<"$(pixel_point 0 0)"
  read -r next_x _ <<<"$(pixel_point 1 0)"
  f=$((next_x - origin_x))
  convert "$1" -crop "$(((area_right - area_left + 1) * f))x$(((area_bottom - area_top + 1) * f))+$((origin_x - f / 2 + area_left * f))+$((origin_y - f / 2 + area_top * f))" \
    +repage -sample "$((area_right - area_left + 1))x$((area_bottom - area_top + 1))!" "$2"
}

grey="170,170,170" blue="0,0,170"
wait_for "desktop with the status window" "cell 60 22 $blue" "cell 2 17 $blue" "cell 79 0 $grey"

press alt+l
wait_for "the Load Image dialog" "cell 50 13 $grey" "cell 49 4 $grey"
type_text "BLINK1.FIT"
press Return
# The image parameter dialog of the loaded frame, confirmed as read.
wait_for "the image parameter dialog" "cell 40 8 $grey" "cell 40 20 $blue"
press Return
wait_for "the first frame loaded" "cell 60 22 $blue"
sleep 1

press alt+b
wait_for "the 2nd Image dialog" "cell 50 13 $grey" "cell 49 4 $grey"
type_text "BLINK2.FIT"
press Return

wait_for "frame 1 shown for its point" "pixel $star1 bright" "pixel $object1 bright" "pixel $object2 dark"
click_pixel $star1
# The question for a second point replaces the first one at the top of the screen.
sleep 1
press Escape
wait_for "frame 2 shown for its point" "pixel $star2 bright" "pixel 302 206 bright" "pixel $object1 dark"
click_pixel $star2

# Blinking: both objects show in turn at the aligned places.
wait_for "frame 1 blinking" "pixel $star1 bright" "pixel $object1 bright" "pixel $object2 dark"
wait_for "frame 2 blinking" "pixel $star1 bright" "pixel $object2 bright" "pixel $object1 dark"
press 0
# Stopped: the same page in two screenshots a while apart.
deadline=$((SECONDS + limit))
shot "$work/a.png"
while :; do
  sleep 0.5
  shot "$work/b.png"
  [[ "$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)" == "0" ]] && break
  ((SECONDS < deadline)) || fail "the blinking did not stop on 0"
  mv "$work/b.png" "$work/a.png"
done
cp "$work/a.png" "$work/shot.png"
first_bright=$([[ $(colour_at $(pixel_point $object1) | cut -d, -f1) -ge 200 ]] && echo 1 || echo 2)
press space
if ((first_bright == 1)); then
  wait_for "the other page after the space bar" "pixel $object2 bright" "pixel $object1 dark"
else
  wait_for "the other page after the space bar" "pixel $object1 bright" "pixel $object2 dark"
fi
cp "$work/a.png" "$artefacts/quelvara_blink_page_a.png"
cp "$work/shot.png" "$artefacts/quelvara_blink_page_b.png"

# Where the two pages differ within the common area: around the two places of the object only.
crop_area "$work/a.png" "$work/area_a.png"
crop_area "$work/shot.png" "$work/area_b.png"
differing=$(compare -metric AE "$work/area_a.png" "$work/area_b.png" null: 2>&1 || true)
((differing > 0)) || fail "the pages agree everywhere in the common area"
read -r w h x y <<<"$(convert "$work/area_a.png" "$work/area_b.png" -compose difference -composite \
  -threshold 0 -format "%@" info: | tr 'x+' '  ')"
x=$((x + area_left)) y=$((y + area_top))
echo "pages differ in ${differing} pixels, within ${w}x${h} at ($x, $y)"
((x >= 270 && x + w - 1 <= 306 && y >= 195 && y + h - 1 <= 211)) ||
  fail "the pages differ outside the places of the moving object: ${w}x${h} at ($x, $y)"
echo "ok the pages differ only where the object moved"

press Escape
wait_for "back on the desktop" "cell 60 22 $blue" "cell 2 17 $blue" "cell 79 0 $grey"

press alt+x
expect_end Alt+X
