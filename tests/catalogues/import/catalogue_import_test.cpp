// Tables of the three sources converted into text catalogues: the lines that come out, the
// summary, the places against ERFA's space motion once the program has read the catalogue
// and carried its stars to an epoch, and the tables that must be refused.
#include "catalogues/import/catalogue_import_file.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "catalogues/import/catalog_tool.h"
#include "catalogues/text_catalogue_line.h"
#include "platform/host/files.h"
#include "reduction/position_propagation.h"
#include "star_tables.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

using import::ImportCatalogueFile;
using import::ImportOptions;
using import::ImportOutcome;
using testing::GaiaStar;

// Milliarcseconds to radians: ERFA_DAS2R converts arcseconds, so it is divided by 1000.
constexpr double kMasToRad = ERFA_DAS2R / 1000.0;

// Splits text at '\n' and drops a trailing '\r', so a catalogue written with CRLF compares equal
// to plain strings. A last line without a newline is still kept, and empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The outcome of one import and the lines of the file it wrote. The lines stay empty when no
// output file can be read back.
struct Converted {
  ImportOutcome outcome;
  std::vector<std::string> lines;
};

// Each call writes the table under `name` in a fresh temporary directory and converts it with no
// progress callback. It then reads FIELD.CAT back, so successive calls never see each other's
// files.
Converted Convert(const std::string& table, const ImportOptions& options = {},
                  const char* name = "extract.csv") {
  testing::TempDir dir;
  const std::string output = dir.path() + "FIELD.CAT";
  Converted converted;
  converted.outcome = ImportCatalogueFile(dir.Write(name, table), output, options, {});
  // When the file cannot be read, the optional is empty and the lines stay empty, as after a
  // refused table.
  if (const auto text = ReadWholeFile(output)) converted.lines = Lines(*text);
  return converted;
}

// The place of the star at `epoch` as ERFA's rigorous space motion gives it from the Gaia
// values at 2016.0 (right ascension and declination in radians).
void ErfaPlace(const GaiaStar& s, double epoch, double& ra, double& dec) {
  const double dec0 = *s.dec * ERFA_DD2R;
  double pmr2 = 0.0, pmd2 = 0.0, px2 = 0.0, rv2 = 0.0;
  // Gaia's pmra already holds the factor cos(dec), and ERFA wants the rate of right ascension
  // itself, hence the division by cos(dec0). The parallax goes from mas to arcseconds, and an
  // absent parallax or radial velocity becomes 0. The epochs are two-part Julian Dates: the start
  // is J2000 plus 16 Julian years (2016.0), the end J2000 plus (epoch - 2000) years.
  const int status = eraPmsafe(*s.ra * ERFA_DD2R, dec0, *s.pmra / std::cos(dec0) * kMasToRad,
                               *s.pmdec * kMasToRad, s.parallax.value_or(0.0) / 1000.0,
                               s.radialVelocity.value_or(0.0), ERFA_DJ00, 16.0 * ERFA_DJY,
                               ERFA_DJ00, (epoch - 2000.0) * ERFA_DJY, &ra, &dec, &pmr2, &pmd2,
                               &px2, &rv2);
  // Negative statuses are failures; zero and positive ones are accepted. The ASSERT is allowed
  // here only because the helper returns void, and it ends this helper, not the calling test.
  ASSERT_GE(status, 0);
}

// The catalogue line read back by the program's reader and carried to `epoch` the way the
// measurement carries its reference stars (no parallax, no radial motion); the distance to
// ERFA's place in milliarcseconds.
double OffsetFromErfa(const std::string& line, const GaiaStar& s, double epoch) {
  StarDataType star;
  // The line must read as a star; otherwise `star` holds no usable place.
  const CatalogueLineResult result = ParseCatalogueLine(line, star);
  EXPECT_EQ(result.kind, CatalogueLineResult::kStar) << line;
  // Both stay zero because the catalogue line carries neither a parallax nor a radial motion.
  float parallax = 0.0f, radialMotion = 0.0f;
  // The place is carried from the catalogue's epoch 2000.0 to `epoch`, and star.Ra (hours) and
  // star.De (degrees) are overwritten in place.
  PosEpoch(2000.0, epoch, star.Ra, star.De, parallax, star.pmRa, star.pmDe, radialMotion);
  double ra = 0.0, dec = 0.0;
  ErfaPlace(s, epoch, ra, dec);
  // Hours times 15 give degrees, then radians. eraSeps gives radians, and dividing by kMasToRad
  // turns them into milliarcseconds.
  return eraSeps(star.Ra * 15.0 * ERFA_DD2R, star.De * ERFA_DD2R, ra, dec) / kMasToRad;
}

