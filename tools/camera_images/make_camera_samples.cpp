// Writes one small image of each camera format into a directory: for trying the program's
// readers, and as the starting corpus of their fuzz targets.
// Usage: make_camera_samples DIRECTORY
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "camera_fixtures.h"

namespace {

using namespace qv::testing;

// A frame with a gradient and one bright star, so that every format shows something.
Pixels Frame(int cols, int rows) {
  // Each pixel is 200 + x + y, plus 3000 where |x - cols/2| + |y - rows/2| < 3, a small diamond at
  // the centre. For 64 x 48, pixel (32, 24) is 200 + 56 + 3000 = 3256 and the corner (0, 0) is
  // 200.
  Pixels pixels(static_cast<std::size_t>(cols) * rows);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x)
      pixels[static_cast<std::size_t>(y) * cols + x] = static_cast<std::uint16_t>(
          200 + x + y + (std::abs(x - cols / 2) + std::abs(y - rows / 2) < 3 ? 3000 : 0));
  return pixels;
}

bool Write(const std::string& directory, const std::string& name, const std::string& bytes) {
  std::ofstream out(directory + "/" + name, std::ios::binary);
  out << bytes;
  // The stream's state after the write, so a file that cannot be opened or written gives false.
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 for wrong usage, 1 when any file failed, 0 otherwise.
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_camera_samples DIRECTORY\n");
    return 2;
  }
  const std::string dir = argv[1];
  // Accumulated with &= so that every file is still attempted after one fails.
  bool ok = true;

  const Pixels st4 = Frame(192, 165);
  std::vector<std::uint8_t> st4Bytes(st4.begin(), st4.end());
  // ST-4 pixels are single bytes: the largest value of a 192 x 165 frame, 200 + 191 + 164 + 3000 =
  // 3555, becomes 222 after dividing by 16.
  for (auto& b : st4Bytes) b = static_cast<std::uint8_t>(b / 16);
  ok &= Write(dir, "SAMPLE.ST4", St4File(st4Bytes, "M 42 03/21/98 02:15:40\r\n6000 20\r\n"));

  const Pixels sbig = Frame(64, 48);
  const auto header = [](bool compressed) {
    return SbigHeader(64, 48, compressed,
                      {"Date = 12/31/99", "Time = 23:59:58", "Observer = A. Sample", "Note = M 42"});
  };
  ok &= Write(dir, "SAMPLE.ST7", SbigFile(header(false), sbig, 64, false));
  ok &= Write(dir, "SAMPLEC.ST7", SbigFile(header(true), sbig, 64, true));

  const Pixels cb = Frame(378, 242);
  const auto rows = [&](const Pixels& frame, int cols, int first, int last) {
    // `first` and `last` are 1-based and inclusive: rows 1 to 80 of 378 columns take values 0 to
    // 30239.
    return CbPart(Pixels(frame.begin() + (first - 1) * cols, frame.begin() + last * cols));
  };
  // Three parts split the 242 rows; the two-part image below uses a 252-column frame.
  ok &= Write(dir, "NIGHT1.P1", rows(cb, 378, 1, 80));
  ok &= Write(dir, "NIGHT1.P2", rows(cb, 378, 81, 161));
  ok &= Write(dir, "NIGHT1.P3", rows(cb, 378, 162, 242));
  const Pixels half = Frame(252, 242);
  ok &= Write(dir, "NIGHT2.PA", rows(half, 252, 1, 125));
  ok &= Write(dir, "NIGHT2.PB", rows(half, 252, 126, 242));
  ok &= Write(dir, "DARK.PIX", CbPart(Frame(192, 165)));

  HiSysHeader hisys;
  hisys.cols = 64;
  hisys.rows = 48;
  ok &= Write(dir, "SAMPLE.PIC", HiSysFile(hisys, Frame(64, 48)));

  const Pixels tiff = Frame(64, 48);
  // 10 rows per strip gives five strips, the last of 8 rows, so the offsets go to an array; 48
  // rows per strip gives one strip whose offset sits in the entry itself.
  ok &= Write(dir, "SAMPLE_I.TIF", TiffImage(false, 64, 48, 16, tiff, 10));
  ok &= Write(dir, "SAMPLE_M.TIF", TiffImage(true, 64, 48, 16, tiff, 48));
  Pixels bytes = tiff;
  // Divided by 16 to fit 8-bit samples: 3310, the largest value, becomes 206.
  for (auto& v : bytes) v = static_cast<std::uint16_t>(v / 16);
  ok &= Write(dir, "SAMPLE8W.TIF", TiffImage(false, 64, 48, 8, bytes, 7, 0));

  if (!ok) {
    std::fprintf(stderr, "make_camera_samples: cannot write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
