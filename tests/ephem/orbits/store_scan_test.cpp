// The element scan and the opposition scan over the objects of the orbit store: the cuts drop
// only what the full places would not list (every limit, on a generated store), an object of
// the store gives the line its element file gives, the store's designations as names, Esc.
#include "ephem/orbits/store_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ephem/calendar.h"
#include "ephem/constants.h"
#include "ephem/element_file.h"
#include "ephem/horizon.h"
#include "ephem/orbits/orbit_lines.h"
#include "ephem/precession.h"
#include "orbit_samples.h"
#include "platform/base/cp437.h"
#include "platform/host/files.h"
#include "support/temp_dir.h"

namespace qv::orbits {
namespace {

// The lines of a table below its rule.
std::vector<std::string> TableLines(const std::string& table) {
  std::vector<std::string> lines;
  bool below = false;
  std::size_t start = 0;
  for (std::size_t end; (end = table.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string line = table.substr(start, end - start);
    if (below && !line.empty()) lines.push_back(line);
    if (!line.empty() && line[0] == kBoxLine) below = true;
  }
  return lines;
}

bool HasNoOpposition(const std::string& line) { return line.find("no opposition before") != std::string::npos; }

class RecordingProgress final : public ScanProgress {
 public:
  explicit RecordingProgress(int stopAfter = 0) : stopAfter_(stopAfter) {}
  void File(int k, int) override { taken = k; }
  void CannotOpen(const std::string& message) override { messages.push_back(message); }
  bool StopRequested() override { return stopAfter_ != 0 && taken >= stopAfter_; }
  int taken = 0;
  std::vector<std::string> messages;

 private:
  int stopAfter_;
};

// Every object of the store with its full place: what the scans list without the cuts.
class UncutObjects final : public ScanObjects {
 public:
  explicit UncutObjects(const OrbitStore& store) : store_(store) {}
  std::size_t size() const override { return store_.size(); }
  bool ForElementScan(std::size_t index, const ElementScanSky&, const ScanRequest&, const InitDataType&,
                      OrbitType& elements, std::string& name) const override {
    return Take(index, elements, name);
  }
  bool ForOppositionScan(std::size_t index, const ScanRequest&, const InitDataType&, OrbitType& elements,
                         std::string& name) const override {
    return Take(index, elements, name);
  }

 private:
  bool Take(std::size_t index, OrbitType& elements, std::string& name) const {
    const CatalogueOrbit orbit = store_.Orbit(index);
    if (std::isnan(orbit.absoluteMagnitude)) return false;
    elements = ElementsOf(orbit);
    name = DesignationText(orbit.designation);
    return elements.Valid;
  }
  const OrbitStore& store_;
};

// Generated minor planets of every population and comets, with H and the slope at the
// precision of an element file (tenths and hundredths), so that the files written from them
// hold the same elements; and one object without H.
std::vector<CatalogueOrbit> GeneratedOrbits(std::size_t minorPlanets, std::size_t comets) {
  std::vector<CatalogueOrbit> orbits;
  for (const std::string& line : samples::GenerateMinorPlanetLines(minorPlanets, 71)) {
    orbits.push_back(DecodeMinorPlanetLine(line).orbit);
  }
  for (const std::string& line : samples::GenerateCometLines(comets, 72)) {
    orbits.push_back(DecodeCometLine(line).orbit);
  }
  for (CatalogueOrbit& orbit : orbits) {
    orbit.absoluteMagnitude = std::round(orbit.absoluteMagnitude * 10.0) / 10.0;
    // A comet's file holds 2.5 K in hundredths.
    const double perUnit = orbit.designation.IsComet() ? 250.0 : 100.0;
    orbit.slope = std::round(orbit.slope * perUnit) / perUnit;
  }
  orbits.back().absoluteMagnitude = std::nan("");
  return orbits;
}

InitDataType Site(float latitude) {
  InitDataType settings;
  settings.SetDefaults();
  settings.ObsName = "Test Site";
  settings.Long = -8.5f;
  settings.Lat = latitude;
  settings.Height = 500.0f;
  settings.DeltaT = 69.2f;
  settings.TrackFreq = 100.0f;
  settings.TrackUnit = "Hz";
  return settings;
}

class StoreScanTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { store_ = new OrbitStore(OrbitStore::FromOrbits(GeneratedOrbits(1500, 40))); }
  static void TearDownTestSuite() {
    delete store_;
    store_ = nullptr;
  }

  static ScanTable Scan(bool opposition, const ScanRequest& request, const InitDataType& settings,
                        const ScanObjects& objects, unsigned threads = 0) {
    RecordingProgress progress;
    ScanSources sources;
    sources.elementFiles = false;
    sources.objects = &objects;
    return opposition ? ScanOpposition(request, settings, progress, threads, sources)
                      : ScanElems(request, settings, progress, threads, sources);
  }

  static OrbitStore* store_;
};
OrbitStore* StoreScanTest::store_ = nullptr;

struct LimitCase {
  const char* what;
  bool opposition;
  float latitude;        // degrees
  double jd;             // UT
  float magnitudeLimit;
  float altitudeDeg;
};

// The cut tables equal the tables of every object's full place, whichever limit cuts: the
// magnitude (bright and faint limits), the altitude (high limits, a site near a pole), for
// both scans. The opposition scan's notes of objects without an opposition are left out of
// the comparison (the cuts drop those that cannot reach the limits: store_scan.h).
TEST_F(StoreScanTest, CutsLeaveTheTablesTheFullPlacesGive) {
  const LimitCase cases[] = {
      {"element scan, bright limit", false, 47.5f, JulianDate(2026, 1, 10, 22, 0), 14.0f, 10.0f},
      {"element scan, faint limit", false, 47.5f, JulianDate(2026, 1, 10, 22, 0), 19.0f, 0.0f},
      {"element scan, high altitude", false, -33.0f, JulianDate(2026, 3, 2, 3, 30), 18.0f, 60.0f},
      {"element scan, any altitude", false, 10.0f, JulianDate(2025, 11, 20, 12, 0), 17.5f, -90.0f},
      {"opposition scan, bright limit", true, 47.5f, JulianDate(2026, 1, 10, 0, 0), 14.5f, 10.0f},
      {"opposition scan, near the south pole", true, -80.0f, JulianDate(2026, 1, 10, 0, 0), 18.0f, 50.0f},
  };
  const StoreScanObjects cut(*store_);
  const UncutObjects uncut(*store_);
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.what);
    const InitDataType settings = Site(c.latitude);
    ScanRequest request;
    request.jd = c.jd;
    request.magnitudeLimit = c.magnitudeLimit;
    request.altitudeLimit = static_cast<float>(c.altitudeDeg * kDegToRad);
    const std::string cutTable = Scan(c.opposition, request, settings, cut).text;
    const std::string fullTable = Scan(c.opposition, request, settings, uncut).text;
    std::vector<std::string> cutLines = TableLines(cutTable), fullLines = TableLines(fullTable);
    EXPECT_FALSE(fullLines.empty());
    if (c.opposition) {
      // The notes the cut table keeps are the full table's.
      for (const std::string& line : cutLines) {
        if (HasNoOpposition(line)) {
          EXPECT_NE(std::find(fullLines.begin(), fullLines.end(), line), fullLines.end()) << line;
        }
      }
      std::erase_if(cutLines, HasNoOpposition);
      std::erase_if(fullLines, HasNoOpposition);
    }
    EXPECT_EQ(cutLines, fullLines);
    EXPECT_EQ(cutTable.substr(0, cutTable.find(std::string(1, kBoxLine))),
              fullTable.substr(0, fullTable.find(std::string(1, kBoxLine))));

