/*
 * Draws the rim of the board from the grid lines of the last geometry build, which must belong to
 * the view passed in. A perspective edge is walked in eight segments, each giving a coloured strip
 * through the canvas and then a label through the text operations, as the edge's parts and the
 * view allow. A flat edge gets labels only. Both kinds share the same label placement, and differ
 * in the offsets they hand to it.
 */
#include "board/edge_drawing.h"

#include <array>
#include <span>

#include "board/board_canvas.h"
#include "board/line_stepper.h"
#include "board/pick_ids.h"

namespace sixtyfour {

namespace {

constexpr std::uint8_t kSideStripRows = 4;
// Columns painted as one batch; a segment is rarely longer.
constexpr std::size_t kColumnBatch = 64;
constexpr std::uint8_t kBottomStripRows = 3;
constexpr BoardOffset kBottomStripOffset{0, 1};
constexpr BoardOffset kBottomLabel{-20, 7};
// The flat board's label offsets.
constexpr BoardOffset kFlatBottomLabel{-16, 4};
constexpr BoardOffset kFlatRightLabelTurnedOn{7, -12};
constexpr BoardOffset kFlatRightLabelTurnedBack{8, -12};
constexpr BoardOffset kFlatLeftLabel{-23, -12};
// Chess labels are one character: the left edge's stand 8 pixels nearer the board.
constexpr std::int16_t kLeftChessShift = 8;

// Grid lines serve here instead of the edge lists. Build gives the bottom row line the end points
// of the columns, so the bottom strip and the side strips start from the same corner pixels.
GridLine LineOf(LabelEdge edge) {
  switch (edge) {
    case LabelEdge::kLeft: return GridLine::Column(0);
    case LabelEdge::kBottom: return GridLine::Row(BoardGeometry::kLines - 1);
    case LabelEdge::kRight: return GridLine::Column(BoardGeometry::kLines - 1);
  }
  return GridLine::Column(0);
}

Point Moved(Point p, BoardOffset offset) {
  return Point{static_cast<std::int16_t>(p.x + offset.dx), static_cast<std::int16_t>(p.y + offset.dy)};
}

}  // namespace

// The start values make strips agree where they meet. With even orientation the left edge starts
// at 3 and its last segment gets 3, as does the bottom's first, started from 2; the bottom's last
// and the right's last both get 2. A turn angle of 0 counts as turned on.
EdgeDrawing::PerspectiveEdge EdgeDrawing::PerspectiveForm(LabelEdge edge, const DesignView& view) const {
  const bool turned_on = view.turn_angle >= 0;
  switch (edge) {
    case LabelEdge::kBottom: return {{kBottomStripOffset, kBottomStripRows, 2}, kBottomLabel};
    case LabelEdge::kRight: {
      const EdgePlacement& at = turned_on ? form_.right_turned_on : form_.right_turned_back;
      return {{at.strip, kSideStripRows, 2}, at.label};
    }
    case LabelEdge::kLeft: {
      const EdgePlacement& at = turned_on ? form_.left_turned_on : form_.left_turned_back;
      return {{at.strip, kSideStripRows, 3}, at.label};
    }
  }
  return {};
}

void EdgeDrawing::DrawStripSegment(Point from, Point to, const Strip& strip, BoardSelector selector) {
  LineStepper stepper;
  stepper.SetUp(Moved(from, strip.offset), Moved(to, strip.offset));
  // The columns are found a batch at a time and then painted in the same order, as the quad fill's
  // spans are.
  std::array<ColumnRun, kColumnBatch> columns;
  std::size_t count = 0;
  // The current point is taken before the first step, so even a segment whose ends coincide paints
  // a column.
  do {
    const Point at = stepper.Current();
    columns[count++] = ColumnRun{at.x, at.y, strip.rows};
    if (count == columns.size()) {
      canvas_.PaintColumns(columns, selector, pick_id::kEdge);
      count = 0;
    }
  } while (stepper.Step());
  // Paints what the last full batch left: 70 columns go out as 64 and then 6, and exactly 64 leave
  // nothing to paint.
  if (count > 0) canvas_.PaintColumns(std::span(columns).first(count), selector, pick_id::kEdge);
}

Point EdgeDrawing::LabelPlace(LabelEdge edge, std::uint8_t j, BoardOffset offset, const DesignView& view) {
  // The offset is a copy, so the shift touches this label alone: on the flat board -23 becomes
  // -15.
  if (edge == LabelEdge::kLeft && view.chess) offset.dx = static_cast<std::int16_t>(offset.dx + kLeftChessShift);
  return Moved(geometry_.PointOf(LineOf(edge), static_cast<std::uint8_t>(j + 1)), offset);
}

void EdgeDrawing::DrawLabel(LabelEdge edge, std::uint8_t j, BoardOffset offset, const DesignView& view) {
  const Point at = LabelPlace(edge, j, offset, view);
  text_.LabelText(LabelSets::StringOffset(view.chess, view.orientation, edge, j), static_cast<std::uint16_t>(at.x),
                  static_cast<std::uint16_t>(at.y), form_.label_colour);
}

void EdgeDrawing::DrawPerspectiveEdge(LabelEdge edge, EdgeParts parts, const DesignView& view) {
  const PerspectiveEdge form = PerspectiveForm(edge, view);
  const GridLine line = LineOf(edge);
  std::uint8_t value = form.strip.start_value;
  if (view.orientation & 1) value ^= 1;
  for (std::uint8_t j = 0; j < BoardGeometry::kPointsPerLine - 1; ++j) {
    // The flip comes before the drawing, so a start value of 2 colours segment 0 with 3, or with 2
    // when the orientation is odd.
    value ^= 1;
    if (parts.strip) {
      const Point from = geometry_.PointOf(line, j);
      const Point to = geometry_.PointOf(line, static_cast<std::uint8_t>(j + 1));
      DrawStripSegment(from, to, form.strip, static_cast<BoardSelector>(value));
    }
    if (parts.labels && view.labels) DrawLabel(edge, j, form.label, view);
  }
}

// The label switch is not tested here, unlike in the perspective drawing, so the caller must do
// it.
void EdgeDrawing::DrawFlatLabels(LabelEdge edge, const DesignView& view) {
  BoardOffset offset = kFlatBottomLabel;
  if (edge == LabelEdge::kLeft) offset = kFlatLeftLabel;
  // The stored turn angle still counts on a flat board: its sign moves these labels by one pixel.
  if (edge == LabelEdge::kRight) offset = view.turn_angle >= 0 ? kFlatRightLabelTurnedOn : kFlatRightLabelTurnedBack;
  for (std::uint8_t j = 0; j < BoardGeometry::kPointsPerLine - 1; ++j) DrawLabel(edge, j, offset, view);
}

}  // namespace sixtyfour
