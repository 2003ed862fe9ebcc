// The ephemeris routines, grouped by topic. Include the single headers where only one topic
// is needed.
#pragma once

// Constants: kDegToRad, JD1900, JD1950, JD2000, kGauss and the Earth and Moon sizes.
#include "ephem/constants.h"
// Angle functions: ArcSin, ArcCos, ArcTan2, Tan, Pwr.
#include "ephem/angles.h"
// Text: LeadingZero.
#include "ephem/leading_zero.h"
// Calendars: JulianDate, Date.
#include "ephem/calendar.h"
// Earth rotation and orientation: Epsilon, SidTime.
#include "ephem/obliquity.h"
#include "ephem/sidereal_time.h"
// Coordinate systems: AequEcl, EclAequ; AltAz, Heigth, AirMass; PraecessKonst, Praecess.
#include "ephem/ecliptic.h"
#include "ephem/horizon.h"
#include "ephem/precession.h"
// Sun and Moon: MiniSun, MoonPos, SunPos2000, XYZSun.
#include "ephem/mini_sun.h"
#include "ephem/moon_pos.h"
#include "ephem/sun_pos2000.h"
// The observer: GeocentricLat, Parallax.
#include "ephem/observer.h"
// Equinox of orbital elements as a year and as a Julian Date: EquinoxJulianDate, EquinoxYear.
#include "ephem/equinox.h"
// Orbit equations: KeplerEqu, ParabolaEqu.
#include "ephem/kepler.h"
// Orbital elements: OrbitType with InitVectors, ChangeAequinox; the current elements Elem.
#include "ephem/orbit_type.h"
// The element file: OrbitType::Read, Write; ElementLine, ParseElementLine; the magnitude
// code (MagnitudeCode, DecodeMagnitudeCode, MagnitudeEntryProblem).
#include "ephem/element_file.h"
// Positions: OrbitType::Position, TopocentricPos, GeocentricPos; the magnitude laws.
#include "ephem/orbit_position.h"
// Ephemeris quantities: DateString, MoonData, SunData, Twilight, PATail, PhaseAngle, Motion;
// the lines of scan tables, ObjectData and ObjList.
#include "ephem/ephem_info.h"