// Among the epochs, 2000.0 checks the written place itself and 2016.0 checks Gaia's own epoch.
// 2026.0 and 2050.0 check the written motion.
TEST(CatalogueImport, OrdinaryStarsAgreeWithErfaAfterThePropagation) {
  const std::vector<GaiaStar> stars = testing::OrdinaryStars();
  const Converted converted = Convert(testing::GaiaArchiveCsv(stars));
  ASSERT_TRUE(converted.outcome.ok) << converted.outcome.error;
  // One line per row in the order of the table, so lines[n] belongs to stars[n].
  ASSERT_EQ(converted.lines.size(), stars.size());
  for (std::size_t n = 0; n < stars.size(); ++n) {
    for (double epoch : {2000.0, 2016.0, 2026.0, 2050.0}) {
      EXPECT_LT(OffsetFromErfa(converted.lines[n], stars[n], epoch), 1.0)
          << converted.lines[n] << " at " << epoch;
    }
  }
}

// The figures the README gives for the drift of the two nearby fast stars at 2026.0 (mas):
// the catalogue holds no parallax and no radial velocity, so the change of their proper
// motion from 2000.0 on is lost.
constexpr double kBarnardDriftAt2026 = 434.0;
constexpr double kSixtyOneCygniDriftAt2026 = 69.0;

// The catalogue keeps only the linear motion from 2000.0. For these close, fast stars the offset
// from ERFA at 2026.0 is therefore the expected drift, within 1 mas, not an error.
TEST(CatalogueImport, NearbyFastStarsDriftAsTheReadmeSays) {
  const GaiaStar barnard = testing::BarnardsStar();
  const GaiaStar cygni = testing::SixtyOneCygniA();
  const Converted converted = Convert(testing::GaiaArchiveCsv({barnard, cygni}));
  ASSERT_TRUE(converted.outcome.ok) << converted.outcome.error;
  // The lines come in input order: Barnard's Star first, then 61 Cygni A.
  ASSERT_EQ(converted.lines.size(), 2u);
  // At 2000.0 the catalogue's own place is ERFA's.
  EXPECT_LT(OffsetFromErfa(converted.lines[0], barnard, 2000.0), 1.0);
  EXPECT_LT(OffsetFromErfa(converted.lines[1], cygni, 2000.0), 1.0);
  EXPECT_NEAR(OffsetFromErfa(converted.lines[0], barnard, 2026.0), kBarnardDriftAt2026, 1.0);
  EXPECT_NEAR(OffsetFromErfa(converted.lines[1], cygni, 2026.0), kSixtyOneCygniDriftAt2026, 1.0);
}

// The Gaia archive's CSV and VizieR's TSV and CSV of the same stars must give the same lines, byte
// for byte.
TEST(CatalogueImport, TheThreeFormsOfGaiaGiveTheSameCatalogue) {
  const std::vector<GaiaStar> stars = testing::OrdinaryStars();
  const Converted archive = Convert(testing::GaiaArchiveCsv(stars));
  const Converted tsv = Convert(testing::VizierGaiaTsv(stars), {}, "vizier.tsv");
  const Converted csv = Convert(testing::VizierGaiaCsv(stars));
  ASSERT_TRUE(archive.outcome.ok) << archive.outcome.error;
  ASSERT_TRUE(tsv.outcome.ok) << tsv.outcome.error;
  ASSERT_TRUE(csv.outcome.ok) << csv.outcome.error;
  EXPECT_EQ(tsv.lines, archive.lines);
  EXPECT_EQ(csv.lines, archive.lines);
  // The rows counted equal the stars, so VizieR's header lines are not counted as rows.
  EXPECT_EQ(tsv.outcome.summary.rows, stars.size());
}

