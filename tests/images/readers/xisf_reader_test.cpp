// XISF files written by an independent writer (tools/xisf/write_xisf.py, from the format's
// description) load with the pixels and parameters of the same data in FITS written by
// cfitsio, in every sample format and codec; damaged files give a message and no crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "fits_fixtures.h"
#include "images/readers/xisf_image.h"
#include "platform/host/files.h"
#include "reader_test_support.h"

namespace qv {
namespace {

using testing::FitsKey;

// A keyword as a FITS card and an XISF FITSKeyword element carry it.
struct Keyword {
  // WriteFits joins value and comment with " / " into one card, while WriteXisf passes the three
  // apart.
  std::string name, value, comment;
};
// A property of the XISF file.
struct Property {
  // The id, the type name and the value text, each passed to the writer as a JSON string.
  std::string id, type, value;
};

// String values keep their FITS quotes. What the loader makes of them is checked at the end of the
// first test.
const std::vector<Keyword> kKeywords = {
    {"DATE-OBS", "'2024-03-05T21:13:07.5'", "start of the exposure (UT)"},
    {"EXPTIME", "120.", "Exposure time in seconds"},
    {"OBJECT", "'M 42'", ""},
    {"FOCALLEN", "200", ""},
    {"XPIXSZ", "3.76", "[um]"},
    {"YPIXSZ", "3.76", "[um]"},
    {"RA", "83.82", "[deg]"},
    {"DEC", "-5.39", "[deg]"},
};

// One sample format: its name, the FITS image it equals and its values.
struct Format {
  // The sample format's name as the writer's JSON takes it.
  const char* name;
  // Bytes a sample takes in the XISF block; SampleBytes keeps this many of each value.
  int bytes;
  int bitpix;      // of the FITS file
  double bZero;    // of the FITS file: unsigned integers stored signed
  // kCols * kRows values in row order, made by Values.
  std::vector<double> values;
};

// 23 x 17 gives 391 pixels, so a UInt16 block is 782 bytes, the figure DamagedFiles edits in the
// header.
constexpr int kCols = 23, kRows = 17;

// Calls f on each pixel index from 0 to 390.
std::vector<double> Values(double (*f)(int)) {
  std::vector<double> v(kCols * kRows);
  for (int i = 0; i < kCols * kRows; ++i) v[i] = f(i);
  return v;
}

// The moduli keep each integer generator inside its type's range, so the FITS file with BZERO and
// the XISF file hold the same numbers. UInt64 values reach about 7e10, above 32 bits.
std::vector<Format> Formats() {
  return {
      {"UInt8", 1, 8, 0, Values([](int i) { return static_cast<double>(i * 37 % 256); })},
      {"UInt16", 2, 16, 32768, Values([](int i) { return static_cast<double>(i * 2654435761u % 65536); })},
      {"UInt32", 4, 32, 2147483648.0,
       Values([](int i) { return static_cast<double>(i * 2654435761u % 100000); })},
      {"UInt64", 8, 64, 9223372036854775808.0,
       Values([](int i) { return 1000.0 + static_cast<double>(i * 7919 % 70000) * 1e6; })},
      {"Float32", 4, -32, 0, Values([](int i) { return 0.1 + 0.8 * ((i * 7919) % 1000) / 1000.0; })},
      {"Float64", 8, -64, 0, Values([](int i) { return -3.5 + 1e-3 * ((i * 7919) % 10007); })},
  };
}

// The little-endian bytes of the samples.
std::string SampleBytes(const Format& format) {
  std::string bytes;
  for (const double v : format.values) {
    // Integers are copied through std::uint64_t and floats through float or double. The first
    // format.bytes bytes of the 8-byte copy are then kept.
    unsigned char b[8] = {};
    if (format.bitpix == -32) {
      const float f = static_cast<float>(v);
      std::memcpy(b, &f, 4);
    } else if (format.bitpix == -64) {
      std::memcpy(b, &v, 8);
    } else {
      const auto u = static_cast<std::uint64_t>(v);
      std::memcpy(b, &u, 8);
    }
    bytes.append(reinterpret_cast<const char*>(b), static_cast<std::size_t>(format.bytes));
  }
  return bytes;
}

// Wraps s as a JSON string, putting a backslash before each double quote and each backslash.
std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Writes the same frame as XISF through the Python writer and as FITS through cfitsio. It then
// compares what one camera image, with fixed pixel sizes and focal length, loads from each.
class XisfReader : public testing::ReaderTest {
 protected:
  // Pixel size 9 x 9 micrometres and 500 mm focal length, as the settings would give.
  testing::CameraImage image{FITSCCD, 9.0f, 9.0f, 500.0f, false};

