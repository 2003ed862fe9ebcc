// The stack's FITS file: 32-bit floating-point pixels (BITPIX -32), so that nothing of the
// summed signal is rounded away, NaN where no frame covered a pixel, and the header cards the
// caller gives (the reference frame's, the stack's time, how it was made).
#pragma once

#include <string>
#include <vector>

namespace qv {

// One header card: a keyword with a value (a number when `number`, else a string) and a
// comment; a keyword of COMMENT or HISTORY writes `comment` alone.
struct StackFitsCard {
  std::string keyword;
  std::string value;
  bool number = false;
  std::string comment;
};

// The header records (80 characters each) of the FITS frame at `path` that a stack made from
// it keeps: the observer's, the telescope's, the filter's, every keyword of its own and the
// comments; not the structure of the data, its scaling or compression, nor what the stack
// says anew and the program reads back (times, exposure, pointing, row order, display
// levels); the world coordinates only when `withWcs`. Empty for a file that is no FITS file.
std::vector<std::string> KeptHeaderRecords(const std::string& path, bool withWcs);

// Writes `pixels` (cols x rows, row 1 being the top row of the image) to `path`, replacing
// a file there only once the new one is whole: the `kept` records first, then `cards`, which
// win over a kept record of the same keyword. False and `error` when it cannot be written.
bool WriteStackFits(const std::string& path, int cols, int rows, const std::vector<float>& pixels,
                    const std::vector<std::string>& kept, const std::vector<StackFitsCard>& cards,
                    std::string& error);

}  // namespace qv
