/*
 * Builds USNO zone files, either in memory or streamed to disk. Each record is three big-endian
 * 32-bit integers: scaled RA, scaled south-polar distance and the magnitude word. UsnoZone sorts
 * the entries by RA, encodes them, then passes the sorted RAs to UsnoIndexText, which splits them
 * into 96 quarter-hour bins. WriteUniformUsnoZone produces the same layout without holding all
 * records, emitting index lines as RA crosses bin edges and writing the data in blocks.
 */
#include "usno_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace qv::fixtures {

namespace {

constexpr double kRaUnitsPerHour = 5400000.0;
constexpr double kSpdUnitsPerDegree = 360000.0;
constexpr int kBins = 96;
constexpr double kBinHours = 0.25;

// Most significant byte first; the unsigned cast keeps a negative value's two's-complement bits.
void AppendBigEndian(std::string& out, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  out.push_back(static_cast<char>(u >> 24));
  out.push_back(static_cast<char>(u >> 16));
  out.push_back(static_cast<char>(u >> 8));
  out.push_back(static_cast<char>(u));
}

std::string ZoneStem(int zone) {
  char stem[16];
  // Zone 1 gives ZONE0000, zone 3 gives ZONE0150.
  std::snprintf(stem, sizeof stem, "ZONE%04d", 75 * (zone - 1));
  return stem;
}

std::string IndexLine(int bin, std::uint64_t first, std::uint64_t count) {
  char line[64];
  // Bin 5 starts at 1.25 h.
  std::snprintf(line, sizeof line, "%6.2f %10llu %9llu\n", bin * kBinHours,
                static_cast<unsigned long long>(first), static_cast<unsigned long long>(count));
  return line;
}

}  // namespace

std::int32_t UsnoMagWord(double blue, double red, int quality, int field, bool negative) {
  // Blue 12.3, red 11.0, quality 0, field 1 gives 1000000 + 123000 + 110 = 1123110.
  const std::int64_t word = quality * 1000000000LL + field * 1000000LL +
                            std::llround(blue * 10) * 1000 + std::llround(red * 10);
  return static_cast<std::int32_t>(negative ? -word : word);
}

std::string UsnoRecordBytes(const UsnoEntry& entry) {
  std::string bytes;
  AppendBigEndian(bytes, static_cast<std::int32_t>(std::llround(entry.raHours * kRaUnitsPerHour)));
  // Adding 90 maps declination -90 to 0 and +90 to 64800000.
  AppendBigEndian(bytes,
                  static_cast<std::int32_t>(std::llround((entry.deDeg + 90.0) * kSpdUnitsPerDegree)));
  AppendBigEndian(bytes, entry.magWord);
  return bytes;
}

std::string UsnoIndexText(const std::vector<double>& raHoursInOrder) {
  std::string text;
  std::size_t record = 0;
  for (int bin = 0; bin < kBins; ++bin) {
    const std::size_t first = record;
    const double binEnd = (bin + 1) * kBinHours;
    // The last bin takes every remaining record, so RAs of 24 h or more are still counted; an
    // empty bin gets count 0.
    while (record < raHoursInOrder.size() && (bin == kBins - 1 || raHoursInOrder[record] < binEnd))
      ++record;
    text += IndexLine(bin, first + 1, record - first);
  }
  return text;
}

UsnoZoneFiles UsnoZone(std::vector<UsnoEntry> entries) {
  // Stable, so stars with equal RA keep their input order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const UsnoEntry& a, const UsnoEntry& b) { return a.raHours < b.raHours; });
  UsnoZoneFiles files;
  std::vector<double> ras;
  for (const UsnoEntry& entry : entries) {
    files.data += UsnoRecordBytes(entry);
    ras.push_back(entry.raHours);
  }
  files.index = UsnoIndexText(ras);
  return files;
}

bool WriteUniformUsnoZone(const std::string& directory, int zone, std::uint64_t count) {
  const std::string stem = directory + "/" + ZoneStem(zone);
  std::ofstream data(stem + ".CAT", std::ios::binary);
  std::string index;
  const double southDe = -90.0 + 7.5 * (zone - 1);
  std::string block;
  std::uint64_t binFirst = 0;
  int bin = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    UsnoEntry entry;
    entry.raHours = 24.0 * static_cast<double>(i) / static_cast<double>(count);
    // Declinations and magnitudes vary from star to star without a random generator, so the
    // file is the same on every run.
    entry.deDeg = southDe + 7.5 * static_cast<double>((i * 7919) % 10007) / 10007.0;
    entry.magWord = UsnoMagWord(10.0 + static_cast<double>(i % 100) / 10.0,
                                9.0 + static_cast<double>(i % 90) / 10.0);
    // Closes each bin whose end this RA has reached, empty ones included; the last bin is never
    // closed here, so it takes the tail.
    while (bin < kBins - 1 && entry.raHours >= (bin + 1) * kBinHours) {
      index += IndexLine(bin, binFirst + 1, i - binFirst);
      binFirst = i;
      ++bin;
    }
    block += UsnoRecordBytes(entry);
    // Written once the block reaches 1 MiB, about 87381 records.
    if (block.size() >= (1u << 20)) {
      data << block;
      block.clear();
    }
  }
  data << block;
  // Bins after the current one get count 0 and first count + 1.
  for (; bin < kBins; ++bin) {
    index += IndexLine(bin, binFirst + 1, count - binFirst);
    binFirst = count;
  }
  std::ofstream indexFile(stem + ".ACC", std::ios::binary);
  indexFile << index;
  // True only if both streams are still good after flushing, so a file that failed to open gives
  // false.
  return static_cast<bool>(data.flush()) && static_cast<bool>(indexFile.flush());
}

}  // namespace qv::fixtures
