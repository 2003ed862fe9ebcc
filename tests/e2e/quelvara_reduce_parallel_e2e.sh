#!/usr/bin/env bash
# quelvara-reduce across "machines" the way the README shows it, with GNU parallel: two nights
# (two copies of the sample night) handed out as jobs, here to the local machine through
# parallel's login list (":" is this machine, where a list of ssh logins names others). Each
# night's CREPORT.TXT must hold its three frames within 0.3" of the truth in SAMPLE.TXT, both
# nights the same bytes, every job exit 0.
# Usage: quelvara_reduce_parallel_e2e.sh PATH/TO/make_sample_night PATH/TO/quelvara-reduce
set -euo pipefail
make_sample_night=$1
reduce=$(realpath "$2")
command -v parallel >/dev/null || { echo "GNU parallel is missing (scripts/packages.txt: parallel)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for night in night1 night2; do "$make_sample_night" "$work/$night/" >/dev/null; done
cd "$work"
# One job per night, each on one core (-j 1) of a login; --halt now,fail=1 stops at a failure.
printf '%s\n' night1 night2 |
  parallel --will-cite -S : --jobs 2 --halt now,fail=1 --tag \
    "cd $work/{} && $reduce -s QUELVARA.INI -e ELM/QVS001.ELM -o reports -j 1 'CCD/*.FIT'" \
    >"$work/summary.txt"
cat "$work/summary.txt"
for night in night1 night2; do
  [[ -s $night/reports/CREPORT.TXT ]] || { echo "$night: no CREPORT.TXT"; exit 1; }
  [[ -s $night/reports/ADES.PSV ]] || { echo "$night: no ADES.PSV"; exit 1; }
done
cmp night1/reports/CREPORT.TXT night2/reports/CREPORT.TXT
cmp night1/reports/ADES.PSV night2/reports/ADES.PSV
python3 - night1/reports/CREPORT.TXT night1/SAMPLE.TXT <<'PY'
import math, sys
lines = [l.rstrip("\r\n") for l in open(sys.argv[1], encoding="latin-1")]
observations = [l for l in lines if len(l) == 80 and l[14] == "C"]
truth = []
for l in open(sys.argv[2], encoding="latin-1"):
    parts = l.split()
    if parts and parts[0].upper().endswith(".FIT"):
        truth.append((float(parts[3]), float(parts[4])))
assert len(observations) == 3 == len(truth), (observations, truth)
for line, (ra_t, de_t) in zip(observations, truth):
    h, m, s = line[32:44].split()
    ra = (int(h) + int(m) / 60 + float(s) / 3600) * 15
    sign = -1 if line[44] == "-" else 1
    d, m, s = line[45:56].split()
    de = sign * (int(d) + int(m) / 60 + float(s) / 3600)
    error = math.hypot((ra - ra_t) * math.cos(math.radians(de_t)), de - de_t) * 3600
    print(f'{line[15:32]}  {error:.2f}"')
    assert error < 0.3, f"{error:.2f}\" from the truth"
PY
echo ok
