#!/usr/bin/env bash
# Writes the sample night twice into directories of the same name and compares every file.
# Usage: sample_night_twice.sh PATH/TO/make_sample_night
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1" "$work/night"
mv "$work/night" "$work/first"
"$1" "$work/night"
diff -r "$work/first" "$work/night"
count=$(find "$work/night" -type f | wc -l)
((count >= 20)) || { echo "only $count files written"; exit 1; }
echo "ok $count files, the same both times"
