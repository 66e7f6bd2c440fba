// The board's edges: strip segments beside the squares of an edge, in alternating colours with
// pick id 1, and the edge labels beside them, drawn segment by segment along the column or row
// line that forms the edge.
#pragma once

#include <cstdint>

#include "board/board_geometry.h"
#include "board/edge_plan.h"
#include "board/label_sets.h"
#include "board/view_settings.h"
#include "video/board_ops.h"
#include "video/text_ops.h"

namespace sixtyfour {

class BoardCanvas;

class EdgeDrawing {
 public:
  EdgeDrawing(BoardGeometry& geometry, BoardCanvas& canvas, TextOps& text, const BoardForm& form)
      : geometry_(geometry), canvas_(canvas), text_(text), form_(form) {}

  // One edge of the perspective board: for j = 0..7 the strip segment (when `parts` has a strip),
  // then the label (when it has labels and the label switch is 1).
  void DrawPerspectiveEdge(LabelEdge edge, EdgeParts parts, const DesignView& view);
  // The labels of one edge of the flat board (the label switch is 1).
  void DrawFlatLabels(LabelEdge edge, const DesignView& view);

 private:
  struct Strip {
    BoardOffset offset;
    std::uint8_t rows = 0;
    std::uint8_t start_value = 0;
  };
  struct PerspectiveEdge {
    Strip strip;
    BoardOffset label;
  };

  PerspectiveEdge PerspectiveForm(LabelEdge edge, const DesignView& view) const;
  void DrawStripSegment(Point from, Point to, const Strip& strip, BoardSelector selector);
  // Where the label of segment j is drawn: point j + 1 of the edge's line moved by `offset`.
  Point LabelPlace(LabelEdge edge, std::uint8_t j, BoardOffset offset, const DesignView& view);
  void DrawLabel(LabelEdge edge, std::uint8_t j, BoardOffset offset, const DesignView& view);

  BoardGeometry& geometry_;
  BoardCanvas& canvas_;
  TextOps& text_;
  const BoardForm& form_;
};

}  // namespace sixtyfour
