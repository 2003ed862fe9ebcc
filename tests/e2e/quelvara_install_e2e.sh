#!/usr/bin/env bash
# The programs as an observer gets them from `cmake --install`: installed into a temporary
# prefix and run from another directory, they find their data files in share/quelvara/ of
# that prefix and nothing of the build tree. The four print their versions, quelvara-catalog
# imports a small extract, quelvara-reduce measures the sample night; quelvara, started as the
# desktop entry starts it
# (--workdir, with a HOME of its own), creates ~/Quelvara with its note, shows the user's
# guide on F1 and ends on Alt+X with its settings written there.
# Usage (under xvfb-run -a -s "-screen 0 1600x1200x24"):
#   quelvara_install_e2e.sh BUILD_DIRECTORY PATH/TO/make_sample_night DIRECTORY_FOR_SCREENSHOTS
set -euo pipefail
build=$1
make_sample_night=$2
artefacts=$3
failure_shot="$artefacts/quelvara_install_failure.png"
source "$(dirname "$0")/e2e_lib.sh"

mkdir -p "$artefacts" "$work/elsewhere" "$work/home"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/quelvara bin/quelvara-catalog bin/quelvara-reduce bin/quelvara-orbit share/quelvara/REGIONS.DAT share/quelvara/README.TXT \
  share/applications/quelvara.desktop share/icons/hicolor/scalable/apps/quelvara.svg \
  share/man/man1/quelvara.1.gz share/man/man1/quelvara-catalog.1.gz \
  share/man/man1/quelvara-reduce.1.gz share/man/man1/quelvara-orbit.1.gz; do
  [[ -f "$prefix/$file" ]] || fail "the installation lacks $file"
done
echo "ok installed into a prefix of its own"

cd "$work/elsewhere"
for tool in quelvara quelvara-catalog quelvara-reduce quelvara-orbit; do
  version=$("$prefix/bin/$tool" --version)
  [[ "$version" =~ ^$tool\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$tool --version printed \"$version\""
done
echo "ok --version"

cat >field.csv <<'CSV'
source_id,ra,dec,pmra,pmdec,parallax,radial_velocity,phot_g_mean_mag
3017363446106542976,83.8221,-5.3911,1.2,-0.4,2.5,,11.25
3017363446106542977,83.8452,-5.4102,,,,,12.50
CSV
"$prefix/bin/quelvara-catalog" import field.csv -o FIELD.CAT >import.txt
[[ $(grep -c . FIELD.CAT) -ge 2 ]] || fail "quelvara-catalog import wrote $(grep -c . FIELD.CAT) lines"
echo "ok quelvara-catalog import"

"$make_sample_night" "$work/night/" >/dev/null
(cd "$work/night" && "$prefix/bin/quelvara-reduce" -s QUELVARA.INI -e ELM/QVS001.ELM \
  -o "$work/elsewhere/reports" 'CCD/*.FIT' >"$work/elsewhere/reduce.txt") ||
  fail "quelvara-reduce did not measure the sample night: $(cat "$work/elsewhere/reduce.txt")"
[[ $(grep -c "^.\{14\}C" reports/CREPORT.TXT) -eq 3 ]] || fail "CREPORT.TXT lacks the three frames"
echo "ok quelvara-reduce on the sample night"

start_program Quelvara env HOME="$work/home" XDG_CONFIG_HOME= "$prefix/bin/quelvara" --workdir
grey="170,170,170" blue="0,0,170"
[[ -f "$work/home/Quelvara/QUELVARA-FOLDER.TXT" ]] || fail "~/Quelvara was not created with its note"
wait_for_cells "warning about the missing QUELVARA.INI" "22 10 $grey" "57 10 $grey"
press Return
wait_for_cells "the desktop" "60 22 $blue" "2 17 $blue" "79 0 $grey"
read -r x y <<<"$(cell_point 40 3)"
desktop=$(colour_at "$x" "$y")
press F1
deadline=$((SECONDS + limit))
while :; do
  shot "$work/shot.png"
  [[ "$(colour_at "$x" "$y")" != "$desktop" && "$(colour_at "$x" "$y")" != "$grey" ]] && break
  ((SECONDS < deadline)) || fail "F1 opened no window with the user's guide"
  sleep 0.2
done
cp "$work/shot.png" "$artefacts/quelvara_installed_help.png"
echo "ok the user's guide from share/quelvara"
press alt+x
expect_end "Alt+X"
[[ -f "$work/home/Quelvara/QUELVARA.INI" ]] || fail "QUELVARA.INI was not written in ~/Quelvara"
echo "ok the settings in the working directory"
