// The orbit verbs of quelvara-catalog:
//
//   quelvara-catalog orbits [MPCORB.DAT[.gz]] [CometEls.txt[.gz]] [--comets FILE] [-o STORE]
//   quelvara-catalog orbit DESIGNATION [-s STORE]
//   quelvara-catalog field RA DEC RADIUS JD [-s STORE] [--limit M]
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace qv::import {

// The usage lines of the two verbs.
extern const char* const kOrbitUsage;

// Imports the MPC's files into the orbit store with a progress bar (when `progressLine`) and a
// summary. STORE defaults to the OrbitStore setting of the second settings file in the current
// directory. Returns the exit status: 0 done, 1 failed (the old store is kept), 2 usage.
int ImportOrbits(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 bool progressLine);

// Prints the stored elements of one object. Returns 0, 1 when it is not in the store, 2 usage.
int ShowOrbit(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Lists the known objects of the store within RADIUS arcminutes of RA, DEC (degrees, J2000.0)
// at the Julian Date JD (TT), seen from the Earth's centre. Returns 0, 1 when the store cannot
// be read, 2 usage.
int ListField(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qv::import
