// The quantities of ephemeris and scan tables beside the position, grouped by topic.
#pragma once

// The date of the observation reports: DateString.
#include "ephem/date_string.h"
// Sun and Moon seen by the observer: MoonData (with MoonPhaseAngle, MoonIlluminatedFraction),
// SunData, Twilight.
#include "ephem/moon_data.h"
#include "ephem/sun_data.h"
#include "ephem/twilight.h"
// Angles with the Sun: PATail, PhaseAngle.
#include "ephem/sun_angles.h"
// Motion on the sky: Motion, MotionBetween.
#include "ephem/motion.h"
// The lines of scan tables: ObjectData, ObjList.
#include "ephem/object_list.h"
