/*
 * Paints the board without pieces in layers. Build computes the geometry, clears both buffers,
 * paints the flat view's frame and labels, and ends in Redraw, which paints the perspective edges
 * and the squares from the geometry already held. Redraw therefore needs an earlier Build, and it
 * does not repaint the flat frame or labels.
 */
#include "board/board_drawing.h"

#include "board/edge_plan.h"
#include "board/pick_ids.h"
#include "board/quad_fill.h"

namespace sixtyfour {

BoardDrawing::BoardDrawing(Cpu& cpu, const DisplayGeometry& offscreen, BoardOps& ops, PickBuffer& pick_buffer,
                           BoardGeometry& geometry, TextOps& text)
    : ops_(ops),
      pick_buffer_(pick_buffer),
      geometry_(geometry),
      canvas_(cpu, offscreen, ops, pick_buffer),
      edges_(geometry, canvas_, text, ops.Form()) {}

BoardDrawing::~BoardDrawing() = default;

void BoardDrawing::Build(const DesignView& view) {
  // Comes first because the edge plan and the squares read the corners and points it leaves
  // behind.
  geometry_.Build(view);
  canvas_.ClearOffscreen();
  pick_buffer_.Clear();
  if (view.Flat()) {
    DrawFlatFrame();
    if (view.labels) {
      const EdgePlan plan = PlanEdges(geometry_.BuiltCorners(), true);
      if (plan.bottom.labels) edges_.DrawFlatLabels(LabelEdge::kBottom, view);
      if (plan.right.labels) edges_.DrawFlatLabels(LabelEdge::kRight, view);
      if (plan.left.labels) edges_.DrawFlatLabels(LabelEdge::kLeft, view);
    }
  }
  Redraw(view);
}

// Fills the frame's whole rectangle, middle included, so it has to run before the squares are
// painted.
void BoardDrawing::DrawFlatFrame() {
  const FlatFrame& frame = ops_.Form().flat_frame;
  // BUGFIX: the frame is given the edge's pick id rather than whatever id the last drawing left,
  // so the band around the squares reports the board's edge and never a border square.
  for (std::int16_t y = frame.top; y <= frame.bottom; ++y) {
    canvas_.FillSpan(y, frame.left, frame.right, frame.selector, pick_id::kEdge);
  }
}

void BoardDrawing::Redraw(const DesignView& view) {
  const EdgePlan plan = PlanEdges(geometry_.BuiltCorners(), view.Flat());
  if (view.Perspective()) {
    // The side edges go under the squares and the bottom edge over them: where they overlap, the
    // later one keeps both the colour and the pick id.
    edges_.DrawPerspectiveEdge(LabelEdge::kRight, plan.right, view);
    edges_.DrawPerspectiveEdge(LabelEdge::kLeft, plan.left, view);
  }
  DrawSquares(view);
  if (view.Perspective()) edges_.DrawPerspectiveEdge(LabelEdge::kBottom, plan.bottom, view);
}

// Each square lies between column lines k and k + 1 and points j and j + 1: k = 2, j = 0 gives row
// 1, column 3, square 13.
void BoardDrawing::DrawSquares(const DesignView& view) {
  for (std::uint8_t k = 0; k + 1 < BoardGeometry::kLines; ++k) {
    const GridLine left = GridLine::Column(k);
    const GridLine right = GridLine::Column(static_cast<std::uint8_t>(k + 1));
    for (std::uint8_t j = 0; j + 1 < BoardGeometry::kPointsPerLine; ++j) {
      const auto next = static_cast<std::uint8_t>(j + 1);
      const Point l0 = geometry_.PointOf(left, j);
      const Point l1 = geometry_.PointOf(left, next);
      const Point r0 = geometry_.PointOf(right, j);
      const Point r1 = geometry_.PointOf(right, next);
      // Both orders run round the square the same way; a negative turn angle only starts at r0
      // instead of l0.
      const Quad quad = view.turn_angle >= 0 ? Quad{l0, r0, r1, l1} : Quad{r0, r1, l1, l0};
      const auto row = static_cast<std::uint8_t>(j + 1);
      const auto column = static_cast<std::uint8_t>(k + 1);
      QuadFill(quad, SquareSelector(row, column, view.orientation), pick_id::Floor(static_cast<std::uint8_t>(10 * row + column)),
               canvas_);
    }
  }
}

}  // namespace sixtyfour
