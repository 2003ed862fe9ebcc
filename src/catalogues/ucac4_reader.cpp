/*
 * Answers a UCAC4 field query by reading only the RA bands of the declination zones that the
 * field's circle touches. ReadUcac4Field opens the index on a catalogue root, checks its size, and
 * works out the zones and bands from the circle. It reads each zone's n0/nn spans for those bands,
 * then loads the large-motion supplement from the same root. Each zone file is opened in turn, and
 * DeliverZone unpacks the spanned records and passes stars inside the circle to the consumer. One
 * DamageReport is shared by the whole query, so only its first damaged file is shown.
 */
#include "catalogues/ucac4_reader.h"

#include <algorithm>
#include <cmath>

#include "catalogues/angular_distance.h"
#include "catalogues/catalogue_roots.h"
#include "catalogues/catalogue_ui.h"
#include "catalogues/ucac4_records.h"
#include "catalogues/ucac4_supplement.h"
#include "core/angle_units.h"
#include "core/shell_services.h"
#include "platform/base/counted_string.h"
#include "platform/base/numeric.h"
#include "platform/host/files.h"
#include "platform/host/paths.h"

namespace qv {

namespace {

constexpr double kBandWidthDeg = 0.25;
constexpr const char* kIndexName = "u4i/u4index.unf";
constexpr const char* kSupplementNames[] = {"u4i/u4supl.dat", "u4supl.dat"};
// Margin (degrees, 1 mas) that keeps a star exactly on the circle's edge from being lost to
// rounding when zones and bands are chosen.
constexpr double kEdgeMarginDeg = 1.0 / 3600000.0;
// Records read at once from a band.
constexpr std::size_t kRecordsPerRead = 4096;

std::string ZoneName(int zone) { return "u4b/z" + ZeroPadInt(zone, 3); }

// Bytes are joined low byte first, so the value does not depend on this machine's byte order.
std::int32_t Int32At(const unsigned char* b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                   static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
}

// Reports the first damaged file of a query only: one box is enough to say the copy on the
// disc is damaged, and a box for every zone would hold the chart up.
class DamageReport {
 public:
  DamageReport(int x, int y) : x_(x), y_(y) {}
  void operator()(const std::string& name, const std::string& reason) {
    if (reported_) return;
    reported_ = true;
    ActiveCatalogueUi().ReportDamagedFile(name, reason, x_, y_);
  }

