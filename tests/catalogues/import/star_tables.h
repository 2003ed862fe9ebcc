// Stars for the import tests and the tables the three sources write of them: the Gaia
// archive's CSV (quoted names and text, shuffled columns, CR LF), VizieR's tab-separated Gaia
// DR3 (comment lines, a units line and a dash line under the header, padded cells) and
// VizieR's CSV of Gaia DR3.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace qv::testing {

struct GaiaStar {
  std::uint64_t sourceId;
  std::optional<double> ra, dec;            // degrees, epoch 2016.0
  std::optional<double> pmra, pmdec;        // mas/yr (pmra times cos dec)
  std::optional<double> parallax;           // mas
  std::optional<double> radialVelocity;     // km/s
  std::optional<double> g;                  // magnitude
};

// Ordinary stars (proper motion below 100 mas/yr) all over the sky: at 0 h and just below
// 24 h, near both poles, with and without parallax and radial velocity, one of them fast in
// radial velocity and near.
inline std::vector<GaiaStar> OrdinaryStars() {
  return {
      {4295806720ULL, 0.0001, 0.5, 45.2, -30.1, 8.3, 25.0, 9.87},
      {2552928187080872832ULL, 359.9995, -0.0002, -99.0, 12.0, 3.1, -80.0, 11.2},
      {6917528997577384320ULL, 120.5, -89.2, 60.0, -40.0, 1.5, std::nullopt, 12.5},
      {1000000000000000001ULL, 200.25, 85.0, -70.0, 70.0, std::nullopt, std::nullopt, 13.0},
      {3000000000000000000ULL, 83.8, -5.4, 0.5, -0.2, -0.3, std::nullopt, 19.9},
      {4000000000000000000ULL, 310.1, 45.6, 95.0, 30.0, 25.0, 100.0, 7.1},
      {5000000000000000000ULL, 150.0, 20.0, 0.0, 0.0, 0.0, 0.0, 14.25},
  };
}

// Barnard's star and 61 Cyg A (Gaia DR3 4472832130942575872 and 1872046574983507456, with
// values close to those of DR3): fast and near, so that the perspective acceleration shows.
inline GaiaStar BarnardsStar() {
  return {4472832130942575872ULL, 269.448502525, 4.739420051, -801.551, 10362.394, 546.9759,
          -110.47, 8.1939};
}
inline GaiaStar SixtyOneCygniA() {
  return {1872046574983507456ULL, 316.748489, 38.763859, 4164.209, 3249.614, 286.0054, -65.74,
          4.7664};
}

inline std::string Number(const std::optional<double>& value) {
  if (!value) return "";
  char text[40];
  std::snprintf(text, sizeof text, "%.12g", *value);
  return text;
}

inline std::string GaiaArchiveCsv(const std::vector<GaiaStar>& stars) {
  std::string table =
      "\"designation\",\"phot_g_mean_mag\",\"dec\",\"ra\",\"source_id\",\"pmdec\",\"pmra\","
      "\"radial_velocity\",\"parallax\",\"ref_epoch\"\r\n";
  for (const GaiaStar& s : stars) {
    const std::string id = std::to_string(s.sourceId);
    table += "\"Gaia DR3 " + id + "\"," + Number(s.g) + "," + Number(s.dec) + "," +
             Number(s.ra) + "," + id + "," + Number(s.pmdec) + "," + Number(s.pmra) + "," +
             Number(s.radialVelocity) + "," + Number(s.parallax) + ",2016.0\r\n";
  }
  return table;
}