// astropy's ECSV and a VOTable with TABLEDATA give the catalogue of the archive's CSV.
TEST(CatalogueImport, EcsvAndVotableGiveTheSameCatalogue) {
  const std::vector<GaiaStar> stars = testing::OrdinaryStars();
  const Converted archive = Convert(testing::GaiaArchiveCsv(stars));
  ASSERT_TRUE(archive.outcome.ok) << archive.outcome.error;
  // The ECSV with commas is the archive CSV behind an ECSV header that declares the comma
  // delimiter. One VOTable puts its whole XML on a single line.
  const struct {
    const char* what;
    std::string table;
  } forms[] = {
      {"ECSV", testing::GaiaAstropyEcsv(stars)},
      {"ECSV with commas", std::string("# %ECSV 1.0\n# ---\n# delimiter: ','\n") + testing::GaiaArchiveCsv(stars)},
      {"VOTable", testing::GaiaVotable(stars, false)},
      {"VOTable on one line", testing::GaiaVotable(stars, true)},
  };
  for (const auto& form : forms) {
    // The trace names the form in any failure of this pass of the loop.
    SCOPED_TRACE(form.what);
    const Converted converted = Convert(form.table);
    ASSERT_TRUE(converted.outcome.ok) << converted.outcome.error;
    EXPECT_EQ(converted.lines, archive.lines);
    EXPECT_EQ(converted.outcome.summary.rows, stars.size());
  }
}

TEST(CatalogueImport, LinesComeOutAsTheReaderWantsThem) {
  // A star without motion keeps its place; its source_id 5000000000000000000 is 11ZK02PZLMWOW
  // in base 36 (the designation stops at 13 characters, the numbers begin in column 17).
  const std::vector<GaiaStar> stars = {
      {5000000000000000000ULL, 150.0, 20.0, 0.0, 0.0, 0.0, 0.0, 14.25},
      {4295806720ULL, 250.0, -30.0, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
       20.7},  // no motion given (a two-parameter solution), clipped to 20
      {7ULL, 0.0, 89.999, 300.0, 0.0, 2.0, std::nullopt, 5.0},  // motion beyond 20 s/yr
  };
  const Converted converted = Convert(testing::GaiaArchiveCsv(stars));
  ASSERT_TRUE(converted.outcome.ok) << converted.outcome.error;
  ASSERT_EQ(converted.lines.size(), 3u);
  // 150 degrees / 15 = 10 h. A star with zero motion keeps the long form, with the right ascension
  // motion to 7 decimals and the declination motion to 6.
  EXPECT_EQ(converted.lines[0],
            "11ZK02PZLMWOW   10 00 00.00000 +20 00 00.0000 0.0000000 0.000000 14.250");
  // 250 degrees / 15 = 16 h 40 m. Without motion the two motion fields are left out (the short
  // form), and the magnitude 20.7 is written as 20.000.
  EXPECT_EQ(converted.lines[1], "1Z1M1OG         16 40 00.00000 -30 00 00.0000 20.000");
  EXPECT_EQ(converted.lines[2].substr(0, 16), "7               ");
  // The pmra of 300 mas/yr at +89.999 becomes a right ascension rate of 0.3 / cos(89.999 deg) /
  // 15, about 1146 s/yr, beyond the writer's range, so the short form is used. It has 16 columns
  // of designation, 14 + 1 + 14 + 1 for the place and "5.000": 51 characters.
  EXPECT_EQ(converted.lines[2].size(), 51u) << "short form: " << converted.lines[2];
  const import::ImportSummary& s = converted.outcome.summary;
  EXPECT_EQ(s.written, 3u);
  // Only the star with empty motion counts here. The star with zero motion counts in neither of
  // these two figures.
  EXPECT_EQ(s.withoutMotion, 1u);
  EXPECT_EQ(s.motionOutOfRange, 1u);
}

