// The orbit verbs of quelvara-catalog: arguments, the summary of an import, the store it
// writes beside the settings by default, a failure that keeps the old store, and the look-up.
#include "catalogues/import/catalog_tool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/host/files.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

// Real lines (the MPC's Ceres, Halley and C/2025 A1), a damaged one and a synthetic one.
const char* const kMinorPlanets =
    "00001    3.34  0.15 K25BL 231.53974   73.29974   80.24964   10.58789  0.0795764  "
    "0.21429712   2.7656157  0 MPO980521  7297 126 1801-2026 0.83 M-v 30k Veres      4000      "
    "(1) Ceres              20260103\n"
    "00002    4.12  0.15 K243W  83.32723  310.88725  172.91472   34.92284  0.2303399  "
    "0.21373952   2.7704235  0 E2024-DC2  8902 123 1804-2024 0.59 M-c 28k MPCLINUX   0000      "
    "(2) Pallas             20240223\n"
    // Synthetic: blank H and G, as one-opposition objects may have.
    "K24A01B             K25BL  12.00000   45.00000   90.00000    5.00000  0.1500000  "
    "0.24934121   2.5000000  E E2024-A99    12   1   10 days 0.30         MPCLINUX   0000      "
    "2024 AB1               20240120\n";
const char* const kComets =
    "0001P         2061 08  6.7741  0.571171  0.968016  112.2865   59.3872  162.1753  20260514"
    "   5.5  3.2  1P/Halley                                                MPC191592\n"
    "    CK25A010  2027 03 14.7100  5.336746  1.000410   68.3040  101.3151   33.4086  20260514"
    "   7.2  4.0  C/2025 A1 (Lemmon)                                       MPEC 2026-J34\n";

TEST(OrbitCommands, ImportLookUpAndTheirErrors) {
  testing::TempDir dir;
  testing::CurrentDirectoryScope inside(dir.path());
  std::ofstream("MPCORB.DAT") << kMinorPlanets;
  std::ofstream("CometEls.txt") << kComets;
  std::ofstream("cut.dat") << std::string(kMinorPlanets).substr(0, 300);
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* inOut;
    const char* inErr;
  };
  const Case cases[] = {
      {{"--help"}, 0, "quelvara-catalog orbits [MPCORB.DAT[.gz]]", ""},
      {{"--help"}, 0, "with --accept-damaged the orbits before the cut", ""},
      {{"orbits"}, 2, "", "needs MPCORB.DAT, CometEls.txt or both"},
      {{"orbits", "a", "b", "c"}, 2, "", "needs MPCORB.DAT"},
      {{"orbits", "MPCORB.DAT", "-o"}, 2, "", "-o needs a file name"},
      {{"orbits", "MPCORB.DAT", "--fast"}, 2, "", "unknown argument \"--fast\""},
      // Beside the settings by default; the damaged line is counted and named.
      {{"orbits", "MPCORB.DAT", "CometEls.txt"}, 0, "MPCORB.DAT line 2: epoch", ""},
      // A comet's readable name holds its designation: it stands alone.
      {{"orbit", "1P"}, 0, "1P/Halley\n  packed            0001P", ""},
      {{"orbit", "C/2025 A1"}, 0, "C/2025 A1 (Lemmon)\n  packed", ""},
      {{"orbit", "1P"}, 0, "H, K              5.50, 3.20", ""},
      // A blank H is unknown, not a number.
      {{"orbit", "2024 AB1"}, 0, "2024 AB1\n  packed                 K24A01B", ""},
      {{"orbit", "2024 AB1"}, 0, "H, G              unknown, 0.15\n", ""},
      {{"orbit", "(1)"}, 0, "1 Ceres\n  packed            00001", ""},
      {{"orbit", "2"}, 1, "", "2 is not in ORBITS.QVO"},
      {{"orbit", "Ceres?"}, 2, "", "is no designation"},
      {{"orbit", "1", "-s", "elsewhere.qvo"}, 1, "", "No orbit store elsewhere.qvo"},
      // A file of no orbits: the old store stays.
      {{"orbits", "CometEls.txt"}, 1, "", "The orbit store ORBITS.QVO was left as it was."},
      {{"orbit", "1"}, 0, "e                 0.0795764", ""},
      // A file that ends inside a line: the old store stays unless the part is asked for.
      {{"orbits", "cut.dat"}, 1, "", "cut.dat ends inside line 2: the file is cut short"},
      {{"orbits", "cut.dat"}, 1, "", "add --accept-damaged to import the orbits before the cut"},
      {{"orbit", "1"}, 0, "e                 0.0795764", ""},
      {{"orbits", "cut.dat", "--accept-damaged", "-o", "part.qvo"}, 0,
       "  lines refused: last line cut short                     1\n",
       "a file was cut short; only the orbits before the cut were imported"},
      {{"orbit", "1", "-s", "part.qvo"}, 0, "e                 0.0795764", ""},
      {{"field", "46", "14"}, 2, "", "field needs RA and DEC"},
      {{"field", "46", "14", "ten", "2461355.5"}, 2, "", "\"ten\" is not a number"},
      {{"field", "46", "14", "10", "2461355.5", "-s", "elsewhere.qvo"}, 1, "", "No orbit store"},
      {{"orbits", "--comets", "CometEls.txt", "-o", "comets.qvo"}, 0,
       "comets read                                            2\n", ""},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    const int status = import::RunCatalogTool(c.args, out, err, false);
    std::string call;
    for (const std::string& arg : c.args) call += arg + " ";
    EXPECT_EQ(status, c.status) << call << "\n" << err.str();
    EXPECT_NE(out.str().find(c.inOut), std::string::npos) << call << "\n" << out.str();
    EXPECT_NE(err.str().find(c.inErr), std::string::npos) << call << "\n" << err.str();
  }
}

}  // namespace
}  // namespace qv
