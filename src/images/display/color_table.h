// Colour table files (*.TBL): a text file of
//   1. a line containing "Color Table",
//   2. a line beginning with "VGA",
//   3. the number of colours N,
//   4. N lines "red green blue", single blanks between, each a DAC level 0..63.
// Every line counts with its first 20 characters only. At most 16 colours are used; a
// number of colours that does not convert counts as 1, a level that does not convert as 0.
#pragma once

#include <string>

#include "graphics/svga_palette.h"
#include "images/image_param.h"
#include "platform/host/files.h"

namespace qv {

enum class ColorTableCheck { Ok, NotColorTable, NotVGA };

// The longest part of a line the format looks at.
inline constexpr std::size_t kColorTableLineLength = 20;

// Reads the table from `file` into the first entries of `palette`, leaving the others. The
// palette is touched only after both header lines were accepted. A file that ends before
// its last colour line keeps the entries it did not reach.
ColorTableCheck ReadColorTable(ReadOnlyFile& file, DacPalette16& palette);

}  // namespace qv
