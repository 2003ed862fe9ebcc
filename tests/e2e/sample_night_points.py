#!/usr/bin/env python3
"""Where to click on the sample night, for its e2e run.

  sample_night_points.py stars STARS.TMP FRAME.FIT COUNT
      COUNT reference stars to pick on the chart: well exposed, on the frame, spread out.
      One line each: chart_x chart_y image_x image_y (image pixels counted from 1).
  sample_night_points.py sky FRAME.FIT
      A spot of empty sky near the frame's centre for the background: image_x image_y.
  sample_night_points.py check CREPORT.TXT SAMPLE.TXT [LIMIT]
      Compares the observation lines with the object's true places; prints the worst
      difference in arcseconds and fails above LIMIT (default 0.5).
  sample_night_points.py stacked CREPORT.TXT SAMPLE.TXT [LIMIT]
      The one observation line of a stack (note K in column 14): its time must be the mean
      of the frames' mid-exposure times (the frames are of equal exposure) and its place
      within LIMIT (default 0.3) of the object's true place then, interpolated between the
      frames' true places.
"""
import math
import struct
import sys

ARCSEC_PER_PIXEL = 206264.806 * 0.009 / 1240.0  # the sample's camera and telescope


def read_fits(path):
    with open(path, "rb") as f:
        data = f.read()
    header, offset = {}, 0
    while True:
        card = data[offset:offset + 80].decode("ascii")
        offset += 80
        key = card[:8].strip()
        if key == "END":
            break
        if card[8:10] == "= ":
            header[key] = card[10:].split("/")[0].strip().strip("'").strip()
    offset = (offset + 2879) // 2880 * 2880
    cols, rows = int(header["NAXIS1"]), int(header["NAXIS2"])
    raw = struct.unpack(">%dh" % (cols * rows), data[offset:offset + 2 * cols * rows])
    pixels = [[raw[y * cols + x] + 32768 for x in range(cols)] for y in range(rows)]
    return header, pixels


def sexagesimal(text):
    sign = -1.0 if text.strip().startswith("-") else 1.0
    parts = [abs(float(p)) for p in text.replace("+", " ").replace("-", " ").split()]
    return sign * (parts[0] + parts[1] / 60.0 + parts[2] / 3600.0)


def sky_to_pixel(ra_deg, de_deg, ra0_deg, de0_deg, cols, rows):
    d_ra = math.radians(ra_deg - ra0_deg)
    de, de0 = math.radians(de_deg), math.radians(de0_deg)
    d = math.sin(de) * math.sin(de0) + math.cos(de) * math.cos(de0) * math.cos(d_ra)
    xi = math.cos(de) * math.sin(d_ra) / d
    eta = (math.sin(de) * math.cos(de0) - math.cos(de) * math.sin(de0) * math.cos(d_ra)) / d
    scale = 206264.806 / ARCSEC_PER_PIXEL
    return (cols + 1) / 2.0 - xi * scale, (rows + 1) / 2.0 - eta * scale


def brightest_near(pixels, x, y, reach=6):
    """The brightest pixel (1-based) within `reach` of (x, y)."""
    best = None
    for yy in range(int(y) - reach, int(y) + reach + 1):
        for xx in range(int(x) - reach, int(x) + reach + 1):
            if 1 <= xx <= len(pixels[0]) and 1 <= yy <= len(pixels):
                value = pixels[yy - 1][xx - 1]
                if best is None or value > best[0]:
                    best = (value, xx, yy)
    return best[1], best[2]