  // Writes an XISF file of `format` with the writer; `extra` goes into the JSON as it is.
  std::string WriteXisf(const Format& format, const std::string& codec,
                        const std::vector<Keyword>& keywords, const std::vector<Property>& properties,
                        const std::string& extra = "") {
    // Every call writes samples.bin, image.json and FRAME.XISF to the same directory, so each call
    // overwrites the previous file.
    const std::string samples = dir.Write("samples.bin", SampleBytes(format));
    std::string json = "{\"width\": " + std::to_string(kCols) + ", \"height\": " + std::to_string(kRows) +
                       ", \"sampleFormat\": " + Quoted(format.name) + ", \"samples\": " + Quoted(samples) +
                       ", \"codec\": " + Quoted(codec) + ", \"keywords\": [";
    for (std::size_t i = 0; i < keywords.size(); ++i)
      json += (i ? ", [" : "[") + Quoted(keywords[i].name) + ", " + Quoted(keywords[i].value) + ", " +
              Quoted(keywords[i].comment) + "]";
    json += "], \"properties\": [";
    for (std::size_t i = 0; i < properties.size(); ++i)
      json += (i ? ", [" : "[") + Quoted(properties[i].id) + ", " + Quoted(properties[i].type) + ", " +
              Quoted(properties[i].value) + "]";
    // `extra` is joined straight after the properties list, so it must start with a comma, as
    // every caller's does.
    json += "]" + extra + "}";
    const std::string description = dir.Write("image.json", json);
    const std::string path = dir.path() + "FRAME.XISF";
    // stderr is folded into the command's output. A nonzero exit fails the expectation, but the
    // path is still returned.
    const std::string command = "/usr/bin/python3 " QUELVARA_SOURCE_DIR "/tools/xisf/write_xisf.py " +
                                description + " " + path + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return path;
  }

  // Writes the same values and keywords as FITS with cfitsio.
  std::string WriteFits(const Format& format, const std::vector<Keyword>& keywords) {
    // FRAME.FIT is reused by every call, like FRAME.XISF.
    const std::string path = dir.path() + "FRAME.FIT";
    std::vector<FitsKey> keys;
    for (const Keyword& k : keywords)
      keys.push_back({k.name, k.comment.empty() ? k.value : k.value + " / " + k.comment});
    // UInt64 goes through cfitsio's unsigned 64-bit image type, leaving the 2^63 offset to
    // cfitsio.
    if (format.bitpix == 64) {
      // Unsigned 64-bit values as cfitsio writes them (BZERO 2^63).
      std::vector<unsigned long long> values(format.values.begin(), format.values.end());
      fitsfile* file = nullptr;
      int status = 0;
      long axes[2] = {kCols, kRows};
      // The leading "!" makes cfitsio replace an existing file of that name.
      fits_create_file(&file, ("!" + path).c_str(), &status);
      fits_create_img(file, ULONGLONG_IMG, 2, axes, &status);
      for (const FitsKey& key : keys) fits_write_record(file, testing::Card(key.name, key.value).c_str(), &status);
      fits_write_img(file, TULONGLONG, 1, static_cast<LONGLONG>(values.size()), values.data(), &status);
      fits_close_file(file, &status);
      EXPECT_EQ(status, 0);
      return path;
    }
    // Unsigned formats are stored signed. A UInt16 value of 40000 is written as 40000 - 32768 =
    // 7232 with a BZERO card of 32768, which a FITS reader adds back.
    std::vector<double> raw = format.values;
    for (double& v : raw) v -= format.bZero;
    if (format.bZero != 0) keys.push_back({"BZERO", std::to_string(static_cast<long long>(format.bZero))});
    testing::WriteFitsValues(path, format.bitpix, {kCols, kRows}, raw, keys);
    return path;
  }

