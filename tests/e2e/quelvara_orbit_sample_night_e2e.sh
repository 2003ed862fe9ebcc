#!/usr/bin/env bash
# The road from frames to an orbit without a window: quelvara-reduce measures each of the
# sample night's three movers (2026 VQ600 to VQ602, named from the orbit store) on its three
# frames, and quelvara-orbit fits the one-night tracklets of the three reports: every object
# gets its most probable orbit, with each observation's residual below 0.5" in both
# coordinates, an NEO score and an ephemeris of the next nights.
# Usage: quelvara_orbit_sample_night_e2e.sh PATH/TO/make_sample_night PATH/TO/quelvara-reduce
#        PATH/TO/quelvara-orbit
set -euo pipefail
make_sample_night=$1
reduce=$(realpath "$2")
orbit=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$make_sample_night" "$work/night/" >/dev/null
cd "$work/night"
k=0
for designation in "2026 VQ600" "2026 VQ601" "2026 VQ602"; do
  k=$((k + 1))
  "$reduce" -s QUELVARA.INI -d "$designation" -o "reports$k" 'CCD/*.FIT' >/dev/null
done
"$orbit" -s QUELVARA.INI -n 2 -o orbits reports1/CREPORT.TXT reports2/CREPORT.TXT reports3/CREPORT.TXT \
  >"$work/orbits.txt"
cat "$work/orbits.txt"
python3 - "$work/orbits.txt" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
objects = re.findall(r"^Object (.+?): (\d+) observations", text, re.M)
assert sorted(name for name, _ in objects) == ["2026 VQ600", "2026 VQ601", "2026 VQ602"], objects
rows = re.findall(r"^\d{4} \d\d \d\d\.\d{5}  \S+  \d\d \d\d \d\d\.\d\d  [+-]\d\d \d\d \d\d\.\d\s+([+-]\d+\.\d\d)\s+([+-]\d+\.\d\d)",
                  text, re.M)
assert len(rows) == 9, rows
worst = max(max(abs(float(a)), abs(float(b))) for a, b in rows)
assert worst < 0.5, "a residual of %.2f\"" % worst
assert text.count("NEO score") == 3 and text.count("Ephemeris from") == 3
print("ok the three movers' orbits, residuals up to %.2f\"" % worst)
PY
for name in 2026_VQ600 2026_VQ601 2026_VQ602; do
  [[ -s orbits/$name.ELM && -s orbits/$name.ORB ]] || { echo "no orbits/$name.ELM or .ORB"; exit 1; }
done
echo "ok element files written"
