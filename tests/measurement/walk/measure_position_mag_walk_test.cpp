// Measure Position & Mag from the keys to the report files, on the generated frame.
#include <cmath>
#include <string>
#include <vector>

#include "measurement_walk_fixture.h"

namespace qv {
namespace {

const std::string kRule79(79, '\xC4');

// The header of REPORT.TXT and AREPORT.TXT up to the column heading, for the settings of
// the fixture on the fixed day 1999 March 5.
const std::vector<std::string> kReportHeaderStart = {
    "",
    " Quelvara Test Observatory",
    "                                                            1999 March 5",
    "   Observatory Code:       999",
    "   Longitude:        11.5000\xF8" "E    p cos \xED': +0.68008",
    "   Latitude:         47.2500\xF8" "N    p sin \xED': +0.73079",
    "   Height:              520.0m",
    "",
    "   0.40-m f/4.5 reflector + CCD, GSC reference stars (J2000.0).",
    "",
    " Postal adress:",
    "",
    "   John Henry Smith",
    "   1 Observatory Road",
    "   Sternwarte",
    "   Nowhere",
    "",
    "",
};

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<std::string> kReport = Joined(
    kReportHeaderStart,
    {" Object        Date    U.T.     R.A.  (2000.0)  Decl.   Mag.   Observer", kRule79,
     " QV0001      2026 03 14.90778  10 12 05.44 -00 17 23.4  13.0R  J. H. Smith"});

const std::vector<std::string> kCReport = {
    "",
    "COD 999",
    "CON John Henry Smith, 1 Observatory Road, Sternwarte, Nowhere [jhs@example.org]",
    "OBS J. H. Smith",
    "MEA J. H. Smith",
    "TEL 0.40-m f/4.5 reflector + CCD",
    "NET GSC-1.1",
    "ACK CREPORT file created 1999 03 05, 00:21:30",
    "AC2 jhs@example.org",
    "",
    "     QV0001   C2026 03 14.90778 10 12 05.44 -00 17 23.4          13.0 R      999",
};

const std::vector<std::string> kAReport = Joined(
    kReportHeaderStart,
    {"Object          Date    U.T.     R.A.  (2000.0)  Decl.  Uncertainties (\")", kRule79,
     "     QV0001   C2026 03 14.90778 10 12 05.44 -00 17 23.4    0.00  0.00"});

const std::vector<std::string> kLog = {
    "",
    "     Time: 2026 03 14.90778                                (EROS0314.FIT)",
    "",
    "                            \xE0         d\xE0        \xEB        d\xEB    mag    dmag ",
    "     # Object            h  m   s      \"     \xF8  '   \"     \"                 ",
    "    " + std::string(73, '\xC4'),
    "       Center           10 12 00.08        -00 14 59.3       ",
    "     1 GSC 0240 0011    10 12 21.32  +0.0  -00 12 54.3  +0.0  11.62   +0.00",
    "     2 GSC 0240 0012    10 11 46.18  +0.0  -00 10 59.0  +0.0  12.05   +0.00",
    "     3 GSC 0240 0013    10 12 00.06  +0.0  -00 14 01.9  +0.0  12.48   +0.00",
    "     4 GSC 0240 0014    10 12 11.47  +0.0  -00 18 45.5  +0.0  11.91   +0.00",
    "     5 GSC 0240 0015    10 11 41.47  +0.0  -00 17 06.5  +0.0  12.87   +0.00",
    "     6 GSC 0240 0016    10 12 03.91  +0.0  -00 16 20.7  +0.0  13.22   +0.00",
    "       Object           10 12 05.44        -00 17 23.4        13.04        ",
    "    ",
    "     Mean Residuals:  d\xE0 = 0.00\"       Centroid:  N =  72",
    "                      d\xEB = 0.00\"                  I = 0.0\xE5",
    "                    dmag = 0.00mag",
    "",
    "",
};

const std::vector<std::string> kAdes = {
    "# version=2022",
    "# observatory",
    "! mpcCode 999",
    "! name Quelvara Test Observatory",
    "# submitter",
    "! name J. H. Smith",
    "! institution 1 Observatory Road, Sternwarte, Nowhere",
    "# observers",
    "! name J. H. Smith",
    "# measurers",
    "! name J. H. Smith",
    "# telescope",
    "! name 0.40-m f/4.5 reflector",
    "! design Reflector",
    "! aperture 0.40",
    "! detector CCD",
    "permID|provID|trkSub|mode|stn|obsTime|ra|dec|rmsRA|rmsDec|astCat|mag|band|photCat",
    // No elements: the object under its temporary designation. On a noiseless frame the
    // uncertainty is the floor of the place's error (it was left out as 0); the time carries
    // its milliseconds.
    "||QV0001|CCD|999|2026-03-14T21:47:12.000Z|153.02268|-0.28984|0.030|0.030|GSC1.1|13.0|R|GSC1.1",
};

void ExpectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected,
                 const std::string& file) {
  ASSERT_EQ(actual.size(), expected.size()) << file;
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << file << " line " << i + 1;
}

TEST_F(MeasurementWalkTest, PositionAndMagnitudeOfTheGeneratedFrameReachTheReports) {
  ASSERT_TRUE(WriteFileReplacing(kReportSettingsFileName, "EMail=jhs@example.org\r\n"));
  LoadField();
  MeasureAll(true);
  Later([this] {
    EXPECT_TRUE(Shows("Position: 2026 03 14.90778")) << Screen();
    EXPECT_TRUE(Shows(" 6 GSC 0240 0016    10 12 03.91  +0.0  -00 16 20.7  +0.0  13.22   +0.00")) << Screen();
    EXPECT_TRUE(Shows("Accept")) << Screen();
  });
  Enter();  // Accept
  NameTheObject();
  Later([] {
    EXPECT_TRUE(tui::CommandEnabled(cmRemeasure));
    EXPECT_TRUE(tui::CommandEnabled(cmDisplayInfo));
    EXPECT_FALSE(firstSave);
    EXPECT_EQ(Image->Param.Bkground, testing::GeneratedField::kSky - 50);  // the view as it was
  });
  Key(AltLetterKey('X'));
  RunQuelvara({});
  ExpectLines(Lines("REPORT.TXT"), kReport, "REPORT.TXT");
  ExpectLines(Lines("CREPORT.TXT"), kCReport, "CREPORT.TXT");
  ExpectLines(Lines("AREPORT.TXT"), kAReport, "AREPORT.TXT");
  ExpectLines(Lines("QUELVARA.LOG"), kLog, "QUELVARA.LOG");
  ExpectLines(Lines("ADES.PSV"), kAdes, "ADES.PSV");
  // The offsets of the next measurement come from where the stars were found.
  EXPECT_NEAR(ObjInfo.dx[1], field.references[0].x - field.object.x, 1.0);
  EXPECT_NEAR(ObjInfo.dy[2], field.references[1].y - field.references[0].y, 1.0);
}

// The observation line read back: right ascension (hours), declination (degrees) and the
// magnitude, from its fixed columns.
struct ObservationLine {
  double ra_hours = 0, de_deg = 0, mag = 0;
};

ObservationLine ReadObservation(const std::string& line) {
  ObservationLine o;
  o.ra_hours = std::stod(line.substr(32, 2)) + std::stod(line.substr(35, 2)) / 60 + std::stod(line.substr(38, 6)) / 3600;
  const double de = std::stod(line.substr(45, 2)) + std::stod(line.substr(48, 2)) / 60 + std::stod(line.substr(51, 5)) / 3600;
  o.de_deg = line[44] == '-' ? -de : de;
  o.mag = std::stod(line.substr(65, 5));
  return o;
}

// With /ED the observation carries one more decimal in each coordinate and keeps 80
// columns; the position is that of the truth within 0.02" and the magnitude (two decimals
// in the log) within 0.02 mag.
TEST_F(MeasurementWalkTest, NoiseFreeFrameGivesTheTruthWithTheExtraDigit) {
  LoadField();
  MeasureAll(true);
  Enter();
  NameTheObject();
  Key(AltLetterKey('X'));
  RunQuelvara({"/ED"});
  const std::vector<std::string> lines = Lines("CREPORT.TXT");
  ASSERT_FALSE(lines.empty());
  const std::string& line = lines.back();
  // The sixth decimal of the day takes column 32 (21:47:12 is 0.9077778 day).
  EXPECT_EQ(line, "     QV0001   C2026 03 14.90777810 12 05.444-00 17 23.44         13.0 R      999");
  ASSERT_EQ(line.size(), 80u);
  const ObservationLine o = ReadObservation(line);
  EXPECT_LT(test::SeparationArcsec(o.ra_hours, o.de_deg, field.object.ra, field.object.de), 0.02);
  const int object = ObjInfo.No + 1;
  EXPECT_NEAR(ObjInfo.magObs[object], field.object.mag, 0.02);
  EXPECT_EQ(Lines("QUELVARA.LOG")[13], "       Object           10 12 05.444       -00 17 23.44       13.04        ");
}

// With sky noise (object S/N about 50, fixed seed) the position stays within 0.3" and the
// magnitude within 0.15 mag.
TEST_F(MeasurementWalkTest, NoisyFrameStaysWithinTheNoise) {
  LoadField(5.0);
  MeasureAll(true);
  Enter();
  NameTheObject();
  Key(AltLetterKey('X'));
  RunQuelvara({"/ED"});
  const std::vector<std::string> lines = Lines("CREPORT.TXT");
  ASSERT_FALSE(lines.empty());
  const ObservationLine o = ReadObservation(lines.back());
  EXPECT_LT(test::SeparationArcsec(o.ra_hours, o.de_deg, field.object.ra, field.object.de), 0.3);
  EXPECT_NEAR(ObjInfo.magObs[ObjInfo.No + 1], field.object.mag, 0.15);
  EXPECT_GT(ObjInfo.ObjSigmas, 3.0F);
}

}  // namespace
}  // namespace qv
