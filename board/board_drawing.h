// The board drawing: the board without pieces painted into the off-screen copy, with the square
// and edge ids in the pick buffer. A board build clears both, computes the geometry and draws
// everything; a board redraw paints the squares (and the perspective board's edges) again with the
// geometry last built.
#pragma once

#include <cstdint>

#include "board/board_canvas.h"
#include "board/board_geometry.h"
#include "board/edge_drawing.h"
#include "board/view_settings.h"
#include "board/pick_buffer.h"
#include "platform/cpu.h"
#include "video/board_ops.h"
#include "video/text_ops.h"

namespace sixtyfour {

// Square (r, c) is light in orientations 0 and 2 when r + c is even, in 1 and 3 when it is odd.
constexpr BoardSelector SquareSelector(std::uint8_t row, std::uint8_t column, std::uint8_t orientation) {
  const bool light = ((row + column + orientation) & 1) == 0;
  return light ? BoardSelector::kLightSquare : BoardSelector::kDarkSquare;
}

class BoardDrawing {
 public:
  BoardDrawing(Cpu& cpu, const DisplayGeometry& offscreen, BoardOps& ops, PickBuffer& pick_buffer, BoardGeometry& geometry,
               TextOps& text);
  ~BoardDrawing();

  // Board build: geometry, off-screen copy and pick buffer cleared, flat frame and flat labels,
  // then the board redraw.
  void Build(const DesignView& view);
  // Board redraw over what the off-screen copy holds; the caller clears the pick buffer first.
  void Redraw(const DesignView& view);

 private:
  void DrawFlatFrame();
  void DrawSquares(const DesignView& view);

  BoardOps& ops_;
  PickBuffer& pick_buffer_;
  BoardGeometry& geometry_;
  // Held apart so that this header, which the pieces' code includes through the board, needs only
  // the canvas's name.
  BoardCanvas canvas_;
  EdgeDrawing edges_;
};

}  // namespace sixtyfour
