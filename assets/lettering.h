// Text drawn onto a canvas with the 8 × 8 font, scaled, banded and extruded for headings.
#pragma once

#include <string_view>
#include <vector>

#include "assets/canvas.h"
#include "assets/console_font.h"

namespace sixtyfour::assets {

struct TextStyle {
  int scale_x = 1;
  int scale_y = 1;
  Colour colour = Colour::White;
  // When not empty: the colour of each font row, top to bottom, in place of `colour`.
  std::vector<Colour> row_colours;
  // Glyph pixels widened by one output pixel to the right.
  bool bold = false;
  // A copy drawn first, `depth` pixels down and right (Clear: none).
  Colour shadow = Colour::Clear;
  int depth = 1;
};

// Width in pixels of `utf8` drawn in `style`.
int TextWidth(std::string_view utf8, const TextStyle& style);

// Draws `utf8` (as code page 437) with its top-left at (x, y); only glyph pixels are drawn.
void DrawText(Canvas& canvas, const Font8x8& font, std::string_view utf8, int x, int y, const TextStyle& style);

// The same, centred on column `centre_x`.
void DrawTextCentred(Canvas& canvas, const Font8x8& font, std::string_view utf8, int centre_x, int y,
                     const TextStyle& style);

}  // namespace sixtyfour::assets
