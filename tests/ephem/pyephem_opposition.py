"""Opposition dates of minor planets from PyEphem, as a reference for the opposition scan.

Reads from standard input one request a line: T0 followed by a request of pyephem_orbit.py
(kind, JD, elements), dates as Julian Dates (TT). Writes to the file named by the first
argument the first instant after T0 (Julian Date, TT) at which the body's apparent geocentric
ecliptic longitude of date differs from the Sun's by 180 degrees, found in steps of a day
and refined by bisection to a minute.
"""
import math
import sys

import ephem

from pyephem_orbit import body_from, ut_of


def longitude_from_opposition(body, jd_tt):
    """The body's ecliptic longitude less the Sun's less 180 degrees, in (-pi, pi]."""
    date = ut_of(jd_tt)
    body.compute(date)
    sun = ephem.Sun(date)
    body_lon = ephem.Ecliptic(ephem.Equatorial(body.ra, body.dec, epoch=date), epoch=date).lon
    sun_lon = ephem.Ecliptic(ephem.Equatorial(sun.ra, sun.dec, epoch=date), epoch=date).lon
    d = float(body_lon) - float(sun_lon) - math.pi
    return math.atan2(math.sin(d), math.cos(d))


def opposition(fields):
    t0 = float(fields[0])
    body = body_from(fields[1:])
    t, previous = t0, longitude_from_opposition(body, t0)
    for _ in range(2000):
        later = longitude_from_opposition(body, t + 1.0)
        # The body falls behind the Sun: the difference decreases through 0 at opposition.
        if previous > 0.0 >= later and previous - later < 1.0:
            low, high = t, t + 1.0
            while high - low > 1.0 / 1440.0:
                middle = (low + high) / 2.0
                if longitude_from_opposition(body, middle) > 0.0:
                    low = middle
                else:
                    high = middle
            return (low + high) / 2.0
        t, previous = t + 1.0, later
    return float("nan")


def main():
    with open(sys.argv[1], "w") as out:
        for line in sys.stdin:
            fields = line.split()
            if fields:
                out.write("%.6f\n" % opposition(fields))


if __name__ == "__main__":
    main()
