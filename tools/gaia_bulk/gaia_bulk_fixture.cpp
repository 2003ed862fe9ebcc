/*
 * Writes and generates Gaia DR3 bulk test files. WriteGaiaBulkFile puts the header from Header
 * first, then one row per BulkStar, in the order of kColumns. Missing values become "null", and
 * the derived columns pm and bp_rp are filled only when both of their inputs are present. It
 * writes the text plain or gzipped. GenerateSkyStars fills BulkStar values from a seeded
 * std::mt19937_64, so the same count and seed give the same stars.
 */
#include "gaia_bulk_fixture.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

namespace qv::fixture {

namespace {

// The header lines of a DR3 file, shortened: the YAML names the columns the table has.
const char* const kColumns[] = {
    "solution_id", "designation",      "source_id",        "random_index",     "ref_epoch",
    "ra",          "ra_error",         "dec",              "dec_error",        "parallax",
    "parallax_error", "pm",            "pmra",             "pmra_error",       "pmdec",
    "pmdec_error", "ruwe",             "phot_g_mean_mag",  "phot_bp_mean_mag", "phot_rp_mean_mag",
    "bp_rp",       "radial_velocity",  "l",                "b"};

// The YAML lines declare every column as float64. The line of comma-joined names that follows is
// the table's first row.
std::string Header() {
  std::string text = "# %ECSV 1.0\n# ---\n# delimiter: ','\n# datatype:\n";
  for (const char* name : kColumns) text += std::string("# - {name: ") + name + ", datatype: float64}\n";
  text += "# meta: !!omap\n# - {source: Gaia DR3}\n# schema: astropy-2.0\n";
  for (std::size_t i = 0; i < std::size(kColumns); ++i) text += (i ? "," : "") + std::string(kColumns[i]);
  return text + "\n";
}

// Appends a comma before the value, so each row must open with a field that has no trailing comma.
// An empty optional writes "null".
void Append(std::string& out, const std::optional<double>& value, const char* format) {
  out += ',';
  if (!value) {
    out += "null";
    return;
  }
  char text[48];
  std::snprintf(text, sizeof text, format, *value);
  out += text;
}

}  // namespace

bool WriteGaiaBulkFile(const std::string& path, const std::vector<BulkStar>& stars, bool gzipped) {
  std::string text = Header();
  for (const BulkStar& s : stars) {
    char lead[96];
    // Fills the first five columns: solution_id is constant, designation and source_id come from
    // sourceId, random_index is sourceId modulo a fixed number, and ref_epoch is 2016.0.
    std::snprintf(lead, sizeof lead, "375316653866487564,Gaia DR3 %llu,%llu,%llu,2016.0",
                  static_cast<unsigned long long>(s.sourceId), static_cast<unsigned long long>(s.sourceId),
                  static_cast<unsigned long long>(s.sourceId % 1811709770));
    text += lead;
    Append(text, s.ra, "%.15f");
    text += ",0.0312";
    Append(text, s.dec, "%.15f");
    text += ",0.0287";
    Append(text, s.parallax, "%.9f");
    // An error column is written only beside a present value, so every row keeps all 24 columns.
    text += s.parallax ? ",0.0412" : ",null";
    std::optional<double> pm;
    // The total motion, e.g. pmra 3 and pmdec 4 give pm 5.
    if (s.pmra && s.pmdec) pm = std::hypot(*s.pmra, *s.pmdec);
    Append(text, pm, "%.9f");
    Append(text, s.pmra, "%.9f");
    text += s.pmra ? ",0.05" : ",null";
    Append(text, s.pmdec, "%.9f");
    text += s.pmdec ? ",0.04" : ",null";
    text += ",1.02";
    Append(text, s.g, "%.6f");
    Append(text, s.bp, "%.6f");
    Append(text, s.rp, "%.6f");
    std::optional<double> colour;
    if (s.bp && s.rp) colour = *s.bp - *s.rp;
    Append(text, colour, "%.6f");
    Append(text, s.radialVelocity, "%.3f");
    text += ",123.456,-12.345\n";
  }
  if (!gzipped) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && ok;
  }
  // Mode "wb1" selects zlib compression level 1.
  gzFile file = gzopen(path.c_str(), "wb1");
  if (file == nullptr) return false;
  // The file is closed even after a short write, and a failure in either step makes the result
  // false.
  const bool ok = gzwrite(file, text.data(), static_cast<unsigned>(text.size())) ==
                  static_cast<int>(text.size());
  return gzclose(file) == Z_OK && ok;
}