    // The cuts leave most objects out before their full place.
    std::size_t taken = 0;
    const ElementScanSky sky = ElementScanSkyAt(request, settings);
    for (std::size_t i = 0; i < store_->size(); ++i) {
      OrbitType elements;
      std::string name;
      taken += c.opposition ? cut.ForOppositionScan(i, request, settings, elements, name)
                            : cut.ForElementScan(i, sky, request, settings, elements, name);
    }
    EXPECT_LT(taken, store_->size() * 3 / 4);
  }
}

// Which limit cuts which object of the element scan: an object the full place finds too faint
// or too low is cut, mostly, by the limit that refuses it; a listed one never.
TEST_F(StoreScanTest, EachLimitCutsTheObjectsItRefuses) {
  const InitDataType settings = Site(47.5f);
  ScanRequest request;
  request.jd = JulianDate(2026, 1, 10, 22, 0);
  request.magnitudeLimit = 16.0f;
  request.altitudeLimit = static_cast<float>(30.0 * kDegToRad);
  const ElementScanSky sky = ElementScanSkyAt(request, settings);
  const StoreScanObjects objects(*store_);
  struct Count {
    std::size_t objects = 0, cut = 0;
  };
  Count faint, low, listed;
  for (std::size_t i = 0; i + 1 < store_->size(); ++i) {
    OrbitType elements = ElementsOf(store_->Orbit(i));
    double ra = 0.0, dec = 0.0, r = 0.0, delta = 0.0, altitude = 0.0, azimuth = 0.0;
    float elongation = 0.0f, magnitude = 0.0f;
    ASSERT_TRUE(elements.PositionFromSun(sky.t, sky.sunX, sky.sunY, sky.sunZ, ra, dec, r, delta, elongation,
                                         magnitude));
    Praecess(sky.zeta, sky.z, sky.theta, ra, dec);
    AltAz(sky.siderealTime - ra, dec, settings.Lat, altitude, azimuth);
    std::string name;
    const bool cut = !objects.ForElementScan(i, sky, request, settings, elements, name);
    Count& count = !(magnitude <= request.magnitudeLimit) ? faint
                   : !(static_cast<float>(altitude) >= request.altitudeLimit) ? low
                                                                             : listed;
    ++count.objects;
    count.cut += cut;
  }
  EXPECT_GT(listed.objects, 10u);
  EXPECT_EQ(listed.cut, 0u);
  for (const Count& refused : {faint, low}) {
    EXPECT_GT(refused.objects, 50u);
    EXPECT_GT(refused.cut, refused.objects * 9 / 10);
  }
  // The object without H is never taken.
  OrbitType elements;
  std::string name;
  EXPECT_FALSE(objects.ForElementScan(store_->size() - 1, sky, request, settings, elements, name));
  EXPECT_FALSE(objects.ForOppositionScan(store_->size() - 1, request, settings, elements, name));
}

