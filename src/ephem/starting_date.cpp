/*
 * Turns the dialog's fields into the start instant and step, and writes back only the values the
 * mode shows. InitialStartingDate fills the fields from the remembered state and the settings;
 * ApplyStartingDate writes them back after OK.
 */
#include "ephem/starting_date.h"

#include "ephem/calendar.h"

namespace qv {

bool AsksForTime(EphemerisMode mode) { return mode == selTime || mode == scan; }

bool IsScanMode(EphemerisMode mode) { return mode == scan || mode == scanOpp; }

StartingDateFields InitialStartingDate(const LastStateType& last, const InitDataType& settings) {
  StartingDateFields fields;
  fields.year = last.Yr;
  fields.month = last.M;
  fields.day = last.Dy;
  fields.hour = last.H;
  fields.minute = last.Mi;
  fields.stepDays = last.Dd;
  fields.stepHours = last.Dh;
  fields.stepMinutes = last.Dm;
  fields.lines = last.Lines;
  fields.variation = last.variation;
  fields.magnitudeLimit = settings.ObjMag;
  fields.altitudeLimit = settings.ObjAlt;
  return fields;
}

StartingDate ApplyStartingDate(EphemerisMode mode, const StartingDateFields& fields,
                               LastStateType& last, InitDataType& settings) {
  StartingDate result;
  last.Yr = fields.year;
  last.M = fields.month;
  last.Dy = fields.day;
  // Modes that do not ask for a time start at 0h of the date, and their remembered hour and minute
  // stay as they were.
  int hour = 0, minute = 0;
  if (AsksForTime(mode)) {
    hour = fields.hour;
    minute = fields.minute;
    last.H = hour;
    last.Mi = minute;
  }
  // A scan keeps step and lines at 0 and leaves the remembered step, lines and variation
  // untouched.
  if (IsScanMode(mode)) {
    result.magnitudeLimit = fields.magnitudeLimit;
    result.altitudeLimit = fields.altitudeLimit;
    settings.ObjMag = fields.magnitudeLimit;
    settings.ObjAlt = fields.altitudeLimit;
  } else {
    int stepHours = 0, stepMinutes = 0;
    if (mode == selTime) {
      stepHours = fields.stepHours;
      stepMinutes = fields.stepMinutes;
      last.Dh = stepHours;
      last.Dm = stepMinutes;
    }
    last.Dd = fields.stepDays;
    last.Lines = fields.lines;
    last.variation = fields.variation;
    result.lines = fields.lines;
    // For 1 day, 6 h and 30 min: (30/60 + 6)/24 + 1 = 1.2708 days.
    result.step = (stepMinutes / 60.0 + stepHours) / 24.0 + fields.stepDays;
  }
  result.jd = JulianDate(fields.year, fields.month, fields.day, hour, minute);
  return result;
}

}  // namespace qv