// The archive's columns as astropy writes a table by default: ECSV with a YAML header in
// comments and blank-separated cells, "" for an empty one.
inline std::string GaiaAstropyEcsv(const std::vector<GaiaStar>& stars) {
  std::string table =
      "# %ECSV 1.0\n# ---\n# datatype:\n# - {name: source_id, datatype: int64}\n"
      "# - {name: ra, unit: deg, datatype: float64}\n# - {name: dec, unit: deg, datatype: float64}\n"
      "# - {name: pmra, unit: mas / yr, datatype: float64}\n# - {name: pmdec, unit: mas / yr, datatype: float64}\n"
      "# - {name: parallax, unit: mas, datatype: float64}\n# - {name: radial_velocity, unit: km / s, datatype: float64}\n"
      "# - {name: phot_g_mean_mag, unit: mag, datatype: float32}\n# - {name: designation, datatype: string}\n"
      "# schema: astropy-2.0\n"
      "source_id ra dec pmra pmdec parallax radial_velocity phot_g_mean_mag designation\n";
  auto cell = [](const std::optional<double>& value) { return value ? Number(value) : std::string("\"\""); };
  for (const GaiaStar& s : stars) {
    table += std::to_string(s.sourceId) + " " + cell(s.ra) + " " + cell(s.dec) + " " + cell(s.pmra) + " " +
             cell(s.pmdec) + "  " + cell(s.parallax) + " " + cell(s.radialVelocity) + " " + cell(s.g) +
             " \"Gaia DR3 " + std::to_string(s.sourceId) + "\"\n";
  }
  return table;
}

// The same as a VOTable with TABLEDATA, on lines of its own or all on one line.
inline std::string GaiaVotable(const std::vector<GaiaStar>& stars, bool oneLine) {
  const char* end = oneLine ? "" : "\n";
  std::string table = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + end +
                      "<!-- Produced with astropy.io.votable -->" + end +
                      "<VOTABLE version=\"1.4\" xmlns=\"http://www.ivoa.net/xml/VOTable/v1.3\">" + end +
                      "<RESOURCE type=\"results\"><TABLE>" + end;
  for (const char* name : {"source_id", "ra", "dec", "pmra", "pmdec", "parallax", "radial_velocity", "phot_g_mean_mag"})
    table += std::string("<FIELD datatype=\"double\" name=\"") + name + "\"/>" + end;
  table += std::string("<DATA><TABLEDATA>") + end;
  auto cell = [](const std::optional<double>& value) { return value ? "<TD>" + Number(value) + "</TD>" : std::string("<TD/>"); };
  for (const GaiaStar& s : stars) {
    table += "<TR><TD> " + std::to_string(s.sourceId) + "</TD>" + cell(s.ra) + cell(s.dec) + cell(s.pmra) +
             cell(s.pmdec) + cell(s.parallax) + cell(s.radialVelocity) + cell(s.g) + "</TR>" + end;
  }
  return table + "</TABLEDATA></DATA></TABLE></RESOURCE></VOTABLE>" + end;
}

inline std::string VizierGaiaTsv(const std::vector<GaiaStar>& stars) {
  std::string table =
      "#\n#   VizieR Astronomical Server vizier.cds.unistra.fr\n#RESOURCE=yCat_1355\n"
      "#Name: I/355\n\n"
      "RA_ICRS\tDE_ICRS\tSource\tPlx\tpmRA\tpmDE\tRV\tGmag\n"
      "deg\tdeg\t\tmas\tmas/yr\tmas/yr\tkm/s\tmag\n"
      "---------------\t---------------\t-------------------\t---------\t---------\t"
      "---------\t-------\t---------\n";
  for (const GaiaStar& s : stars) {
    table += " " + Number(s.ra) + "\t" + Number(s.dec) + " \t" + std::to_string(s.sourceId) +
             "\t" + Number(s.parallax) + "\t" + Number(s.pmra) + "\t" + Number(s.pmdec) + "\t" +
             Number(s.radialVelocity) + "\t" + Number(s.g) + "\n";
  }
  return table + "\n";
}

inline std::string VizierGaiaCsv(const std::vector<GaiaStar>& stars) {
  std::string table = "\"Gmag\",\"Source\",\"RA_ICRS\",\"DE_ICRS\",\"pmRA\",\"pmDE\",\"Plx\",\"RV\"\n";
  for (const GaiaStar& s : stars) {
    table += Number(s.g) + "," + std::to_string(s.sourceId) + "," + Number(s.ra) + "," +
             Number(s.dec) + "," + Number(s.pmra) + "," + Number(s.pmdec) + "," +
             Number(s.parallax) + "," + Number(s.radialVelocity) + "\n";
  }
  return table;
}

}  // namespace qv::testing