// UCAC4's a.mag is preferred over f.mag when both are given (10.512, not 10.400). The columns may
// stand in any order, since pmRA comes before RAJ2000 here.
TEST(CatalogueImport, Ucac4FromVizier) {
  // Epoch 2000.0: the places go through unchanged. An empty motion gives the short form, an
  // empty aperture magnitude falls back to the model-fit one.
  const std::string table =
      "#\n#   VizieR Astronomical Server\n#RESOURCE=yCat_1322\n\n"
      "UCAC4\tpmRA\tRAJ2000\tDEJ2000\tf.mag\ta.mag\tpmDE\n"
      "\tmas/yr\tdeg\tdeg\tmag\tmag\tmas/yr\n"
      "----------\t------\t-----------\t-----------\t------\t------\t------\n"
      "001-000003\t   1.5\t 83.8186000\t-05.3897000\t10.400\t10.512\t  -2.3\n"
      "452-123456\t      \t 10.0000000\t+62.5000000\t12.100\t12.250\t      \n"
      "452-123457\t -12.0\t 10.0000000\t+62.5000000\t13.200\t      \t   0.0\n";
  const Converted converted = Convert(table, {}, "ucac4.tsv");
  ASSERT_TRUE(converted.outcome.ok) << converted.outcome.error;
  ASSERT_EQ(converted.lines.size(), 3u);
  // 83.8186 deg / 15 = 5.587907 h = 5 h 35 m 16.464 s. The pmRA of 1.5 mas/yr becomes 0.0015 / 15
  // / cos(5.3897 deg) = 0.0001004 s of time per year. The pmDE of -2.3 mas/yr becomes -0.002300
  // arcsec per year.
  EXPECT_EQ(converted.lines[0],
            "U4 001-000003   05 35 16.46400 -05 23 22.9200 0.0001004 -0.002300 10.512");
  EXPECT_EQ(converted.lines[1], "U4 452-123456   00 40 00.00000 +62 30 00.0000 12.250");
  // -12 mas/yr at +62.5 gives -0.012 / 15 / cos(62.5 deg) = -0.0017325 s/yr. The empty a.mag falls
  // back to the f.mag of 13.200.
  EXPECT_EQ(converted.lines[2],
            "U4 452-123457   00 40 00.00000 +62 30 00.0000 -0.0017325 0.000000 13.200");
  EXPECT_EQ(converted.outcome.summary.withoutMotion, 1u);
}

// The rows are the seven ordinary stars and three damaged ones. The five reasons add up to the 10
// rows, so each row is counted under one reason only.
TEST(CatalogueImport, EmptyCellsAndLimitsAreCountedInTheSummary) {
  std::vector<GaiaStar> stars = testing::OrdinaryStars();  // magnitudes 7.1 to 19.9
  // Rows 11 and 12 lack all or part of their place and both count under noPosition. Row 13 lacks
  // its magnitude.
  stars.push_back({11ULL, std::nullopt, std::nullopt, 1.0, 1.0, 1.0, 1.0, 10.0});
  stars.push_back({12ULL, 10.0, std::nullopt, 1.0, 1.0, 1.0, 1.0, 10.0});
  stars.push_back({13ULL, 10.0, 10.0, 1.0, 1.0, 1.0, 1.0, std::nullopt});
  ImportOptions options;
  options.magnitudeLimit = 13.0;
  // 20 degrees around 0 h +0: the first two ordinary stars and nothing else.
  options.field = ImportOptions::Field{0.0, 0.0, 20.0};
  const Converted converted = Convert(testing::GaiaArchiveCsv(stars), options);
  ASSERT_TRUE(converted.outcome.ok) << converted.outcome.error;
  const import::ImportSummary& s = converted.outcome.summary;
  EXPECT_EQ(s.rows, 10u);
  EXPECT_EQ(s.noPosition, 2u);
  EXPECT_EQ(s.noMagnitude, 1u);
  EXPECT_EQ(s.fainter, 2u);  // 14.25 and 19.9
  EXPECT_EQ(s.outsideField, 3u);
  EXPECT_EQ(s.written, 2u);
  ASSERT_EQ(converted.lines.size(), 2u);
}