def stars(tmp_path, fits_path, count):
    header, pixels = read_fits(fits_path)
    rows, cols = len(pixels), len(pixels[0])
    ra0, de0 = sexagesimal(header["OBJCTRA"]) * 15.0, sexagesimal(header["OBJCTDEC"])
    with open(tmp_path, "rb") as f:
        data = f.read()
    candidates = []
    for k in range(len(data) // 66):
        record = data[66 * k:66 * (k + 1)]
        chart_x, chart_y = struct.unpack("<hh", record[:4])
        ra_h, de = struct.unpack("<dd", record[21:37])
        mag = struct.unpack("<f", record[50:54])[0]
        x, y = sky_to_pixel(ra_h * 15.0, de, ra0, de0, cols, rows)
        if 11.8 <= mag <= 14.5 and 60 <= x <= cols - 60 and 60 <= y <= rows - 60:
            candidates.append((mag, chart_x, chart_y, x, y))
    candidates.sort()
    picked = []
    for star in candidates:  # brightest first, at least 120 pixels from each other
        if all(math.hypot(star[3] - p[3], star[4] - p[4]) >= 120 for p in picked):
            picked.append(star)
        if len(picked) == count:
            break
    if len(picked) < count:
        sys.exit("only %d reference stars found" % len(picked))
    for _, chart_x, chart_y, x, y in picked:
        px, py = brightest_near(pixels, x, y)
        print(chart_x, chart_y, px, py)


def sky(fits_path):
    _, pixels = read_fits(fits_path)
    rows, cols = len(pixels), len(pixels[0])
    best = None
    for dy in range(-150, 151, 10):
        for dx in range(-150, 151, 10):
            x, y = cols // 2 + dx, rows // 2 + dy
            box = [pixels[yy - 1][xx - 1] for yy in range(y - 12, y + 13) for xx in range(x - 12, x + 13)]
            spread = max(box) - min(box)
            key = (spread > 250, math.hypot(dx, dy), spread)
            if best is None or key < best[0]:
                best = (key, x, y)
    print(best[1], best[2])


def check(creport_path, truth_path, limit=0.5):
    truth = []
    with open(truth_path) as f:
        for line in f:
            fields = line.split()
            if fields and fields[0].endswith(".FIT"):
                truth.append((fields[1], fields[2], float(fields[3]), float(fields[4])))
    lines = [l.rstrip("\r\n") for l in open(creport_path, encoding="latin-1")]
    observations = [l for l in lines if len(l) == 80 and l[14] == "C"]
    if len(observations) != len(truth):
        sys.exit("%d observation lines, %d frames" % (len(observations), len(truth)))
    worst, offsets = 0.0, []
    for line, (date, time, ra_true, de_true) in zip(observations, truth):
        year, month, day = line[15:19], line[20:22], float(line[23:32])
        hour, minute, second = (int(v) for v in time.split(":"))
        if (year, month) != tuple(date.split("-")[:2]) or \
                abs(day - (int(date.split("-")[2]) + (hour + minute / 60.0 + second / 3600.0) / 24.0)) > 1e-5:
            sys.exit("the date of %r is not the mid-exposure time %s %s" % (line, date, time))
        ra = (int(line[32:34]) + int(line[35:37]) / 60.0 + float(line[38:44]) / 3600.0) * 15.0
        de = sexagesimal(line[44:56])
        d_ra = (ra - ra_true) * 3600.0 * math.cos(math.radians(de_true))
        d_de = (de - de_true) * 3600.0
        worst = max(worst, math.hypot(d_ra, d_de))
        offsets.append((d_ra, d_de))
        print("%s  off by %.2f\" (RA %.2f\", Dec %.2f\")" % (line[15:32], math.hypot(d_ra, d_de), d_ra, d_de))
    print("worst %.2f\"" % worst)
    if worst > limit:
        sys.exit("an observation lies more than %.2f\" from the object's true place" % limit)
    # The motion from frame to frame, observed against the elements' own.
    for k in range(1, len(offsets)):
        d_ra, d_de = offsets[k][0] - offsets[k - 1][0], offsets[k][1] - offsets[k - 1][1]
        if math.hypot(d_ra, d_de) > 0.5:
            sys.exit("the motion from line %d to %d is off by %.2f\"" % (k, k + 1, math.hypot(d_ra, d_de)))
    print("motion within 0.5\" of the elements'")


def read_truth(truth_path):
    truth = []
    with open(truth_path) as f:
        for line in f:
            fields = line.split()
            if fields and fields[0].endswith(".FIT"):
                truth.append((fields[1], fields[2], float(fields[3]), float(fields[4])))
    return truth


def day_of(date, time):
    hour, minute, second = (int(v) for v in time.split(":"))
    return int(date.split("-")[2]) + (hour + minute / 60.0 + second / 3600.0) / 24.0


def interpolated(days, values, day):
    """The value at `day` of the polynomial through (days, values) (Lagrange)."""
    total = 0.0
    for i, (d_i, v_i) in enumerate(zip(days, values)):
        weight = 1.0
        for j, d_j in enumerate(days):
            if j != i:
                weight *= (day - d_j) / (d_i - d_j)
        total += weight * v_i
    return total


def stacked(creport_path, truth_path, limit=0.3):
    truth = read_truth(truth_path)
    lines = [l.rstrip("\r\n") for l in open(creport_path, encoding="latin-1")]
    observations = [l for l in lines if len(l) == 80 and l[14] == "C"]
    marked = [l for l in observations if l[13] == "K"]
    if len(observations) != 1 or len(marked) != 1:
        sys.exit("%d observation lines, %d with the note K: one stacked line expected" %
                 (len(observations), len(marked)))
    line = marked[0]
    days = [day_of(date, time) for date, time, _, _ in truth]
    mean_day = sum(days) / len(days)
    year, month, day = line[15:19], line[20:22], float(line[23:32])
    if (year, month) != tuple(truth[0][0].split("-")[:2]) or abs(day - mean_day) > 1e-5:
        sys.exit("the date of %r is not the stack's time, day %.5f" % (line, mean_day))
    ra_true = interpolated(days, [t[2] for t in truth], day)
    de_true = interpolated(days, [t[3] for t in truth], day)
    ra = (int(line[32:34]) + int(line[35:37]) / 60.0 + float(line[38:44]) / 3600.0) * 15.0
    de = sexagesimal(line[44:56])
    d_ra = (ra - ra_true) * 3600.0 * math.cos(math.radians(de_true))
    d_de = (de - de_true) * 3600.0
    print("%s  off by %.2f\" (RA %.2f\", Dec %.2f\")" % (line[15:32], math.hypot(d_ra, d_de), d_ra, d_de))
    if math.hypot(d_ra, d_de) > limit:
        sys.exit("the stacked observation lies more than %.2f\" from the object's true place" % limit)


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "stars":
        stars(sys.argv[2], sys.argv[3], int(sys.argv[4]))
    elif command == "sky":
        sky(sys.argv[2])
    elif command == "check":
        check(sys.argv[2], sys.argv[3], *(float(v) for v in sys.argv[4:5]))
    elif command == "stacked":
        stacked(sys.argv[2], sys.argv[3], *(float(v) for v in sys.argv[4:5]))
    else:
        sys.exit(__doc__)