// An object of an element file and the same object of the store give the same line in both
// scans; with both sources each is listed twice, the store's line first (the later object).
TEST_F(StoreScanTest, AnObjectGivesTheLineItsElementFileGives) {
  std::vector<CatalogueOrbit> chosen;
  for (std::size_t i = 0; i < store_->size() && chosen.size() < 12; i += 97) {
    const CatalogueOrbit orbit = store_->Orbit(i);
    if (DesignationText(orbit.designation).size() <= kElementNameLength) chosen.push_back(orbit);
  }
  const OrbitStore small = OrbitStore::FromOrbits(chosen);
  testing::TempDir dir;
  InitDataType settings = Site(47.5f);
  settings.EphemPath = dir.path();
  settings.EphemExt = "*.ELM";
  for (std::size_t i = 0; i < small.size(); ++i) {
    ASSERT_TRUE(WriteFileReplacing(dir.path() + "OBJ" + std::to_string(i) + ".ELM",
                                   ElementLine(ElementsOf(small.Orbit(i))) + "\r\n"));
  }
  ScanRequest request;
  request.jd = JulianDate(2026, 1, 10, 22, 0);
  request.magnitudeLimit = 30.0f;
  request.altitudeLimit = static_cast<float>(-90.0 * kDegToRad);
  const StoreScanObjects objects(small);
  for (bool opposition : {false, true}) {
    SCOPED_TRACE(opposition ? "opposition scan" : "element scan");
    RecordingProgress progress;
    const ScanTable fromFiles = opposition ? ScanOpposition(request, settings, progress)
                                           : ScanElems(request, settings, progress);
    const ScanTable fromStore = Scan(opposition, request, settings, objects);
    EXPECT_FALSE(TableLines(fromFiles.text).empty());
    EXPECT_EQ(fromStore.text, fromFiles.text);

    ScanSources both;
    both.objects = &objects;
    const ScanTable fromBoth = opposition ? ScanOpposition(request, settings, progress, 0, both)
                                          : ScanElems(request, settings, progress, 0, both);
    std::vector<std::string> twice;
    for (const std::string& line : TableLines(fromFiles.text)) twice.insert(twice.end(), 2, line);
    EXPECT_EQ(TableLines(fromBoth.text), twice);
  }
}

TEST(ScanLineName, ElementNamesAreCutDesignationsKeptWhole) {
  const struct {
    const char* name;
    bool cut;
    const char* column;
  } cases[] = {
      {"433", false, "433       "},       {"2024 AB1", false, "2024 AB1  "},
      {"P/2025 UX109", false, "P/2025 UX109"}, {"C/2025 K1-B", false, "C/2025 K1-B"},
      {"Ceres", true, "Ceres     "},       {"Hale-Bopp comet", true, "Hale-Bopp "},
  };
  for (const auto& c : cases) EXPECT_EQ(ScanLineName(c.name, c.cut), c.column) << c.name;
}

// Esc ends the store's scan after the object it is asked at; what was found before is listed.
TEST_F(StoreScanTest, EscEndsTheScanWithWhatWasFound) {
  const InitDataType settings = Site(47.5f);
  ScanRequest request;
  request.jd = JulianDate(2026, 1, 10, 22, 0);
  request.magnitudeLimit = 99.0f;
  request.altitudeLimit = static_cast<float>(-90.0 * kDegToRad);
  const StoreScanObjects objects(*store_);
  ScanSources sources;
  sources.elementFiles = false;
  sources.objects = &objects;
  RecordingProgress progress(300);
  const ScanTable table = ScanElems(request, settings, progress, 2, sources);
  EXPECT_EQ(progress.taken, 300);
  std::set<std::string> first;
  for (std::size_t i = 0; i < 300; ++i) first.insert(ScanLineName(DesignationText(store_->Orbit(i).designation), false));
  const std::vector<std::string> lines = TableLines(table.text);
  EXPECT_EQ(lines.size(), 300u);
  for (const std::string& line : lines) {
    const bool named = std::any_of(first.begin(), first.end(), [&](const std::string& name) {
      return line.compare(1, name.size() + 1, name + " ") == 0;
    });
    EXPECT_TRUE(named) << line;
  }
}

}  // namespace
}  // namespace qv::orbits
