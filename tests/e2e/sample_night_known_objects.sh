#!/usr/bin/env bash
# The orbit store the sample night comes with: the three objects drawn on the frames are listed
# at the middle frame's mid-exposure (2026-11-10 22:20:30 UT, 69 s to TT), the measured one at
# its place and the two faint ones where the sample put them (7.5' east and 4' north of it;
# 8' west and 5.5' south) with the brightness the frames show; a field elsewhere holds none.
# Usage: sample_night_known_objects.sh PATH/TO/make_sample_night PATH/TO/quelvara-catalog
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1" "$work/night/" >/dev/null
cd "$work/night"
listed=$("$2" field 46.8097 14.7106 10 2461355.431702)
echo "$listed"
grep -q '^2026 VQ600 .* 13\.6 .* 0\.[0-9]'"'"'$' <<<"$listed" || { echo "the sample's object is not listed at its place"; exit 1; }
grep -q '^2026 VQ601 .* 17\.0 .* 8\.[45]'"'"'$' <<<"$listed" || { echo "the first faint mover is not listed at its place"; exit 1; }
grep -q '^2026 VQ602 .* 16\.6 .* 9\.[67]'"'"'$' <<<"$listed" || { echo "the second faint mover is not listed at its place"; exit 1; }
grep -q '^3 known objects\.$' <<<"$listed" || { echo "the field lists other objects"; exit 1; }
elsewhere=$("$2" field 200 -40 10 2461355.431702)
grep -q '^0 known objects\.$' <<<"$elsewhere" || { echo "a field elsewhere lists objects"; exit 1; }
echo ok
