"""Topocentric places of minor planets and comets from PyEphem, as the reference of the
ephemeris table.

Reads from standard input one request a line, angles in degrees, dates as Julian Dates (TT):
  deltat JD                                  PyEphem's Delta T at JD (seconds)
  site LON LAT HEIGHT BODY...                the body seen from the site (longitude east
                                             positive, latitude, height in metres); BODY is
                                             a request of pyephem_orbit.py (kind, JD, ...)
For a site it writes: the astrometric right ascension and declination for J2000.0 seen from
the site (degrees, light time included), the distances from the Sun and from the site at the
instant itself (AU, geometric), the altitude (refraction of 1010 mbar and 10 degrees Celsius)
and azimuth (degrees), the elongation (degrees) and the distance from the geocentric Moon
(degrees).
PyEphem's astrometric place is geocentric; the site's parallax is taken from the difference
of its apparent places seen from the site and from the Earth's centre.
"""
import math
import sys

import ephem

from pyephem_orbit import body_from, geometric_places, ut_of

EARTH_RADIUS_AU = 6378.14 / 149597870.7
FLATTENING = 0.0033528131778969143
# Obliquity of the ecliptic (J2000.0): it turns the site's offset onto the axes of PyEphem's
# heliocentric places; its change over decades moves a distance by far less than 1e-7 AU.
OBLIQUITY = math.radians(23.4392911)


def site_offset(site, obliquity):
    """The site from the Earth's centre on the ecliptic axes (AU)."""
    phi = float(site.lat)
    u = math.atan((1.0 - FLATTENING) * math.tan(phi))
    rho_sin = (1.0 - FLATTENING) * math.sin(u) + site.elevation / 6378140.0 * math.sin(phi)
    rho_cos = math.cos(u) + site.elevation / 6378140.0 * math.cos(phi)
    lst = float(site.sidereal_time())
    x = EARTH_RADIUS_AU * rho_cos * math.cos(lst)
    y = EARTH_RADIUS_AU * rho_cos * math.sin(lst)
    z = EARTH_RADIUS_AU * rho_sin
    return (x, y * math.cos(obliquity) + z * math.sin(obliquity),
            -y * math.sin(obliquity) + z * math.cos(obliquity))


def seen_from_site(fields):
    lon, lat, height = (float(x) for x in fields[1:4])
    body_fields = fields[4:]
    jd_tt = float(body_fields[1])
    body = body_from(body_fields)
    site = ephem.Observer()
    site.lon, site.lat, site.elevation = math.radians(lon), math.radians(lat), height
    site.pressure, site.temp = 1010.0, 10.0
    site.date = ut_of(jd_tt)

    body.compute(site.date)
    ra, dec = body.a_ra, body.a_dec
    geocentric = (body.ra, body.dec)
    body.compute(site)
    ra += body.ra - geocentric[0]
    dec += body.dec - geocentric[1]
    alt, az, elong = body.alt, body.az, abs(body.elong)
    moon = ephem.Moon()
    moon.compute(site.date)
    moon_distance = ephem.separation((moon.ra, moon.dec), (body.ra, body.dec))

    body_xyz, earth_xyz = geometric_places(body, jd_tt)
    offset = site_offset(site, OBLIQUITY)
    delta = math.sqrt(sum((b - e - o) ** 2 for b, e, o in zip(body_xyz, earth_xyz, offset)))
    return (math.degrees(ra), math.degrees(dec), body.sun_distance, delta, math.degrees(alt),
            math.degrees(az), math.degrees(elong), math.degrees(moon_distance))


def main():
    with open(sys.argv[1], "w") as out:
        for line in sys.stdin:
            fields = line.split()
            if not fields:
                continue
            if fields[0] == "deltat":
                date = ephem.Date(float(fields[1]) - 2415020.0)
                out.write("%.6f\n" % ephem.delta_t(date))
            else:
                out.write("%.10f %.10f %.9f %.9f %.6f %.6f %.6f %.6f\n" % seen_from_site(fields))


if __name__ == "__main__":
    main()
