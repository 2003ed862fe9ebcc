#!/usr/bin/python3
"""Writes a synthetic copy of UCAC4 as distributed, for the reader's tests.

Written from the published record layout alone (78-byte little-endian records, 900 zones of
0.2 degrees from the south pole, an index of 1440 RA bands of 0.25 degrees, zone varying
fastest), sharing nothing with the program's reader. The stars are made up.

Usage: ucac4_writer.py OUTDIR [STARS]

STARS, when given, lists the only stars to write, one a line: ra_deg dec_deg magnitude (their
other fields are random). Without it, stars are made around the fields of fields.txt.

Writes into OUTDIR:
  u4b/z001 .. u4b/z900   zone files (empty where a zone has no star)
  u4i/u4index.unf        the index: n0 (records before the band) then nn (records in it)
  u4i/u4supl.dat         the large proper motions: "rnm zone number pmrac pmdc" a line
  extract.csv            the same stars as a UCAC4 extract from VizieR (I/322A) would list them
  records.txt            per star: zone, running number and every field of its record
  fields.txt             the fields the tests query: name ra_deg dec_deg width_deg height_deg
"""

import math
import os
import random
import struct
import sys

# The record, field by field, in the order of the layout (name, struct code).
FIELDS = [
    ("ra", "i"), ("spd", "i"), ("magm", "h"), ("maga", "h"), ("sigmag", "B"), ("objt", "b"),
    ("cdf", "b"), ("sigra", "b"), ("sigdc", "b"), ("na1", "B"), ("nu1", "B"), ("cu1", "B"),
    ("cepra", "H"), ("cepdc", "H"), ("pmrac", "h"), ("pmdc", "h"), ("sigpmr", "b"),
    ("sigpmd", "b"), ("pts_key", "i"), ("j_m", "h"), ("h_m", "h"), ("k_m", "h"),
    ("icqflg0", "b"), ("icqflg1", "b"), ("icqflg2", "b"),
    ("e2mpho0", "b"), ("e2mpho1", "b"), ("e2mpho2", "b"),
    ("apasm0", "h"), ("apasm1", "h"), ("apasm2", "h"), ("apasm3", "h"), ("apasm4", "h"),
    ("apase0", "b"), ("apase1", "b"), ("apase2", "b"), ("apase3", "b"), ("apase4", "b"),
    ("gcflg", "b"), ("icf", "i"), ("leda", "b"), ("x2m", "b"), ("rnm", "i"), ("zn2", "H"),
    ("rn2", "i"),
]
RECORD = struct.Struct("<" + "".join(code for _, code in FIELDS))
assert RECORD.size == 78

MAS_PER_DEG = 3600000
ZONES = 900
BANDS = 1440
FLAG = 32767          # stored motion that sends the reader to the supplement
NO_MAG = 20000

# The fields the tests look at: around 0 h across the zone boundary at +20 degrees, both
# poles, and one with the large proper motions.
QUERY_FIELDS = [
    ("zero_hours", 359.95, 20.0, 1.0, 0.75),
    ("north_pole", 123.0, 89.6, 1.2, 1.2),
    ("south_pole", 10.0, -89.75, 0.8, 0.8),
    ("large_motion", 150.0, -30.3, 1.0, 0.75),
]


def offset(ra, dec, dist, pa):
    """The place `dist` degrees from (ra, dec) at position angle `pa` (degrees)."""
    r, d, s, p = (math.radians(x) for x in (ra, dec, dist, pa))
    sin_d2 = math.sin(d) * math.cos(s) + math.cos(d) * math.sin(s) * math.cos(p)
    d2 = math.asin(max(-1.0, min(1.0, sin_d2)))
    r2 = r + math.atan2(math.sin(p) * math.sin(s) * math.cos(d),
                        math.cos(s) - math.sin(d) * sin_d2)
    return math.degrees(r2) % 360.0, math.degrees(d2)


def random_record(rng, ra_mas, spd_mas, rnm):
    def i8():
        return rng.randint(-128, 127)
    def u8():
        return rng.randint(0, 255)
    def mag():
        return rng.choice([rng.randint(7000, 17500), rng.randint(7000, 17500), NO_MAG])
    rec = {
        "ra": ra_mas, "spd": spd_mas, "magm": rng.randint(8000, 17000), "maga": mag(),
        "sigmag": u8(), "objt": i8(), "cdf": i8(), "sigra": i8(), "sigdc": i8(),
        "na1": u8(), "nu1": u8(), "cu1": u8(), "cepra": rng.randint(0, 65535),
        "cepdc": rng.randint(0, 65535), "pmrac": rng.randint(-32000, 32000),
        "pmdc": rng.randint(-32000, 32000), "sigpmr": i8(), "sigpmd": i8(),
        "pts_key": rng.randint(0, 2**31 - 1), "j_m": rng.randint(-32768, 32767),
        "h_m": rng.randint(-32768, 32767), "k_m": rng.randint(-32768, 32767),
        "gcflg": i8(), "icf": rng.randint(0, 2**31 - 1), "leda": i8(), "x2m": i8(),
        "rnm": rnm, "zn2": rng.randint(0, 65535), "rn2": rng.randint(0, 2**31 - 1),
    }
    for i in range(3):
        rec["icqflg%d" % i] = i8()
        rec["e2mpho%d" % i] = i8()
    for i in range(5):
        rec["apasm%d" % i] = mag()
        rec["apase%d" % i] = i8()
    return rec


def place_mas(ra, dec):
    ra_mas = int(round(ra * MAS_PER_DEG)) % (360 * MAS_PER_DEG)
    spd_mas = min(max(int(round((dec + 90.0) * MAS_PER_DEG)), 0), 180 * MAS_PER_DEG)
    return ra_mas, spd_mas


