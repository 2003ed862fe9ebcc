"""The Moon's geocentric ecliptic position of date from PyEphem, as a reference for tests.

Reads Julian Dates (TT), one a line, from standard input; writes to the file named by the
first argument one line per date: ecliptic longitude and latitude (degrees) referred to the
mean equinox and ecliptic of date, and the distance from the Earth's centre (km).
PyEphem takes UT, so each date is moved back by PyEphem's own Delta T.
"""
import math
import sys

import ephem

DUBLIN_JD = 2415020.0  # PyEphem counts days from 1899 December 31.5
AU_KM = 149597870.7


def moon_of_date(jd_tt):
    date_tt = ephem.Date(jd_tt - DUBLIN_JD)
    date_ut = ephem.Date(date_tt - ephem.delta_t(date_tt) / 86400.0)
    moon = ephem.Moon()
    # The astrometric place precessed to the equinox of date: no nutation, no aberration.
    moon.compute(date_ut, epoch=date_tt)
    equatorial = ephem.Equatorial(moon.a_ra, moon.a_dec, epoch=date_tt)
    ecliptic = ephem.Ecliptic(equatorial, epoch=date_tt)
    return math.degrees(ecliptic.lon), math.degrees(ecliptic.lat), moon.earth_distance * AU_KM


def main():
    with open(sys.argv[1], "w") as out:
        for line in sys.stdin:
            if line.strip():
                lon, lat, distance = moon_of_date(float(line))
                out.write("%.9f %.9f %.6f\n" % (lon, lat, distance))


if __name__ == "__main__":
    main()
