"""Geocentric places of minor planets and comets from PyEphem, as a reference for tests.

Reads from standard input one request a line, angles in degrees, dates as Julian Dates (TT):
  ellipse JD a e i node peri M epochM H G       (semimajor axis and mean anomaly at epochM)
  perihelion JD q e i node peri Tp H G          (perihelion distance and time; any e)
  comet JD q e i node peri Tp H K               (as perihelion, with the comet magnitude law
                                                 m = H + 5 log10 delta + 2.5 K log10 r)
Elements are referred to the ecliptic and equinox J2000.0. Writes to the file named by the
first argument one line per request: astrometric right ascension and declination for J2000.0
(degrees, light time included), the distances from the Sun and from the Earth's centre at the
instant itself (AU, geometric) and the H-G magnitude.
PyEphem takes UT, so each date is moved back by PyEphem's own Delta T. PyEphem reports the
distances of the body at the retarded time; the geometric ones at the instant are built from
PyEphem's heliocentric places of the body (asked for at the instant plus the light time, so
that the retarded time is the instant) and of the Earth.
"""
import math
import sys

import ephem

DUBLIN_JD = 2415020.0  # PyEphem counts days from 1899 December 31.5
LIGHT_TIME_DAYS_PER_AU = 0.0057755183


def body_from(fields):
    kind = fields[0]
    values = [float(x) for x in fields[2:]]
    if kind == "ellipse":
        a, e, inc, node, peri, mean_anomaly, epoch_m, h, g = values
        body = ephem.EllipticalBody()
        body._a, body._e, body._M = a, e, mean_anomaly
        body._epoch_M = ephem.Date(epoch_m - DUBLIN_JD)
    else:
        q, e, inc, node, peri, tp, h, g = values
        tp_date = ephem.Date(tp - DUBLIN_JD)
        if e < 1.0:
            body = ephem.EllipticalBody()
            body._a, body._e, body._M, body._epoch_M = q / (1.0 - e), e, 0.0, tp_date
        elif e == 1.0:
            body = ephem.ParabolicBody()
            body._q, body._epoch_p = q, tp_date
        else:
            body = ephem.HyperbolicBody()
            body._q, body._e, body._epoch_p = q, e, tp_date
    body._inc, body._Om, body._om = inc, node, peri
    body._epoch = ephem.J2000
    if kind == "comet":
        body._g, body._k = h, g
    elif kind == "ellipse" or e < 1.0:
        body._H, body._G = h, g
    return body


def ut_of(jd_tt):
    date_tt = ephem.Date(jd_tt - DUBLIN_JD)
    return ephem.Date(date_tt - ephem.delta_t(date_tt) / 86400.0)


def heliocentric_xyz(longitude, latitude, distance):
    return (distance * math.cos(latitude) * math.cos(longitude),
            distance * math.cos(latitude) * math.sin(longitude),
            distance * math.sin(latitude))


def geometric_places(body, jd_tt):
    """The heliocentric places (AU) of the body and of the Earth at the instant jd_tt itself.

    The body is computed for a later date whose light time leads back to the instant; it is
    left computed there, so its sun_distance is the one at the instant.
    """
    later = jd_tt
    for _ in range(4):
        body.compute(ut_of(later))
        later = jd_tt + LIGHT_TIME_DAYS_PER_AU * body.earth_distance
    sun = ephem.Sun()
    sun.compute(ut_of(jd_tt))
    return (heliocentric_xyz(body.hlon, body.hlat, body.sun_distance),
            heliocentric_xyz(sun.hlon, sun.hlat, sun.earth_distance))


def place(fields):
    jd_tt = float(fields[1])
    body = body_from(fields)
    body.compute(ut_of(jd_tt))
    ra, dec, mag = math.degrees(body.a_ra), math.degrees(body.a_dec), body.mag

    body_xyz, earth_xyz = geometric_places(body, jd_tt)
    delta = math.sqrt(sum((b - e) ** 2 for b, e in zip(body_xyz, earth_xyz)))
    return ra, dec, body.sun_distance, delta, mag


def main():
    with open(sys.argv[1], "w") as out:
        for line in sys.stdin:
            fields = line.split()
            if fields:
                out.write("%.10f %.10f %.9f %.9f %.3f\n" % place(fields))


if __name__ == "__main__":
    main()
