#!/usr/bin/python3
"""Independent reference of the calibration's arithmetic, in numpy (float64).

Usage: calibration_reference.py FOLDER COMBINATION KAPPA OUTPUT
FOLDER holds the raw night (bias*.fit, dark*.fit, flat*.fit, light1.fit) and what the program
made of it (master_bias.fit, master_dark.fit, master_flat.fit, calibrated.fit, mask.fit).
COMBINATION is "median" or "clipped". Writes to OUTPUT one line of numbers: the largest
difference of the program's master bias, dark and flat and calibrated frame (at the pixels
of no defect) from this script's, each relative to the largest value of the reference, and
the number of pixels whose bad-pixel marks differ.
"""
import glob
import os
import sys

import numpy as np


def read_fits(path):
    """The image of a simple FITS file as float64, row 1 first, and its header cards."""
    with open(path, "rb") as f:
        data = f.read()
    cards, offset = {}, 0
    while True:
        block = data[offset:offset + 2880]
        offset += 2880
        done = False
        for i in range(0, 2880, 80):
            card = block[i:i + 80].decode("ascii")
            key = card[:8].strip()
            if key == "END":
                done = True
                break
            if card[8:10] == "= ":
                cards[key] = card[10:].split("/")[0].strip().strip("'").strip()
        if done:
            break
    cols, rows, bitpix = int(cards["NAXIS1"]), int(cards["NAXIS2"]), int(cards["BITPIX"])
    kind = {16: ">i2", -32: ">f4", 32: ">i4", -64: ">f8"}[bitpix]
    count = cols * rows
    pixels = np.frombuffer(data, dtype=kind, count=count, offset=offset).astype(np.float64)
    pixels = pixels * float(cards.get("BSCALE", 1)) + float(cards.get("BZERO", 0))
    return pixels.reshape(rows, cols), cards


def combine(stack, how, kappa):
    """Pixel by pixel over the first axis: the median, or the mean of the values within kappa
    standard deviations (of the values kept, n - 1) of the kept values' median, repeated until
    the values kept no longer change (at most ten rounds, kept at least three)."""
    if how == "median":
        return np.median(stack, axis=0)
    values = np.sort(stack, axis=0)
    count = values.shape[0]
    out = np.empty(values.shape[1:])
    for index in np.ndindex(values.shape[1:]):
        v = values[(slice(None),) + index]
        first, last = 0, count
        for _ in range(10):
            kept = v[first:last]
            if kept.size < 3:
                break
            sigma = kept.std(ddof=1)
            centre = np.median(kept)
            low, high = centre - kappa * sigma, centre + kappa * sigma
            new_first = int(np.sum(v < low))
            new_last = count - int(np.sum(v > high))
            if (new_first, new_last) == (first, last) or new_last - new_first < 1:
                break
            first, last = new_first, new_last
        out[index] = v[first:last].mean()
    return out


def upper_median(values):
    """The upper one of the middle two of an even count, as the program takes it for the map."""
    ordered = np.sort(np.ravel(values))
    return ordered[ordered.size // 2]


def frames(folder, pattern):
    paths = sorted(glob.glob(os.path.join(folder, pattern)), key=lambda p: int("".join(c for c in os.path.basename(p) if c.isdigit())))
    return [read_fits(p) for p in paths]


def main():
    folder, how, kappa, output = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4]
    biases = frames(folder, "bias[0-9]*.fit")
    darks = frames(folder, "dark[0-9]*.fit")
    flats = frames(folder, "flat[0-9]*.fit")
    light, light_cards = read_fits(os.path.join(folder, "light1.fit"))

    bias = combine(np.array([b for b, _ in biases]), how, kappa)
    dark = combine(np.array([d for d, _ in darks]), how, kappa)
    dark_time = np.mean([float(c["EXPTIME"]) for _, c in darks])

    # Each flat less the bias and the dark current scaled to its exposure, over its median.
    normalised = []
    for flat, cards in flats:
        level = bias + float(cards["EXPTIME"]) / dark_time * (dark - bias)
        reduced = flat - level
        normalised.append(reduced / np.median(reduced))
    master_flat = combine(np.array(normalised), how, kappa)
    master_flat /= np.median(master_flat)

    # Hot: dark current above the median by six robust standard deviations; low: below half the
    # median of the 5 x 5 neighbourhood (cut at the frame's edge).
    current = dark - bias
    median = upper_median(current)
    sigma = upper_median(np.abs(current - median)) / 0.6745
    mask = current > median + 6 * max(sigma, 1e-3)
    rows, cols = master_flat.shape
    for y in range(rows):
        for x in range(cols):
            around = master_flat[max(0, y - 2):y + 3, max(0, x - 2):x + 3]
            value = master_flat[y, x]
            if value <= 0 or value < 0.5 * upper_median(around):
                mask[y, x] = True

    # The light of the dark's exposure: the dark (with its bias) off, divided by the flat.
    calibrated = (light - dark) / master_flat

    def difference(name, reference, where=None):
        made, _ = read_fits(os.path.join(folder, name))
        scale = np.max(np.abs(reference))
        delta = np.abs(made - reference)
        if where is not None:
            delta = delta[where]
        return float(np.max(delta) / scale)

    program_mask = read_fits(os.path.join(folder, "mask.fit"))[0] > 0.5
    results = [difference("master_bias.fit", bias), difference("master_dark.fit", dark),
               difference("master_flat.fit", master_flat),
               difference("calibrated.fit", calibrated, ~mask),
               int(np.sum(program_mask != mask))]
    with open(output, "w") as out:
        out.write(" ".join(repr(r) for r in results) + "\n")


main()