TEST(CatalogueImport, AStarListedTwiceIsWrittenOnce) {
  std::vector<GaiaStar> stars = testing::OrdinaryStars();
  // Three repeats: stars[2] once, stars[0] twice.
  stars.push_back(stars[2]);
  stars.push_back(stars[0]);
  stars.push_back(stars[0]);
  const Converted converted = Convert(testing::GaiaArchiveCsv(stars));
  ASSERT_TRUE(converted.outcome.ok) << converted.outcome.error;
  EXPECT_EQ(converted.outcome.summary.repeated, 3u);
  EXPECT_EQ(converted.outcome.summary.written, 7u);
  ASSERT_EQ(converted.lines.size(), 7u);
  const Converted once = Convert(testing::GaiaArchiveCsv(testing::OrdinaryStars()));
  // Dropping the repeats keeps the first listing of each star in its place, so the lines equal
  // those of the table without repeats.
  EXPECT_EQ(converted.lines, once.lines);
}

// A repeated star at another place, a column named twice and magnitudes beyond 20 are said in
// the summary; the first place and the first column are taken, the magnitude written 20.000.
TEST(CatalogueImport, OdditiesOfTheTableAreWarnedOf) {
  std::vector<GaiaStar> stars = testing::OrdinaryStars();
  stars.push_back(stars[0]);       // listed again at the same place
  stars.push_back(stars[1]);
  stars.back().dec = *stars.back().dec + 0.001;  // and at another
  // Star 7 at magnitude 20.7 and its repeat. The repeat is dropped as a repeat, so
  // clippedMagnitude stays 1.
  stars.push_back({7ULL, 10.0, 10.0, 1.0, 1.0, 1.0, 1.0, 20.7});
  stars.push_back(stars.back());   // a clipped magnitude listed again counts once
  std::string table = testing::GaiaArchiveCsv(stars);
  // A second column "RA" (another letter case) with nonsense in it: the first is read.
  std::string withTwice;
  // Only the first line, the header, gets the second column named "RA"; every data row gets "-5".
  // Each line ends in CRLF.
  for (const std::string& line : Lines(table)) withTwice += line + (withTwice.empty() ? ",\"RA\"" : ",-5") + "\r\n";
  const Converted converted = Convert(withTwice);
  ASSERT_TRUE(converted.outcome.ok) << converted.outcome.error;
  const import::ImportSummary& s = converted.outcome.summary;
  // The three repeats are stars[0], stars[1] and star 7. Only the one of stars[1], with its
  // declination moved 0.001 degrees, lies at another place.
  EXPECT_EQ(s.repeated, 3u);
  EXPECT_EQ(s.repeatedElsewhere, 1u);
  EXPECT_EQ(s.clippedMagnitude, 1u);
  ASSERT_EQ(s.warnings.size(), 1u);
  EXPECT_EQ(s.warnings[0], "The column RA is named twice: the first of them (column 4) was read.");
  // The last line written is star 7's first listing, with its magnitude clipped.
  EXPECT_EQ(converted.lines.back().substr(converted.lines.back().size() - 6), "20.000");

  testing::TempDir dir;
  const std::string input = dir.Write("t.csv", withTwice);
  std::ostringstream out, err;
  // The same table through the command line: the warnings do not change the status of 0, and they
  // are printed to the standard output.
  ASSERT_EQ(import::RunCatalogTool({"import", input, "-o", dir.path() + "F.CAT"}, out, err, false), 0) << err.str();
  EXPECT_NE(out.str().find("of them with the magnitude clipped to 20             1\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Warning: The column RA is named twice"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Warning: 1 of the stars listed before are listed at another place"), std::string::npos)
      << out.str();
}

TEST(CatalogueImport, TablesThatCannotBeConvertedAreRefusedNamingLineAndColumn) {
  const std::string good = testing::GaiaArchiveCsv(testing::OrdinaryStars());
  // The first line of a good archive CSV, with its newline, so the broken rows below sit under a
  // genuine header of 10 cells.
  const std::string header = good.substr(0, good.find('\n') + 1);
  // The start of a FITS frame, with bytes of its data.
  const char kNotATable[] = "SIMPLE  =                    T\0\0\x01\xff";
  struct Case {
    const char* what;
    std::string table;
    std::vector<std::string> expected;  // parts of the message
  };
  const Case cases[] = {
      {"a missing column", "source_id,ra,dec,pmra,phot_g_mean_mag\n1,10,10,1,10\n",
       {"Line 1", "Gaia DR3 from the Gaia archive", "no column pmdec"}},
      {"an unknown table", "name,x,y\nM31,10,41\n",
       {"Line 1", "does not name the columns", "source_id", "RA_ICRS", "UCAC4", "a.mag"}},
      {"a FITS file", std::string(kNotATable, sizeof kNotATable - 1), {"Line 1", "A FITS file is not read"}},
      {"a gzipped file", std::string("\x1f\x8b\x08\0\0\0", 6), {"A gzipped file is not read", "gunzip"}},
      {"a Parquet file", "PAR1\x15\x04", {"A Parquet file is not read"}},
      {"a VOTable with BINARY2 data",
       "<?xml version=\"1.0\"?>\n<VOTABLE><RESOURCE><TABLE><FIELD name=\"ra\" datatype=\"double\"/>\n"
       "<DATA><BINARY2><STREAM encoding=\"base64\">AAAA</STREAM></BINARY2></DATA></TABLE></RESOURCE></VOTABLE>\n",
       {"A VOTable with BINARY2 data is not read"}},
      {"a VOTable of other columns",
       "<VOTABLE><RESOURCE><TABLE><FIELD name=\"x\"/><DATA><TABLEDATA><TR><TD>1</TD></TR></TABLEDATA></DATA>"
       "</TABLE></RESOURCE></VOTABLE>",
       {"does not name the columns"}},
      {"a VOTable cut short", testing::GaiaVotable(testing::OrdinaryStars(), false).substr(0, 200),
       {"VOTable holds no TABLEDATA"}},
      {"broken XML", "<VOTABLE><RESOURCE><TABLE></RESOURCE>\n", {"XML of the VOTable is broken"}},
      {"XML that is no VOTable", "<?xml version=\"1.0\"?>\n<html><body/></html>\n", {"no VOTable is not read"}},
      {"an empty file", "", {"no header line"}},
      {"text in a number column", header + "\"x\",9.1,10.5,20.25,17,-3.0,abc,,1.2,2016.0\r\n",
       {"Line 2 (row 1 of the table), column pmra: \"abc\" is not a number."}},
      {"a place out of range", header + "\"x\",9.1,95,20.25,17,-3.0,1,,1.2,2016.0\r\n",
       {"Line 2", "column dec", "\"95\" is outside -90..90"}},
      {"a row with a cell too many", header + "\"x\",9.1,10.5,20.25,17,-3.0,1,,1.2,2016.0,7\r\n",
       {"Line 2", "11 cells, the header 10"}},
      {"quotes that do not pair up", header + "\"x,9.1,10.5,20.25,17,-3.0,1,,1.2,2016.0\r\n",
       {"Line 2", "quotes"}},
      {"a source_id that is no number", header + "\"x\",9.1,10.5,20.25,1e5,-3.0,1,,1.2,2016.0\r\n",
       {"Line 2", "column source_id", "is not a Gaia source_id"}},
      {"a UCAC4 number of another form", "UCAC4,RAJ2000,DEJ2000,pmRA,pmDE,a.mag\nX-1,1,1,1,1,1\n",
       {"Line 2", "column UCAC4", "zzz-nnnnnn"}},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    const std::string output = dir.path() + "FIELD.CAT";
    // An older catalogue is already in place, to show that a refused table leaves it untouched.
    dir.Write("FIELD.CAT", "an older catalogue\r\n");
    const ImportOutcome outcome =
        ImportCatalogueFile(dir.Write("t.csv", c.table), output, {}, {});
    EXPECT_FALSE(outcome.ok) << c.what;
    for (const std::string& part : c.expected) {
      EXPECT_NE(outcome.error.find(part), std::string::npos)
          << c.what << ": \"" << part << "\" not in: " << outcome.error;
    }
    // Nothing is written: the older file stays as it was, no temporary file is left.
    EXPECT_EQ(ReadWholeFile(output).value_or(""), "an older catalogue\r\n") << c.what;
    // No file named after the output plus ".part" may remain either.
    EXPECT_FALSE(FileExists(output + ".part")) << c.what;
  }
}

TEST(CatalogueImport, MissingInputAndUnwritableOutputAreReported) {
  testing::TempDir dir;
  ImportOutcome outcome =
      ImportCatalogueFile(dir.path() + "none.csv", dir.path() + "FIELD.CAT", {}, {});
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.error.find("Cannot open"), std::string::npos) << outcome.error;
  // A table of no stars still has its header, so the failure can come only from the output
  // directory that does not exist.
  outcome = ImportCatalogueFile(dir.Write("t.csv", testing::GaiaArchiveCsv({})),
                                dir.path() + "no/such/dir/FIELD.CAT", {}, {});
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.error.find("Cannot create"), std::string::npos) << outcome.error;
}

