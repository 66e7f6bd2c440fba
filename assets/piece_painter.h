// Paints a piece silhouette in a set's colours: outline, body, shading and inner lines.
#pragma once

#include "assets/canvas.h"
#include "assets/piece_shapes.h"

namespace sixtyfour::assets {

enum class Finish {
  Shaded,  // lit from the left: a light band and a shaded right side
  Flat,    // one body colour, inner lines in the outline colour, like a diagram
  Bold,    // flat with a second, inner contour in the shade colour
};

struct PieceColours {
  Colour outline;  // the piece's edge: dark on light pieces, a light rim on dark ones
  Colour body;
  Colour light;
  Colour shade;
  Colour detail;   // inner lines in the shaded finish
  Colour accent;   // accent parts (crowns)
};

// A width × height image, Clear outside the piece and never Clear inside it.
Canvas PaintShape(const PieceShape& shape, int width, int height, Finish finish, const PieceColours& colours);

}  // namespace sixtyfour::assets
