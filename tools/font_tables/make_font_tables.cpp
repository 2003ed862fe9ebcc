// Turns the console fonts and the Hershey font of the Debian packages into C++ tables at
// build time, so the program needs no font files when it runs.
//
//   make_font_tables psf FONT.psf.gz HEIGHT TABLE OUT.cpp [GREEK.psf.gz]
//       a PSF1 console font (HEIGHT = 8 or 16 rows) as `const std::uint8_t TABLE[256][HEIGHT]`,
//       one glyph per CP437 character, found through the font's Unicode table; the Greek
//       letters of CP437 (α, δ, π, Σ ...) from GREEK when given (the 8x8 Uni2 font has
//       misdrawn bitmaps for them).
//   make_font_tables hershey LATIN.jhf GREEK.jhf OUT.cpp
//       the stroked font: ASCII from LATIN, the Greek letters of CP437 from GREEK (found by
//       their Hershey glyph numbers), and ° ± ² composed from the Latin glyphs.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/cp437.h"
#include "platform/graph/stroked_font_data.h"

namespace {

std::vector<std::uint8_t> ReadGzip(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error("cannot open " + path);
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[4096];
  int n = 0;
  while ((n = gzread(file, buffer, sizeof buffer)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  gzclose(file);
  if (n < 0) throw std::runtime_error("cannot read " + path);
  return bytes;
}

// PSF1: magic 36 04, mode, glyph height; 256 or 512 glyphs; with mode bit 1 a Unicode table of
// 16-bit entries per glyph, each list ending with FFFF (FFFE starts sequences, skipped here).
struct PsfFont {
  std::vector<std::uint8_t> bytes;
  int height = 0;
  std::map<char32_t, int> glyphOf;  // code point -> glyph

  const std::uint8_t* Glyph(int glyph) const { return &bytes[4 + static_cast<std::size_t>(glyph) * height]; }
};

PsfFont ReadPsf(const std::string& path, int height) {
  PsfFont font;
  font.bytes = ReadGzip(path);
  const std::vector<std::uint8_t>& psf = font.bytes;
  if (psf.size() < 4 || psf[0] != 0x36 || psf[1] != 0x04) throw std::runtime_error(path + " is no PSF1 font");
  const int mode = psf[2];
  font.height = psf[3];
  const int glyphCount = (mode & 1) ? 512 : 256;
  if (font.height != height) throw std::runtime_error(path + " has glyphs of another height");
  const std::size_t tableStart = 4 + static_cast<std::size_t>(glyphCount) * height;
  if (psf.size() < tableStart) throw std::runtime_error(path + " is cut short");
  if (mode & 2) {
    int glyph = 0;
    bool inSequence = false;
    for (std::size_t i = tableStart; i + 1 < psf.size() && glyph < glyphCount; i += 2) {
      const unsigned value = psf[i] | psf[i + 1] << 8;
      if (value == 0xFFFF) {
        ++glyph;
        inSequence = false;
      } else if (value == 0xFFFE) {
        inSequence = true;
      } else if (!inSequence) {
        font.glyphOf.emplace(value, glyph);
      }
    }
  }
  return font;
}

bool IsGreek(char32_t cp) { return cp >= 0x370 && cp <= 0x3FF; }

void WritePsfTable(const std::string& path, int height, const std::string& table, const std::string& greekPath,
                   std::ostream& out) {
  const PsfFont font = ReadPsf(path, height);
  const PsfFont greek = greekPath.empty() ? PsfFont{} : ReadPsf(greekPath, height);
  out << "// Generated from " << path << (greekPath.empty() ? "" : " and " + greekPath)
      << " by tools/font_tables; do not edit.\n"
      << "#include <cstdint>\n\nnamespace qv {\n\nextern const std::uint8_t " << table << "[256][" << height
      << "] = {\n";
  for (int c = 0; c < 256; ++c) {
    const char32_t cp = qv::Cp437ToUnicode(static_cast<unsigned char>(c));
    const std::uint8_t* glyph = font.Glyph(c);
    if (const auto g = greek.glyphOf.find(cp); IsGreek(cp) && g != greek.glyphOf.end()) {
      glyph = greek.Glyph(g->second);
    } else if (const auto f = font.glyphOf.find(cp); f != font.glyphOf.end()) {
      glyph = font.Glyph(f->second);
    }
    out << "    {";
    for (int row = 0; row < height; ++row) out << (row ? ", " : "") << static_cast<int>(glyph[row]);
    out << "},\n";
  }
  out << "};\n\n}  // namespace qv\n";
}

// A stroked glyph in Hershey units (y down, baseline 9, capitals from -12): polylines.
struct Glyph {
  int number = 0;  // the Hershey glyph number (placeholders in some files)
  int left = 0;
  int right = 0;
  std::vector<std::vector<std::pair<int, int>>> strokes;
};

// One glyph a line: number (5), vertex count (3), left and right edge, then pairs of
// coordinates as letters relative to 'R'; " R" lifts the pen.
std::vector<Glyph> ReadHershey(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::vector<Glyph> glyphs;
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() < 10) continue;
    const int vertices = std::stoi(line.substr(5, 3));
    Glyph glyph;
    glyph.number = std::atoi(line.substr(0, 5).c_str());
    glyph.left = line[8] - 'R';
    glyph.right = line[9] - 'R';
    glyph.strokes.emplace_back();
    for (int v = 1; v < vertices && 10 + 2 * v <= static_cast<int>(line.size()); ++v) {
      const char x = line[8 + 2 * v];
      const char y = line[9 + 2 * v];
      if (x == ' ' && y == 'R') {
        glyph.strokes.emplace_back();
      } else {
        glyph.strokes.back().emplace_back(x - 'R', y - 'R');
      }
    }
    glyphs.push_back(glyph);
  }
  return glyphs;
}

// A copy of `g` scaled by num/den about the origin and moved by (dx, dy).
Glyph Transformed(const Glyph& g, int num, int den, int dx, int dy) {
  Glyph t;
  t.left = g.left * num / den;
  t.right = g.right * num / den;
  for (const auto& stroke : g.strokes) {
    t.strokes.emplace_back();
    for (auto [x, y] : stroke) t.strokes.back().emplace_back(x * num / den + dx, y * num / den + dy);
  }
  return t;
}

void WriteHersheyTable(const std::string& latinPath, const std::string& greekPath, std::ostream& out) {
  const std::vector<Glyph> latin = ReadHershey(latinPath);
  const std::vector<Glyph> greek = ReadHershey(greekPath);
  if (latin.size() < 95 || greek.size() < 95) throw std::runtime_error("Hershey fonts too short");
  auto ascii = [&](char c) { return latin[c - 32]; };
  std::map<int, Glyph> glyphs;
  for (int c = 32; c < 127; ++c) glyphs[c] = latin[c - 32];
  // Greek letters of CP437 by their Hershey numbers (capitals 527.., small letters 627..).
  const std::map<int, int> greekLetters = {{0xE0, 627}, {0xE1, 628}, {0xE2, 529}, {0xE3, 642}, {0xE4, 544},
                                           {0xE5, 644}, {0xE6, 638}, {0xE7, 645}, {0xE8, 547}, {0xE9, 534},
                                           {0xEA, 550}, {0xEB, 630}, {0xED, 647}, {0xEE, 631}};
  for (const auto& letter : greekLetters) {
    const int number = letter.second;
    const auto found = std::find_if(greek.begin(), greek.end(), [&](const Glyph& g) { return g.number == number; });
    if (found == greek.end()) throw std::runtime_error(greekPath + " lacks Hershey glyph " + std::to_string(number));
    glyphs[letter.first] = *found;
  }
  // ° as a small 'o' raised to the top; ² as a half-size '2' raised; ± as '+' with a bar below.
  glyphs[0xF8] = Transformed(ascii('o'), 1, 2, 0, -10);
  glyphs[0xFD] = Transformed(ascii('2'), 1, 2, 0, -6);
  Glyph plusMinus = Transformed(ascii('+'), 1, 1, 0, -3);
  plusMinus.strokes.push_back({{-9, 9}, {9, 9}});
  glyphs[0xF1] = plusMinus;

  out << "// Generated from " << latinPath << " and " << greekPath << " by tools/font_tables; do not edit.\n"
      << "#include \"platform/graph/stroked_font_data.h\"\n\nnamespace qv {\n\n";
  std::vector<std::pair<int, int>> points;
  std::ostringstream index;
  for (int c = 0; c < 256; ++c) {
    const auto found = glyphs.find(c);
    const Glyph& g = found != glyphs.end() ? found->second : glyphs.at('?');
    const std::size_t first = points.size();
    for (const auto& stroke : g.strokes) {
      if (stroke.empty()) continue;
      points.insert(points.end(), stroke.begin(), stroke.end());
      points.emplace_back(qv::kPenUp, qv::kPenUp);
    }
    index << "    {" << g.left << ", " << g.right << ", " << first << ", " << points.size() - first << "},\n";
  }
  out << "extern const StrokePoint kStrokePoints[] = {\n";
  for (auto [x, y] : points) out << "    {" << x << ", " << y << "},\n";
  out << "};\n\nextern const StrokedGlyph kStrokedGlyphs[256] = {\n" << index.str() << "};\n\n}  // namespace qv\n";
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::ostringstream out;
    std::string target;
    if ((args.size() == 5 || args.size() == 6) && args[0] == "psf") {
      WritePsfTable(args[1], std::stoi(args[2]), args[3], args.size() == 6 ? args[5] : "", out);
      target = args[4];
    } else if (args.size() == 4 && args[0] == "hershey") {
      WriteHersheyTable(args[1], args[2], out);
      target = args[3];
    } else {
      std::cerr << "usage: make_font_tables psf FONT HEIGHT TABLE OUT [GREEK] | hershey LATIN GREEK OUT\n";
      return 2;
    }
    std::ofstream file(target);
    file << out.str();
    if (!file) throw std::runtime_error("cannot write " + target);
  } catch (const std::exception& e) {
    std::cerr << "make_font_tables: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
