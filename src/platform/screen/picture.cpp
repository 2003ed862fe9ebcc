/*
 * Draws the Screen's current content as 0x00RRGGBB pixels and fingerprints it. RenderPicture sizes
 * a Picture by PictureSize and picks RenderText, which paints each cell's glyph in the standard
 * colours, or RenderGraphics, which looks each pixel of the visible page up through the palette.
 * PictureFingerprint hashes the inputs those renderers read, without drawing anything. WritePng
 * saves a rendered Picture to a file.
 */
#include "platform/screen/picture.h"

#include <png.h>

#include <cstring>

#include "platform/screen/text_font.h"

namespace qv {
namespace {

std::uint32_t Packed(RgbColour c) {
  // Packs into 0x00RRGGBB, the layout Picture::pixels uses.
  return static_cast<std::uint32_t>(c.red) << 16 | static_cast<std::uint32_t>(c.green) << 8 | c.blue;
}

void RenderText(const Screen& screen, bool cursorOn, std::uint32_t* pixels, int pitch) {
  std::uint32_t colours[kColourCount];
  // Text mode ignores the palette registers and the DAC: cells always show the standard colours.
  for (int i = 0; i < kColourCount; ++i) colours[i] = Packed(DacToRgb(StandardColour(i)));
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell cell = screen.GetCell(column, row);
      // The low nibble picks the foreground and the high nibble the background; attribute 0x1E is
      // colour 14 on colour 1.
      const std::uint32_t fg = colours[cell.attribute & 15];
      const std::uint32_t bg = colours[cell.attribute >> 4 & 15];
      const std::uint8_t* glyph = kTextFont8x16[cell.character];
      const bool cursorHere = cursorOn && screen.cursorShape() != CursorShape::kHidden &&
                              screen.cursorColumn() == column && screen.cursorRow() == row;
      // A block cursor fills the whole cell, any other shown shape only the last two glyph rows.
      const int cursorTop = screen.cursorShape() == CursorShape::kBlock ? 0 : kTextGlyphHeight - 2;
      for (int y = 0; y < kTextGlyphHeight; ++y) {
        std::uint8_t bits = glyph[y];
        // Cursor rows are drawn entirely in the foreground colour.
        if (cursorHere && y >= cursorTop) bits = 0xFF;
        std::uint32_t* out =
            pixels + static_cast<std::size_t>(row * kTextGlyphHeight + y) * pitch + column * kTextGlyphWidth;
        // Bit 7 of a glyph row is the leftmost pixel.
        for (int x = 0; x < kTextGlyphWidth; ++x) out[x] = (bits & (0x80 >> x)) ? fg : bg;
      }
    }
  }
}

void RenderGraphics(const Screen& screen, std::uint32_t* pixels, int pitch) {
  std::uint32_t colours[kColourCount];
  // Graphics colours pass through palette register and DAC, so changing either recolours the whole
  // page.
  for (int i = 0; i < kColourCount; ++i) colours[i] = Packed(screen.ShownColour(i));
  const std::uint8_t* source = screen.PagePixels(screen.visiblePage());
  const int width = screen.width();
  for (int y = 0; y < screen.height(); ++y) {
    const std::uint8_t* in = source + static_cast<std::size_t>(y) * width;
    std::uint32_t* out = pixels + static_cast<std::size_t>(y) * pitch;
    // Only the low four bits of a colour index count.
    for (int x = 0; x < width; ++x) out[x] = colours[in[x] & 15];
  }
}

}  // namespace

RgbColour Picture::At(int x, int y) const {
  const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
  return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
}

void PictureSize(const Screen& screen, int& width, int& height) {
  width = screen.InGraphicsMode() ? screen.width() : kTextPictureWidth;
  height = screen.InGraphicsMode() ? screen.height() : kTextPictureHeight;
}

void RenderPicture(const Screen& screen, bool cursorOn, Picture& picture) {
  PictureSize(screen, picture.width, picture.height);
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  // The picture's own buffer has no padding between rows, so its pitch is its width.
  RenderPicture(screen, cursorOn, picture.pixels.data(), picture.width);
}

void RenderPicture(const Screen& screen, bool cursorOn, std::uint32_t* pixels, int pitch) {
  if (screen.InGraphicsMode()) {
    RenderGraphics(screen, pixels, pitch);
  } else {
    RenderText(screen, cursorOn, pixels, pitch);
  }
}

std::uint64_t PictureFingerprint(const Screen& screen, bool cursorOn) {
  constexpr std::uint64_t kPrime = 0x100000001B3ull;
  std::uint64_t h = 0xCBF29CE484222325ull;
  auto mix = [&](std::uint64_t value) { h = (h ^ value) * kPrime; };
  // The mode flag goes in first, so a text and a graphics screen start from different hash states.
  mix(screen.InGraphicsMode());
  if (!screen.InGraphicsMode()) {
    for (int row = 0; row < kTextRows; ++row) {
      for (int column = 0; column < kTextColumns; ++column) {
        const TextCell cell = screen.GetCell(column, row);
        // character << 8 | attribute packs each cell into one value.
        mix(static_cast<std::uint64_t>(cell.character) << 8 | cell.attribute);
      }
    }
    const bool cursorShown = cursorOn && screen.cursorShape() != CursorShape::kHidden;
    // cursorOn matters only while the cursor is not hidden, so blinking changes the fingerprint
    // only then; a hidden cursor mixes the fixed 0xFFFF.
    mix(cursorShown ? static_cast<std::uint64_t>(screen.cursorColumn()) << 32 ^ screen.cursorRow() << 8 ^
                          static_cast<int>(screen.cursorShape())
                    : 0xFFFF);
    return h;
  }
  // The active page is left out because RenderGraphics only shows the visible page.
  mix(static_cast<std::uint64_t>(screen.graphicsMode()) << 8 | screen.visiblePage());
  for (int i = 0; i < kColourCount; ++i) {
    const RgbColour c = screen.ShownColour(i);
    // The shown colours are mixed, not the raw registers, so two palettes that show the same
    // colours hash alike here.
    mix(static_cast<std::uint64_t>(c.red) << 16 | c.green << 8 | c.blue);
  }
  const std::uint8_t* page = screen.PagePixels(screen.visiblePage());
  const std::size_t bytes = static_cast<std::size_t>(screen.width()) * screen.height();  // a multiple of 8
  for (std::size_t i = 0; i < bytes; i += 8) {
    std::uint64_t word;
    // memcpy reads eight bytes at a time whatever the page's alignment.
    std::memcpy(&word, page + i, sizeof word);
    mix(word);
  }
  return h;
}

bool WritePng(const Picture& picture, const std::string& path) {
  std::vector<std::uint8_t> rgb;
  // PNG_FORMAT_RGB expects three bytes per pixel, so each packed pixel is split into red, green
  // and blue.
  rgb.reserve(picture.pixels.size() * 3);
  for (std::uint32_t p : picture.pixels) {
    rgb.push_back(static_cast<std::uint8_t>(p >> 16));
    rgb.push_back(static_cast<std::uint8_t>(p >> 8));
    rgb.push_back(static_cast<std::uint8_t>(p));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  // A row stride of 0 lets libpng derive it from the width; a nonzero return means the file was
  // written.
  const bool written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
  // Frees what libpng allocated for the image, whether or not the write succeeded.
  png_image_free(&image);
  return written;
}

}  // namespace qv
