#!/usr/bin/env bash
# The orbit store the sample night comes with: the object measured on the frames is listed at
# its place at the middle frame's mid-exposure (2026-11-10 22:20:30 UT, 69 s to TT), and a
# field elsewhere holds none of it.
# Usage: sample_night_known_objects.sh PATH/TO/make_sample_night PATH/TO/quelvara-catalog
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1" "$work/night/" >/dev/null
cd "$work/night"
listed=$("$2" field 46.8097 14.7106 10 2461355.431702)
echo "$listed"
grep -q '^2026 VQ600 .* 0\.[0-9]'"'"'$' <<<"$listed" || { echo "the sample's object is not listed at its place"; exit 1; }
elsewhere=$("$2" field 200 -40 10 2461355.431702)
grep -q '^0 known objects\.$' <<<"$elsewhere" || { echo "a field elsewhere lists objects"; exit 1; }
echo ok
