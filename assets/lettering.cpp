// Scaled text with the 8 × 8 font.
#include "assets/lettering.h"

#include "assets/cp437.h"

namespace sixtyfour::assets {
namespace {

// Draws scaled text as filled rectangles, one for each set bit of a glyph. The text is first
// turned into one-byte codes, which index the font directly. DrawText lays any shadow copies down
// before the face, so the face ends on top, and centring only moves the left edge by half of
// TextWidth.
void DrawLayer(Canvas& canvas, const Font8x8& font, const std::string& codes, int x, int y,
               const TextStyle& style, bool shadow) {
  const int extra = style.bold ? 1 : 0;
  for (std::size_t k = 0; k < codes.size(); ++k) {
    // Where char is signed, codes from 128 up would be negative without the cast and index outside
    // the font.
    const Glyph& glyph = font[static_cast<std::uint8_t>(codes[k])];
    const int left = x + static_cast<int>(k) * 8 * style.scale_x;
    for (int row = 0; row < 8; ++row) {
      Colour colour = style.colour;
      if (shadow) {
        colour = style.shadow;
      } else if (static_cast<std::size_t>(row) < style.row_colours.size()) {
        colour = style.row_colours[static_cast<std::size_t>(row)];
      }
      for (int col = 0; col < 8; ++col) {
        if ((glyph[static_cast<std::size_t>(row)] & (0x80 >> col)) == 0) continue;
        canvas.FillRect(left + col * style.scale_x, y + row * style.scale_y, style.scale_x + extra, style.scale_y,
                        colour);
      }
    }
  }
}

}  // namespace

int TextWidth(std::string_view utf8, const TextStyle& style) {
  // The extra pixel of bold is not counted: five characters at scale_x 2 give 80 either way.
  return static_cast<int>(EncodeCp437(utf8).size()) * 8 * style.scale_x;
}

void DrawText(Canvas& canvas, const Font8x8& font, std::string_view utf8, int x, int y, const TextStyle& style) {
  const std::string codes = EncodeCp437(utf8);
  if (style.shadow != Colour::Clear) {
    // Farthest copy first: depth 3 draws at offsets 3, 2 and 1, and depth 0 draws none.
    for (int step = style.depth; step >= 1; --step) DrawLayer(canvas, font, codes, x + step, y + step, style, true);
  }
  DrawLayer(canvas, font, codes, x, y, style, false);
}

void DrawTextCentred(Canvas& canvas, const Font8x8& font, std::string_view utf8, int centre_x, int y,
                     const TextStyle& style) {
  DrawText(canvas, font, utf8, centre_x - TextWidth(utf8, style) / 2, y, style);
}

}  // namespace sixtyfour::assets
