# Shared by the e2e scripts of the sample night: source it after e2e_lib.sh, with `program`
# (the quelvara to run) and `make_sample` (the program that writes the night) set.
# `start_on_sample_night` writes the night into $night and starts the program there;
# `load_elements` loads the main object's elements, `load_frame` a frame of the night;
# `click_image` points at a pixel of the frame on the measuring screen.
graphics_width=800 graphics_height=600  # the sample's settings choose SVGA 800 x 600
grey="170,170,170" blue="0,0,170" green="0,170,0"
night="$work/night"

# Writes the sample night, starts the program in its directory and waits for the desktop.
start_on_sample_night() {
  "$make_sample" "$night"
  start_program Quelvara bash -c 'cd "$1" && exec "$2"' _ "$night" "$program"
  wait_for_cells "desktop with the status window" "60 22 $blue" "2 17 $blue" "79 0 $grey"
}

# Clicks pixel (x, y) of the graphics screen.
click_pixel() {
  local x y
  read -r x y <<<"$(pixel_point "$1" "$2")"
  xdotool mousemove --sync "$x" "$y" click 1
}

# The measuring screen shows the 1000 x 800 frame binned by 2 in a frame at (146, 54), its
# first pixel at (149, 69): a click at screen (149 + (x - 1) / 2, 69 + (y - 1) / 2) puts the
# box on image pixel (x, y).
click_image() { click_pixel $((149 + ($1 - 1) / 2)) $((69 + ($2 - 1) / 2)); }

# Loads frame `name` of the image directory with Alt+L and confirms the image parameters.
load_frame() {
  press alt+l
  wait_for_cells "the Load Image dialog for $1" "50 13 $grey" "49 4 $grey"
  type_text "$1"
  press Return
  wait_for_cells "the image parameter dialog" "40 8 $grey" "40 20 $blue"
  press Return
  wait_for_cells "$1 loaded" "60 22 $blue"
  sleep 1
}

# Loads the elements of the night's main object with F3.
load_elements() {
  press F3
  wait_for_cells "the Load Elements dialog" "50 13 $grey" "49 4 $grey"
  type_text "QVS001.ELM"
  press Return
  wait_for_cells "the elements loaded" "60 22 $blue"
  sleep 1
}
