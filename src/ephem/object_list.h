// The lines of a scan table and the sorted list that collects them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qv {

// One line of a scan table. The element scan keeps the places in radians until the line is
// written; the opposition scan stores the Julian Date of the opposition in Alt (its sort
// key) and the altitude at culmination in Az.
struct ObjectData {
  std::string Name;       // object name, padded with blanks to 10 characters (a longer
                          // designation of the orbit store is kept whole)
  double Ra = 0.0;        // right ascension J2000.0 (radians)
  double De = 0.0;        // declination J2000.0 (radians)
  double Alt = 0.0;       // apparent altitude (radians), or the opposition date (Julian Date)
  double Az = 0.0;        // azimuth (radians), or the altitude at culmination (radians)
  double r = 0.0;         // heliocentric distance (AU)
  double d = 0.0;         // distance from the observer (AU)
  double dMotion = 0.0;   // apparent motion (radians per hour)
  double PAMotion = 0.0;  // position angle of the motion (radians)
  float El = 0.0f;        // elongation (radians)
  float ElM = 0.0f;       // distance from the Moon (radians)
  float Air = 0.0f;       // air mass
  float mag = 0.0f;       // magnitude
  // The opposition scan: why an object has no opposition (with the end of the span searched
  // in Alt), printed instead of the place; empty for every other line.
  std::string Note;
};

// The lines of a scan, kept sorted by Alt as they are inserted. The list owns its lines.
class ObjList {
 public:
  using const_iterator = std::vector<ObjectData>::const_iterator;

  // An empty list (Init).
  ObjList() = default;

  // Inserts a line so that the list runs from the highest Alt to the lowest; among equal
  // keys the line inserted last comes first.
  void Insert(ObjectData line);

  // Inserts a line so that the list runs from the lowest Alt to the highest; among equal
  // keys the line inserted last comes first.
  void InsertReverse(ObjectData line);

  // Removes the line at `first` and every line after it.
  void Zap(const_iterator first);

  // Removes every line (Free). The list can be used again afterwards.
  void Free();

  const_iterator begin() const { return lines_.begin(); }
  const_iterator end() const { return lines_.end(); }
  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }

 private:
  std::vector<ObjectData> lines_;
};

}  // namespace qv
