// The board geometry of the last board build: the four corners, nine points along each edge,
// nine column lines and nine row lines of nine grid points each, and the piece anchor offsets, in
// the board area of the driver data segment. Drawing uses the column lines; pieces, the pointer's
// hit test and service 26 use the row lines through the square reference table.
#pragma once

#include <cstdint>
#include <optional>

#include "board/board_area.h"
#include "board/point.h"
#include "board/square_references.h"
#include "board/view_settings.h"
#include "platform/cpu.h"
#include "platform/segment_access.h"
#include "video/board_ops.h"

namespace sixtyfour {

class SegmentAccess;

enum class EdgeList : std::uint8_t {
  kTop = 0,     // corner 0 -> corner 1
  kRight = 1,   // corner 1 -> corner 2
  kBottom = 2,  // corner 3 -> corner 2
  kLeft = 3,    // corner 0 -> corner 3
};

// A line of the geometry tables: an edge list, a column line or a row line.
struct GridLine {
  enum class Table : std::uint8_t { kEdge, kColumn, kRow };
  Table table = Table::kEdge;
  std::uint8_t index = 0;  // edge list 0..3, column or row line 0..8

  static constexpr GridLine Edge(EdgeList edge) { return {Table::kEdge, static_cast<std::uint8_t>(edge)}; }
  static constexpr GridLine Column(std::uint8_t k) { return {Table::kColumn, k}; }
  static constexpr GridLine Row(std::uint8_t k) { return {Table::kRow, k}; }
};

struct PieceAnchorOffsets {
  std::int16_t x = 0;
  std::int16_t y = 0;
};

class BoardGeometry {
 public:
  static constexpr std::uint8_t kLines = 9;
  static constexpr std::uint8_t kPointsPerLine = 9;

  BoardGeometry(Cpu& cpu, std::uint16_t data_segment, const BoardForm& form);
  ~BoardGeometry();

  // The geometry steps of a board build: corners, edge lists, column and row lines, piece anchor
  // offsets.
  void Build(const DesignView& view);

  // The corners of the last build.
  Corners BuiltCorners();
  // Point j (0..9) of a line, and how many points the last build kept on it.
  Point PointOf(GridLine line, std::uint8_t j);
  std::uint8_t PointCount(GridLine line);
  PieceAnchorOffsets AnchorOffsets();

  // The reference point of `square`, grid point (r - 1, c - 1); nothing where its entry is empty.
  std::optional<Point> ReferencePoint(std::uint16_t square);
  // Grid point (r, c) of square 10 r + c, the corner opposite its reference point, found as the
  // point after the reference point of the square one row further; nothing where that entry is empty.
  std::optional<Point> OppositeCorner(std::uint16_t square);
  // Where a piece on `square` stands: the reference point moved by (-1, 9) and the anchor offsets.
  std::optional<Point> PieceAnchor(std::uint16_t square);
  // The first square from 0 on whose piece anchor `wanted` takes; nothing where none does. Each
  // square is read as PieceAnchor reads it.
  template <typename Wanted>
  std::optional<std::uint16_t> FirstSquareWhoseAnchor(Wanted&& wanted) {
    for (std::uint16_t square = 0; square < kSquareCount; ++square) {
      const std::optional<Point> anchor = PieceAnchor(square);
      if (anchor && wanted(*anchor)) return square;
    }
    return std::nullopt;
  }

 private:
  // Data segment offsets of a line's point j and of its count.
  static std::uint16_t LineSlot(GridLine line, std::uint8_t j);
  static std::uint16_t CountOf(GridLine line);
  // The point at `offset` of the data segment, read or written x then y.
  Point ReadPoint(std::uint16_t offset);
  void WritePoint(std::uint16_t offset, Point p);
  void StoreLine(GridLine line, Point from, Point to, std::int16_t counter_start);
  void StoreAnchorOffsets(const DesignView& view);

  // Held apart so that this header, which the pieces' code includes, needs only the accessor's name.
  SegmentAccess data_;
  const BoardForm& form_;
  SquareReferences references_;
};

}  // namespace sixtyfour