std::vector<BulkStar> GenerateSkyStars(std::uint64_t count, std::uint32_t seed) {
  // Branches take different numbers of draws per star, so adding or removing one draw changes
  // every later star for the same seed.
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::normal_distribution<double> motion(0.0, 30.0);
  std::vector<BulkStar> stars;
  stars.reserve(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    BulkStar s;
    const double kind = unit(random);
    double ra = 360.0 * unit(random);
    // The arcsine of a uniform value in [-1, 1] spreads stars evenly by area, e.g. 0.5 gives 30
    // degrees.
    double dec = std::asin(2.0 * unit(random) - 1.0) * 180.0 / std::numbers::pi;
    if (kind < 0.04) {
      dec = 90.0 - 1.5 * unit(random);  // crowded about the north pole
    } else if (kind < 0.08) {
      dec = -90.0 + 1.5 * unit(random);  // and the south pole
    } else if (kind < 0.12) {
      // This gives 358.5 to 361.5 degrees, and fmod wraps the part past 360, e.g. 361 becomes 1.
      ra = std::fmod(360.0 + 3.0 * (unit(random) - 0.5), 360.0);  // across 0 h
      dec = 20.0 * (unit(random) - 0.5);
    }
    s.ra = ra;
    s.dec = dec;
    // The upper bits follow RA and i + 1 sets the low bits, so ids roughly grow with RA.
    s.sourceId = (static_cast<std::uint64_t>(ra * 1e5) << 35) + i + 1;
    s.g = 5.0 + 15.0 * unit(random);
    const double shape = unit(random);
    if (shape < 0.08) {
      // A two-parameter solution: no parallax, no motion.
    } else {
      // For shape from 0.08 to 0.15 the parallax lies in (-0.5, 0]. Above that, a product of two
      // uniforms favours small parallaxes below 20 mas.
      s.parallax = shape < 0.15 ? -0.5 * unit(random) : 20.0 * unit(random) * unit(random);
      // A few fast stars, arcseconds a year; near ones, as such stars are: far away they
      // would move at a good part of the speed of light.
      const bool fast = shape > 0.995;
      const double scale = fast ? 100.0 : 1.0;
      // This branch covers about 0.5 % of stars, with parallax 200 to 700 mas and motion sigma
      // 3000 mas/yr per component.
      if (fast) s.parallax = 200.0 + 500.0 * unit(random);
      // Within the 12.5''/yr the store holds: the fastest star known moves 10.4''/yr.
      s.pmra = std::clamp(motion(random) * scale, -8000.0, 8000.0);
      s.pmdec = std::clamp(motion(random) * scale, -8000.0, 8000.0);
      if (shape > 0.9) s.radialVelocity = 100.0 * (unit(random) - 0.5);
    }
    if (unit(random) > 0.05) {
      // BP minus RP lies between 1.0 and 1.8, with G between them.
      s.bp = *s.g + 0.4 + 0.5 * unit(random);
      s.rp = *s.g - 0.6 - 0.3 * unit(random);
    }
    // G is removed after BP and RP were derived from it, so such a star keeps its colours.
    if (unit(random) < 0.01) s.g.reset();
    stars.push_back(s);
  }
  return stars;
}

}  // namespace qv::fixture
