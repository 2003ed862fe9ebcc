"""Twilight and the Moon from PyEphem, as references for the ephemeris quantities.

Reads from standard input one request a line; dates are Julian Dates (UT), longitudes east
positive, angles in degrees:
  twilight evening|morning JD lon lat   the next end of evening or start of morning
                                         astronomical twilight after JD: the Sun's centre at
                                         -18 degrees, no refraction. Writes its Julian Date
                                         (UT), or nan when the Sun does not cross -18 degrees.
  moon JD lon lat                        the geocentric Moon (no parallax) seen from the
                                         site: its altitude with the refraction of 1010 mbar
                                         and 10 degrees Celsius, and its illuminated fraction
                                         (percent).
  sun JD lon lat                         the Sun's altitude with the same refraction.
Writes one line per request to the file named by the first argument.
"""
import math
import sys

import ephem

DUBLIN_JD = 2415020.0  # PyEphem counts days from 1899 December 31.5


def observer(jd, lon, lat):
    site = ephem.Observer()
    site.lon, site.lat = math.radians(lon), math.radians(lat)
    site.elevation = 0.0
    site.date = ephem.Date(jd - DUBLIN_JD)
    return site


def twilight(kind, jd, lon, lat):
    site = observer(jd, lon, lat)
    site.pressure = 0.0
    site.horizon = "-18"
    try:
        if kind == "evening":
            event = site.next_setting(ephem.Sun(), use_center=True)
        else:
            event = site.next_rising(ephem.Sun(), use_center=True)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return "nan"
    return "%.8f" % (float(event) + DUBLIN_JD)


def moon(jd, lon, lat):
    site = observer(jd, lon, lat)
    site.pressure, site.temp = 1010.0, 10.0
    geocentric = ephem.Moon()
    geocentric.compute(site.date)
    # The geocentric place as a body at infinity: seen from the site without parallax.
    place = ephem.FixedBody()
    place._ra, place._dec, place._epoch = geocentric.a_ra, geocentric.a_dec, ephem.J2000
    place.compute(site)
    return "%.6f %.4f" % (math.degrees(place.alt), geocentric.moon_phase * 100.0)


def sun(jd, lon, lat):
    site = observer(jd, lon, lat)
    site.pressure, site.temp = 1010.0, 10.0
    body = ephem.Sun()
    body.compute(site)
    return "%.6f" % math.degrees(body.alt)


def main():
    with open(sys.argv[1], "w") as out:
        for line in sys.stdin:
            fields = line.split()
            if not fields:
                continue
            if fields[0] == "twilight":
                out.write(twilight(fields[1], *map(float, fields[2:5])) + "\n")
            elif fields[0] == "sun":
                out.write(sun(*map(float, fields[1:4])) + "\n")
            else:
                out.write(moon(*map(float, fields[1:4])) + "\n")


if __name__ == "__main__":
    main()