  // A copy of the image's state after one load, since the fixture reuses `image` for every load.
  struct Loaded {
    std::vector<Word> pixels;
    ParamType param;
    FrameFacts facts;
    std::vector<FrameWarning> warnings;
  };
  Loaded LoadOf(const std::string& path) {
    // Cleared so that FirstError in the expectation reports this load's error only.
    shell.errors.clear();
    image.Load(path);
    EXPECT_TRUE(image.Valid) << path << ": " << FirstError();
    return {PixelsOf(image), image.Param, image.Facts, image.warnings};
  }

  // Pointing RA and Dec are compared within 1e-9, and the warning lists must match entry for
  // entry.
  static void ExpectSameFrame(const Loaded& xisf, const Loaded& fits, const std::string& what) {
    EXPECT_EQ(xisf.pixels, fits.pixels) << what;
    EXPECT_EQ(xisf.param.Date, fits.param.Date) << what;
    EXPECT_FLOAT_EQ(xisf.param.ExpTime, fits.param.ExpTime) << what;
    EXPECT_FLOAT_EQ(xisf.param.FocLen, fits.param.FocLen) << what;
    EXPECT_FLOAT_EQ(xisf.param.PixelWide, fits.param.PixelWide) << what;
    EXPECT_FLOAT_EQ(xisf.param.PixelHigh, fits.param.PixelHigh) << what;
    EXPECT_EQ(xisf.param.Note, fits.param.Note) << what;
    EXPECT_EQ(xisf.param.Bits, fits.param.Bits) << what;
    EXPECT_DOUBLE_EQ(xisf.param.ValueFactor, fits.param.ValueFactor) << what;
    EXPECT_DOUBLE_EQ(xisf.param.ValueOffset, fits.param.ValueOffset) << what;
    EXPECT_NEAR(xisf.facts.pointingRa, fits.facts.pointingRa, 1e-9) << what;
    EXPECT_NEAR(xisf.facts.pointingDe, fits.facts.pointingDe, 1e-9) << what;
    EXPECT_EQ(xisf.facts.timeIsUT, fits.facts.timeIsUT) << what;
    EXPECT_EQ(xisf.warnings, fits.warnings) << what;
  }
};

// Each of the six formats loads its FITS frame once. Each codec, uncompressed or compressed with
// or without byte shuffling, must then give the same frame.
TEST_F(XisfReader, EverySampleFormatAndCodecLoadsAsTheSameDataInFits) {
  for (const Format& format : Formats()) {
    const Loaded fits = LoadOf(WriteFits(format, kKeywords));
    for (const char* codec : {"", "zlib", "zlib+sh", "lz4", "lz4+sh", "lz4hc", "lz4hc+sh", "zstd", "zstd+sh"}) {
      const std::string what = std::string(format.name) + " " + codec;
      const Loaded xisf = LoadOf(WriteXisf(format, codec, kKeywords, {}));
      ExpectSameFrame(xisf, fits, what);
    }
  }
  // The FITS side took what the keywords say.
  const Loaded fits = LoadOf(WriteFits(Formats()[1], kKeywords));
  // DATE-OBS 21:13:07.5 plus half of the 120-second EXPTIME gives 21:14:07.500.
  EXPECT_EQ(fits.param.Date, (ImageDateTime{2024, 3, 5, 21, 14, 7, 500}));
  EXPECT_FLOAT_EQ(fits.param.FocLen, 200.0f);
  // RA 83.82 degrees divided by 15 gives 5.588 hours.
  EXPECT_NEAR(fits.facts.pointingRa, 5.588, 1e-9);
}

TEST_F(XisfReader, BigEndianSubBlocksAndChecksums) {
  // Float32 has 4-byte items, so the byte order and the shuffling both act within each sample.
  const Format format = Formats()[4];  // Float32
  const Loaded fits = LoadOf(WriteFits(format, kKeywords));
  const struct {
    const char* what;
    const char* codec;
    std::string extra;
  } cases[] = {
      {"big-endian samples", "", ", \"bigEndian\": true"},
      {"big-endian, shuffled", "zstd+sh", ", \"bigEndian\": true"},
      {"three sub-blocks", "zlib+sh", ", \"subblocks\": 3"},
      {"a SHA-1 checksum", "lz4", ", \"checksum\": \"sha1\""},
      {"a SHA-256 checksum", "", ", \"checksum\": \"sha-256\""},
      {"a SHA3-512 checksum", "zstd", ", \"checksum\": \"sha3-512\""},
  };
  // Each `extra` reaches the writer's JSON unchanged: big-endian samples, three sub-blocks or a
  // checksum kind. Each must give the same frame as FITS.
  for (const auto& c : cases) ExpectSameFrame(LoadOf(WriteXisf(format, c.codec, kKeywords, {}, c.extra)), fits, c.what);
}

// The observation properties that stand for kKeywords, with the start time `start`.
std::vector<Property> ObservationProperties(const std::string& start) {
  // Each property stands for one entry of kKeywords. The focal length is in metres (0.2 m for
  // FOCALLEN 200 mm), and RA and Dec are in degrees, as in the keywords.
  return {
      {"Observation:Time:Start", "TimePoint", start},
      {"Instrument:ExposureTime", "Float32", "120"},
      {"Observation:Object:Name", "String", "M 42"},
      {"Instrument:Telescope:FocalLength", "Float32", "0.2"},  // metres
      {"Instrument:Sensor:XPixelSize", "Float32", "3.76"},
      {"Instrument:Sensor:YPixelSize", "Float32", "3.76"},
      {"Observation:Center:RA", "Float64", "83.82"},
      {"Observation:Center:Dec", "Float64", "-5.39"},
  };
}

// The observation properties stand for the keywords, and take precedence over them.
TEST_F(XisfReader, ObservationPropertiesTakePrecedenceOverKeywords) {
  const Format format = Formats()[1];
  const Loaded fits = LoadOf(WriteFits(format, kKeywords));
  // A start time with a Z suffix, the same instant as DATE-OBS in kKeywords.
  const std::vector<Property> properties = ObservationProperties("2024-03-05T21:13:07.5Z");
  ExpectSameFrame(LoadOf(WriteXisf(format, "", {}, properties)), fits, "properties alone");
  // These keywords disagree with the properties on date, exposure, focal length, pixel size,
  // object and RA. The frame must still match the FITS one built from kKeywords.
  const std::vector<Keyword> otherKeywords = {
      {"DATE-OBS", "'2020-01-01T00:00:00'", ""}, {"TIME-OBS", "'01:02:03'", ""},
      {"EXPTIME", "5.", ""},  {"FOCALLEN", "1000", "[mm]"}, {"XPIXSZ", "9", ""},
      {"OBJECT", "'M 1'", ""}, {"RA", "10.0", ""}, {"OBJCTRA", "'01 00 00'", ""}};
  ExpectSameFrame(LoadOf(WriteXisf(format, "zlib", otherKeywords, properties)), fits,
                  "properties over keywords");
}

// A start time with a zone offset is turned into UT, the date following across midnight.
TEST_F(XisfReader, AStartTimeWithAZoneOffsetIsTurnedIntoUT) {
  const Format format = Formats()[1];
  const Loaded fits = LoadOf(WriteFits(format, kKeywords));
  // Each start names 21:13:07.5 UT on 5 March. They are 23:13 at +02:00, 01:13 the next day at
  // +04:00, 17:43 at -03:30, and 03:13 the next day at +0600 written without a colon.
  for (const char* start : {"2024-03-05T23:13:07.5+02:00", "2024-03-06T01:13:07.5+04:00", "2024-03-05T17:43:07.5-03:30",
                            "2024-03-05T21:13:07.5+00:00", "2024-03-06T03:13:07.5+0600"}) {
    ExpectSameFrame(LoadOf(WriteXisf(format, "", {}, ObservationProperties(start))), fits, start);
  }
}

// Damaged files: a message and no crash; a file cut in its uncompressed samples loads what
// it holds, as a FITS file does.
TEST_F(XisfReader, DamagedFilesGiveAMessage) {
  const Format format = Formats()[1];
  // Each file's bytes are read right after its write, because every WriteXisf call overwrites
  // FRAME.XISF.
  const std::string plain = *ReadWholeFile(WriteXisf(format, "", kKeywords, {}));
  const std::string zlib = *ReadWholeFile(WriteXisf(format, "zlib", kKeywords, {}));
  const std::string rgb = *ReadWholeFile(WriteXisf(format, "", {}, {}, ", \"channels\": 3, \"colorSpace\": \"RGB\""));
  const std::string complex =
      *ReadWholeFile(WriteXisf(format, "", {}, {}, ", \"imageAttributes\": {\"sampleFormat\": \"Complex32\"}"));
  const std::string embedded =
      *ReadWholeFile(WriteXisf(format, "", {}, {}, ", \"imageAttributes\": {\"location\": \"embedded\"}"));
  const std::string checked = *ReadWholeFile(WriteXisf(format, "zlib", {}, {}, ", \"checksum\": \"sha1\""));
  // The uncompressed samples end the file, so they start 391 x 2 = 782 bytes before its end.
  const std::size_t dataAt = plain.size() - kCols * kRows * 2;
  // 11 is the length of "attachment:"; stoul reads the offset after it and stops at the next
  // colon, giving where the zlib block starts.
  const std::size_t zlibAt = zlib.find("attachment:") + 11;
  const std::size_t zlibStart = std::stoul(zlib.substr(zlibAt));

  // `bytes` with `from` replaced by `to` (of the same length) in the header.
  const auto replaced = [](std::string bytes, const std::string& from, const std::string& to) {
    // A replacement of the same length keeps every offset in the header and attachment in place.
    const std::size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) bytes.replace(at, from.size(), to);
    return bytes;
  };
  const auto withHeaderLength = [](std::string bytes, std::uint32_t length) {
    // Writes `length` little-endian into bytes 8 to 11, the field the header-length cases edit,
    // just after the 8-byte signature.
    for (int k = 0; k < 4; ++k) bytes[8 + k] = static_cast<char>(length >> (8 * k));
    return bytes;
  };
  const auto flipped = [](std::string bytes, std::size_t at) {
    // XOR with 0x5A changes exactly one byte, in the compressed data or in the checksummed block.
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
    return bytes;
  };
  // Each refusal names its cause.
  const auto notXisf = [](const std::string& cause) { return "FRAME.XISF is no valid XISF Image: " + cause; };
  const std::string badXml = notXisf("its XML header cannot be read.");
  const std::string wrongSize = notXisf("its data block is not the size of the image.");
  const std::string badGeometry = notXisf("its image geometry is not understood.");
  const std::string type = "Sorry, I can handle monochrome XISF images only.";
  // The geometry edits keep their length by padding with spaces. "391:1  " is the same 391 pixels
  // in one dimension, "23:18:1" asks for 414 pixels that the 782-byte block cannot hold, and
  // ":792" says the block is 10 bytes longer.
  const struct {
    const char* what;
    std::string bytes;
    std::string error;
  } cases[] = {
      {"only the signature", plain.substr(0, 8), notXisf("the file ends before its XML header.")},
      {"cut in the header", plain.substr(0, 200), notXisf("the file ends inside its XML header.")},
      {"a header shorter than the format allows", withHeaderLength(plain, 64), notXisf("its XML header is too short.")},
      {"a header longer than the file", withHeaderLength(plain, 1u << 30), notXisf("the file ends inside its XML header.")},
      {"an element not closed", replaced(plain, "</Image>", "</Imagx>"), badXml},
      {"no image", replaced(plain, "<Image ", "<Imagx "), badXml},
      {"another version", replaced(plain, "version=\"1.0\" xmlns", "version=\"2.0\" xmlns"), badXml},
      {"a geometry the block does not hold", replaced(plain, "23:17:1", "23:18:1"), wrongSize},
      {"a geometry of one dimension", replaced(plain, "23:17:1", "391:1  "), badGeometry},
      {"a geometry of no pixels", replaced(plain, "23:17:1", "23:0:1 "), badGeometry},
      {"larger than the model takes", replaced(plain, "geometry=\"23:17:1\"", "geometry=\"99999:1:1\""),
       "Image FRAME.XISF is too large."},
      {"a block said to be longer", replaced(plain, ":782\"", ":792\""), wrongSize},
      {"a compressed block cut short", zlib.substr(0, zlib.size() - 10),
       notXisf("the file ends inside its compressed data block.")},
      {"a compressed block that does not decode", flipped(zlib, zlibStart + 20),
       notXisf("its compressed data block cannot be decoded.")},
      {"an uncompressed size that does not fit", replaced(zlib, "zlib:782", "zlib:784"),
       notXisf("its compression gives a size other than the image's.")},
      {"an unknown codec", replaced(zlib, "zlib:782", "lzma:782"), notXisf("its compression \"lzma:782\" is not known.")},
      {"a checksum that fails", flipped(checked, checked.size() - 5), notXisf("its data block fails its checksum.")},
      {"colour", rgb, type},
      {"complex samples", complex, type},
      {"samples embedded in the XML", embedded, type},
      {"another byte order", replaced(plain, "sampleFormat=", "byteOrder=\"mixed\" sampleFormat="),
       notXisf("its byte order \"mixed\" is not known.")},
  };
  // Loaded from memory only; errors are cleared first so that FirstError is this case's refusal.
  for (const auto& c : cases) {
    shell.errors.clear();
    testing::LoadThrough(testing::SourceKind::Memory, image, "FRAME.XISF", c.bytes, dir);
    EXPECT_FALSE(image.Valid) << c.what;
    EXPECT_EQ(FirstError(), c.error) << c.what;
  }

  // Cut within the samples: the rows that are whole, and a warning.
  shell.errors.clear();
  shell.warnings.clear();
  // Five whole rows of 46 bytes and 7 bytes more: three further samples whole and a fourth cut in
  // half. So pixels 0 to 117 (5 * 23 + 3 - 1) keep their values and the rest are 0.
  testing::LoadThrough(testing::SourceKind::Memory, image, "FRAME.XISF",
                       plain.substr(0, dataAt + 5 * kCols * 2 + 7), dir);
  ASSERT_TRUE(image.Valid) << FirstError();
  const std::vector<Word> pixels = PixelsOf(image);
  for (int i = 0; i < kCols * kRows; ++i)
    ASSERT_EQ(pixels[i], i < 5 * kCols + 3 ? static_cast<Word>(format.values[i]) : 0) << i;
  // The partly read sixth row counts as missing, so 17 - 5 = 12 rows are reported.
  EXPECT_EQ(shell.warnings,
            std::vector<std::string>{"Image FRAME.XISF ends early: 12 of 17 rows are missing."});
}

}  // namespace
}  // namespace qv