TEST(CatalogueImport, ProgressIsReportedWithTheLinesRead) {
  testing::TempDir dir;
  std::vector<GaiaStar> stars(70000, testing::OrdinaryStars()[0]);
  // Each copy gets its own source_id, 1 to 70000, so none of them counts as a repeat.
  for (std::size_t n = 0; n < stars.size(); ++n) stars[n].sourceId = n + 1;
  std::vector<std::uint64_t> reported;
  const ImportOutcome outcome = ImportCatalogueFile(
      dir.Write("t.csv", testing::GaiaArchiveCsv(stars)), dir.path() + "F.CAT", {},
      [&reported](std::uint64_t lines) { reported.push_back(lines); });
  ASSERT_TRUE(outcome.ok) << outcome.error;
  ASSERT_FALSE(reported.empty());
  // The first report comes at 65536 lines (2^16). The last gives all 70001 lines read: the header
  // and 70000 rows.
  EXPECT_EQ(reported.front(), 65536u);
  EXPECT_EQ(reported.back(), 70001u);
}

TEST(CatalogTool, CommandLine) {
  testing::TempDir dir;
  const std::string table = dir.Write("t.csv", testing::GaiaArchiveCsv(testing::OrdinaryStars()));
  const std::string output = dir.path() + "FIELD.CAT";
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* inOut;  // expected in the standard output
    const char* inErr;  // expected in the error output
  };
  // Status 2 marks a wrong call, 1 a failed import or an unknown designation, 0 success.
  const Case cases[] = {
      {{}, 2, "", "Usage:"},
      {{"--help"}, 0, "quelvara-catalog import FILE -o FIELD.CAT", ""},
      {{"convert"}, 2, "", "unknown command \"convert\""},
      {{"import", table}, 2, "", "needs -o"},
      {{"import", "-o", output}, 2, "", "needs the table"},
      {{"import", table, "-o", output, "--radius", "2"}, 2, "", "go together"},
      {{"import", table, "-o", output, "--center", "25:00:00", "+10:00:00", "--radius", "2"}, 2,
       "", "is no place"},
      {{"import", table, "-o", output, "--mag-limit", "bright"}, 2, "", "is not a magnitude"},
      {{"import", table, "-o", output, "--frobnicate"}, 2, "", "Unknown argument"},
      {{"import", dir.path() + "none.csv", "-o", output}, 1, "", "Nothing was written."},
      {{"import", table, "-o", output, "--mag-limit", "13", "--center", "0:00:00", "-0:30:00",
        "--radius", "20"},
       0, "stars written                                          2", ""},
      {{"source", "11ZK02PZLMWOW"}, 0, "Gaia DR3 5000000000000000000", ""},
      {{"source", "U4 452-123456"}, 0, "UCAC4 452-123456", ""},
      {{"source", "not-a-name!"}, 1, "", "is not a designation"},
      // No zone above 900, no Gaia id 0.
      {{"source", "U4 901-000001"}, 1, "", "is not a designation"},
      {{"source", "0"}, 1, "", "is not a designation"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    const int status = import::RunCatalogTool(c.args, out, err, false);
    std::string call;
    for (const std::string& arg : c.args) call += arg + " ";
    EXPECT_EQ(status, c.status) << call << "\n" << err.str();
    // An empty expectation always matches, because find("") gives 0, so "" means nothing is
    // required on that stream.
    EXPECT_NE(out.str().find(c.inOut), std::string::npos) << call << "\n" << out.str();
    EXPECT_NE(err.str().find(c.inErr), std::string::npos) << call << "\n" << err.str();
  }
}

}  // namespace
}  // namespace qv
