// Writes generated MPC orbit files: DIR/MPCORB.DAT (with the preamble of the real file) and
// DIR/CometEls.txt. Usage: make_orbit_files DIR MINOR_PLANETS COMETS [SEED]
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "orbit_samples.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "Usage: make_orbit_files DIR MINOR_PLANETS COMETS [SEED]\n";
    return 2;
  }
  const std::string dir = argv[1];
  // A count that does not parse reads as 0. That writes a file holding only the preamble
  // (MPCORB.DAT) or an empty file (CometEls.txt).
  const std::size_t minorPlanets = std::strtoull(argv[2], nullptr, 10);
  const std::size_t comets = std::strtoull(argv[3], nullptr, 10);
  // Both generators get this seed, and each seeds its own engine with it.
  const std::uint32_t seed = argc > 4 ? static_cast<std::uint32_t>(std::atoi(argv[4])) : 35;
  std::ofstream mpcorb(dir + "/MPCORB.DAT");
  // The preamble and a rule of 160 dashes come before the element lines.
  mpcorb << "MINOR PLANET CENTER ORBIT DATABASE (MPCORB)\n\n(generated for tests)\n\n"
         << "Des'n     H     G   Epoch     M        Peri.      Node       Incl.       e"
            "            n           a        Reference #Obs #Opp    Arc    rms  Perts   "
            "Computer\n\n"
         << std::string(160, '-') << "\n";
  for (const std::string& line : qv::samples::GenerateMinorPlanetLines(minorPlanets, seed)) {
    mpcorb << line << "\n";
  }
  std::ofstream cometEls(dir + "/CometEls.txt");
  for (const std::string& line : qv::samples::GenerateCometLines(comets, seed)) {
    cometEls << line << "\n";
  }
  // Stream state is sticky, so this returns 1 if either file failed to open or any write failed, 2
  // on a usage error, and 0 otherwise.
  return mpcorb && cometEls ? 0 : 1;
}