 private:
  int x_, y_;
  bool reported_ = false;
};

// The spans of the bands `bands` in the zones `zones` (spans[zone index][band index]), two
// reads per band: the zones of a band lie side by side in each array.
std::optional<std::vector<std::vector<Ucac4BandSpan>>> ReadSpans(ReadOnlyFile& index, const std::vector<int>& zones,
                                                                 const std::vector<int>& bands) {
  // The outer index follows the order of `zones`, the inner one the order of `bands`, and
  // DeliverZone relies on that pairing.
  std::vector<std::vector<Ucac4BandSpan>> spans(zones.size(), std::vector<Ucac4BandSpan>(bands.size()));
  const int firstZone = zones.front();
  const std::size_t zoneCount = zones.size();
  std::vector<unsigned char> before(4 * zoneCount), count(4 * zoneCount);
  for (std::size_t b = 0; b < bands.size(); ++b) {
    // Entry (band, zone) lies at (band x 900 + zone - 1) x 4 bytes: band 2, zone 451 is at 9000.
    // The zoneCount entries from there are the query's consecutive zones.
    const std::uint64_t offset = (static_cast<std::uint64_t>(bands[b]) * kUcac4Zones + (firstZone - 1)) * 4;
    if (!index.Seek(offset) || !index.ReadExactly(before.data(), before.size())) return std::nullopt;
    // The nn array fills the second half of the index, so each nn entry sits at the same relative
    // offset as its n0 entry.
    if (!index.Seek(kUcac4IndexSize / 2 + offset) || !index.ReadExactly(count.data(), count.size()))
      return std::nullopt;
    for (std::size_t z = 0; z < zoneCount; ++z)
      spans[z][b] = {Int32At(&before[4 * z]), Int32At(&count[4 * z])};
  }
  return spans;
}

Ucac4Supplement ReadSupplement(const std::string& root, DamageReport& report) {
  // Names are tried in order and the first file that reads is returned; a supplement with bad
  // lines is reported but still returned.
  for (const char* name : kSupplementNames) {
    const std::optional<std::string> found = FindIgnoringCase(JoinRoot(root, name));
    if (!found) continue;
    const std::optional<std::string> text = ReadWholeFile(*found);
    if (!text) continue;
    Ucac4Supplement supplement = ParseUcac4Supplement(*text);
    if (supplement.badLines > 0)
      report(name, "line " + std::to_string(supplement.firstBadLine) + " is no star's motion.");
    return supplement;
  }
  // With no supplement, stars whose stored motion is 32767 get no motion in Ucac4Star.
  return {};
}

// The zone file on `root`; asks for it until it opens or the observer skips it.
bool OpenZoneFile(const std::string& root, int zone, int x, int y, ReadOnlyFile& file) {
  const std::string path = JoinRoot(root, ZoneName(zone));
  // A file that is found but will not open prompts just like a missing one; the loop ends only on
  // an opened file or a skip.
  for (;;) {
    if (const std::optional<std::string> found = FindIgnoringCase(path)) {
      file = ReadOnlyFile(*found);
      if (file.IsOpen()) return true;
    }
    if (FileNotFound(path, x, y)) return false;
  }
}

struct ZoneReading {
  const FieldQuery& query;
  const Ucac4Supplement& supplement;
  double radius_rad;
  const StarConsumer& consumer;
  DamageReport& report;
};

// Delivers the stars of the open zone within the circle, band by band, until the zone ends,
// turns out damaged or Esc is pressed.
void DeliverZone(const ZoneReading& z, int zone, ReadOnlyFile& file, const std::vector<Ucac4BandSpan>& spans) {
  // A size that is not a whole number of records is only reported, and the whole records are still
  // read; more records than kUcac4LargestNumber stop the zone.
  const std::uint64_t size = file.Size();
  const std::uint64_t records = size / kUcac4RecordLength;
  if (size % kUcac4RecordLength != 0) {
    z.report(ZoneName(zone), "its size is no whole number of records.");
  }
  if (records > kUcac4LargestNumber) {
    z.report(ZoneName(zone), "it holds more stars than a zone can.");
    return;
  }
  std::vector<unsigned char> bytes;
  for (const Ucac4BandSpan& span : spans) {
    // A span past the zone's end stops the zone, while stars of earlier bands have already been
    // delivered.
    if (const std::optional<std::string> fault = Ucac4SpanFault(span, records)) {
      z.report(ZoneName(zone), *fault);
      return;
    }
    for (std::int32_t done = 0; done < span.count;) {
      // Reads at most kRecordsPerRead records at once, 4096 x 78 = 319488 bytes.
      const auto n = static_cast<std::size_t>(std::min<std::int64_t>(span.count - done, kRecordsPerRead));
      bytes.resize(n * kUcac4RecordLength);
      const std::uint64_t first = static_cast<std::uint64_t>(span.before) + static_cast<std::uint64_t>(done);
      if (!file.Seek(first * kUcac4RecordLength) || !file.ReadExactly(bytes.data(), bytes.size())) {
        z.report(ZoneName(zone), "it cannot be read to its end.");
        return;
      }
      for (std::size_t i = 0; i < n; ++i) {
        const Ucac4Record record = UnpackUcac4Record(&bytes[i * kUcac4RecordLength]);
        // Running numbers count from 1 within the zone: the first record of a band with n0 = 5000
        // is star 5001.
        const auto number = static_cast<std::uint32_t>(first + i + 1);
        if (const std::optional<std::string> fault = Ucac4RecordFault(record)) {
          z.report(ZoneName(zone), "star " + std::to_string(number) + " has a " + *fault + ".");
          return;
        }
        std::optional<Ucac4Motion> motion;
        // The supplement is keyed by rnm; Ucac4Star uses this motion only when the stored one is
        // 32767.
        if (const auto it = z.supplement.motions.find(record.rnm); it != z.supplement.motions.end())
          motion = it->second;
        const StarDataType star = Ucac4Star(record, zone, number, z.query.magBand, motion);
        // The star is built first because the circle test needs its position; stars outside the
        // circle are skipped.
        if (AngularDistance(z.query.ra, z.query.de, star.Ra, star.De) > z.radius_rad) continue;
        z.consumer(star);
        // Esc returns from this zone only; ReadUcac4Field then opens the next zone.
        if (Shell().EscPressed()) return;
      }
      done += static_cast<std::int32_t>(n);
    }
  }
}

}  // namespace

// A 3 by 4 degree field gives a radius of 2.5 degrees.
double Ucac4FieldRadius(double fieldW_deg, double fieldH_deg) { return std::hypot(fieldW_deg, fieldH_deg) / 2; }

std::vector<int> Ucac4ZonesForCircle(double de_deg, double radius_deg) {
  // Zone numbers rise with declination, so south <= north and at least one zone is returned. Dec
  // 0.1 with radius 0.2 gives zones 450 to 452.
  const int south = Ucac4ZoneOf(de_deg - radius_deg - kEdgeMarginDeg);
  const int north = Ucac4ZoneOf(de_deg + radius_deg + kEdgeMarginDeg);
  std::vector<int> zones;
  for (int zone = south; zone <= north; ++zone) zones.push_back(zone);
  return zones;
}

std::vector<int> Ucac4BandsForCircle(double ra_deg, double de_deg, double radius_deg) {
  std::vector<int> bands;
  const double reach = radius_deg + kEdgeMarginDeg;
  // A circle that holds a pole, or reaches half round the sky, spans every RA.
  const double sinHalfWidth = std::sin(reach * kDegToRad) / std::cos(de_deg * kDegToRad);
  if (std::fabs(de_deg) + reach >= 90.0 || !(sinHalfWidth < 1.0) || reach >= 90.0) {
    for (int band = 0; band < kUcac4Bands; ++band) bands.push_back(band);
    return bands;
  }
  // The widest RA extent of a circle about a point off the pole: asin(sin r / cos dec).
  const double halfWidth = std::asin(sinHalfWidth) / kDegToRad;
  // Example: RA 0.1 with halfWidth 0.3 gives west = floor(-0.8) = -1 and east = floor(1.6) = 1,
  // that is bands 1439, 0 and 1.
  const auto west = static_cast<std::int64_t>(std::floor((ra_deg - halfWidth) / kBandWidthDeg));
  const auto east = static_cast<std::int64_t>(std::floor((ra_deg + halfWidth) / kBandWidthDeg));
  // The size limit keeps each band to one entry when the span is wider than the sky, and the
  // double modulo maps negative band numbers into 0..1439.
  for (std::int64_t band = west; band <= east && static_cast<int>(bands.size()) < kUcac4Bands; ++band)
    bands.push_back(static_cast<int>(((band % kUcac4Bands) + kUcac4Bands) % kUcac4Bands));
  return bands;
}

std::optional<std::string> Ucac4SpanFault(const Ucac4BandSpan& span, std::uint64_t records) {
  // The sum is taken in 64 bits so that two large int32 values cannot overflow.
  if (span.before < 0 || span.count < 0 ||
      static_cast<std::uint64_t>(span.before) + static_cast<std::uint64_t>(span.count) > records)
    return "it does not match the index.";
  return std::nullopt;
}

FieldQueryResult ReadUcac4Field(const FieldQuery& q, const StarConsumer& consumer) {
  FieldQueryResult result;
  DamageReport report(q.promptX, q.promptY);
  ReadOnlyFile index;
  std::string root;
  const std::string promptName = JoinRoot(q.path1, kIndexName);
  if (!OpenOnRoots(q.path1, q.path2, kIndexName, promptName, q.promptX, q.promptY,
                   [&index](const std::string& path) {
                     index = ReadOnlyFile(path);
                     return index.IsOpen();
                   },
                   &root))
    return result;
  // The size is checked before any offset is read, so ReadSpans can seek without bounds tests.
  if (index.Size() != kUcac4IndexSize) {
    report(kIndexName, "it holds " + std::to_string(index.Size()) + " bytes, not " +
                           std::to_string(kUcac4IndexSize) + ".");
    return result;
  }

  const double radius = Ucac4FieldRadius(q.fieldW, q.fieldH);
  const std::vector<int> zones = Ucac4ZonesForCircle(q.de, radius);
  const std::vector<int> bands = Ucac4BandsForCircle(q.ra * kHoursToDeg, q.de, radius);
  const std::optional<std::vector<std::vector<Ucac4BandSpan>>> spans = ReadSpans(index, zones, bands);
  // The spans are in memory from here on, so the index is closed before any zone file is opened.
  index.Close();
  if (!spans) {
    report(kIndexName, "it cannot be read.");
    return result;
  }
  const Ucac4Supplement supplement = ReadSupplement(root, report);
  // The radius is carried in radians for the comparison with AngularDistance.
  const ZoneReading reading{q, supplement, radius * kDegToRad, consumer, report};
  for (std::size_t z = 0; z < zones.size(); ++z) {
    ReadOnlyFile file;
    // A skipped zone is not counted in unitsOpened, and the remaining zones are still read.
    if (!OpenZoneFile(root, zones[z], q.promptX, q.promptY, file)) continue;
    ++result.unitsOpened;
    DeliverZone(reading, zones[z], file, (*spans)[z]);
  }
  return result;
}

}  // namespace qv