def zone_of(spd_mas):
    return min(spd_mas // (MAS_PER_DEG // 5) + 1, ZONES)


def make_stars(rng):
    stars = []
    rnm = [1000]

    def add(ra_mas, spd_mas):
        rnm[0] += rng.randint(1, 50)
        rec = random_record(rng, ra_mas, spd_mas, rnm[0])
        stars.append(rec)
        return rec

    for _, ra, dec, w, h in QUERY_FIELDS:
        reach = math.hypot(w, h) / 2 + 0.3   # some stars just outside the field's circle
        for _ in range(300):
            dist = reach * math.sqrt(rng.random())
            add(*place_mas(*offset(ra, dec, dist, rng.uniform(0, 360))))
    # On the edges of the layout: 0 h itself, band edges, the zone boundary at +20 degrees,
    # both poles.
    for ra, dec in [(0.0, 20.0), (0.0, 20.1), (359.75, 19.9999999), (0.25, 20.2),
                    (123.0, 90.0), (300.0, 89.99), (0.0, -90.0), (200.0, -89.9)]:
        add(*place_mas(ra, dec))
    # The large proper motions: flagged in the record, listed in the supplement, and one star
    # flagged that the supplement lacks.
    supplement = []
    for k, (pmrac, pmdc) in enumerate([(45000, -12000), (-3000, 52000), (40000, 40000)]):
        rec = add(*place_mas(*offset(150.0, -30.3, 0.1 + 0.1 * k, 40.0 * k)))
        rec["pmrac"], rec["pmdc"] = (FLAG, FLAG) if k != 1 else (-3000, FLAG)
        supplement.append((rec, pmrac, pmdc))
    lost = add(*place_mas(*offset(150.0, -30.3, 0.35, 200.0)))
    lost["pmrac"], lost["pmdc"] = FLAG, 1234
    return stars, supplement


def listed_stars(rng, path):
    stars = []
    with open(path) as f:
        for number, line in enumerate(f):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            ra, dec, mag = (float(w) for w in words[:3])
            rec = random_record(rng, *place_mas(ra, dec), 5000 + number)
            rec["maga"] = rec["magm"] = int(round(mag * 1000))
            for i in range(5):
                rec["apasm%d" % i] = NO_MAG
            stars.append(rec)
    return stars, []


def main():
    out = sys.argv[1]
    rng = random.Random(4)
    stars, supplement = listed_stars(rng, sys.argv[2]) if len(sys.argv) > 2 else make_stars(rng)
    os.makedirs(os.path.join(out, "u4b"), exist_ok=True)
    os.makedirs(os.path.join(out, "u4i"), exist_ok=True)

    zones = {z: [] for z in range(1, ZONES + 1)}
    for rec in stars:
        zones[zone_of(rec["spd"])].append(rec)
    n0 = [[0] * ZONES for _ in range(BANDS)]
    nn = [[0] * ZONES for _ in range(BANDS)]
    for z, recs in zones.items():
        recs.sort(key=lambda r: r["ra"])
        with open(os.path.join(out, "u4b", "z%03d" % z), "wb") as f:
            for number, rec in enumerate(recs, 1):
                rec["zone"], rec["number"] = z, number
                f.write(RECORD.pack(*(rec[name] for name, _ in FIELDS)))
        count = 0
        for j in range(BANDS):
            n0[j][z - 1] = count
            in_band = sum(1 for r in recs if r["ra"] * 4 // MAS_PER_DEG == j)
            nn[j][z - 1] = in_band
            count += in_band
    with open(os.path.join(out, "u4i", "u4index.unf"), "wb") as f:
        for table in (n0, nn):
            f.write(b"".join(struct.pack("<%di" % ZONES, *row) for row in table))

    true_motion = {}
    with open(os.path.join(out, "u4i", "u4supl.dat"), "w") as f:
        f.write("# rnm zone number pmRA*cosDec pmDec (0.1 mas/yr)\n")
        for rec, pmrac, pmdc in supplement:
            f.write("%10d %3d %6d %7d %7d\n" % (rec["rnm"], rec["zone"], rec["number"], pmrac, pmdc))
            true_motion[rec["rnm"]] = (pmrac, pmdc)

    with open(os.path.join(out, "extract.csv"), "w") as f:
        f.write("UCAC4,RAJ2000,DEJ2000,pmRA,pmDE,f.mag,a.mag\n")
        for rec in stars:
            flagged = rec["pmrac"] == FLAG or rec["pmdc"] == FLAG
            motion = true_motion.get(rec["rnm"]) if flagged else (rec["pmrac"], rec["pmdc"])
            pm = ("%.1f,%.1f" % (motion[0] / 10, motion[1] / 10)) if motion else ","
            mags = ["%.3f" % (m / 1000) if 0 < m < NO_MAG else "" for m in (rec["magm"], rec["maga"])]
            f.write("%03d-%06d,%.10f,%.10f,%s,%s,%s\n" % (
                rec["zone"], rec["number"], rec["ra"] / MAS_PER_DEG, rec["spd"] / MAS_PER_DEG - 90,
                pm, mags[0], mags[1]))

    with open(os.path.join(out, "records.txt"), "w") as f:
        for rec in stars:
            f.write("%d %d %s\n" % (rec["zone"], rec["number"],
                                    " ".join(str(rec[name]) for name, _ in FIELDS)))
    with open(os.path.join(out, "fields.txt"), "w") as f:
        for field in QUERY_FIELDS:
            f.write("%s %.10f %.10f %.10f %.10f\n" % field)


if __name__ == "__main__":
    main()
