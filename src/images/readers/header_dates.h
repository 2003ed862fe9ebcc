// Dates and times found in the free text of image headers and comments, and the
// mid-exposure time the readers store.
#pragma once

#include <cstdint>
#include <string>

#include "images/image_param.h"

namespace qv {

// A date of two-digit fields in `s`. With a "/" at position p (the first one): `last` from
// the two characters before it, `mid` from the two after it, the year from the two after
// the next separator. Otherwise with a "-" at p: the year starting four characters before
// it, `mid` and `last` after it and after the next separator. A year field runs on for two
// more characters when both are digits; a year below 100 gets 1900 added. False when there
// is no separator, a field reaches outside `s` or does not convert.
// Callers choose what mid and last mean: (day, month) for 03/21/98 in ST-4 comments, (month,
// day) for 21/03/98 and 1998-03-21 in HiSys and FITS headers.
bool ExtractDate(const std::string& s, Word& year, Word& mid, Word& last);

// A time hh:mm:ss around the first ":" of `s`, each field two characters; false when there
// is no ":", a field reaches outside `s` or does not convert.
bool ExtractTime(const std::string& s, Word& hour, Word& min, Word& sec);

// The mid-exposure time from a calendar date, an hour and the minutes with the seconds and
// the exposure correction as their fraction: carried through a Julian Date and back so that
// minutes beyond 60 roll over into the hour, day, month and year. The time is rounded to
// the millisecond.
ImageDateTime MidExposure(int year, int month, int day, int hour, double minutes);

// The date of a frame whose file gives none: today (from the program's clock), at midnight.
ImageDateTime FileDateToday();

// A person's name as initials and surname: John Henry Smith gives J. H. Smith. The surname
// is the last word; when its blank stands at position 3 or later, each word before it whose
// second character is a letter or a full stop gives its first letter and ". ".
std::string GetObserver(const std::string& name);

}  // namespace qv
