// The board geometry of the last board build: the four corners, nine points along each edge,
// nine column lines and nine row lines of nine grid points each, and the piece anchor offsets, in
// the board area of the driver data segment. Drawing uses the column lines; pieces, the pointer's
// hit test and service 26 use the row lines through the square reference table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "board/board_area.h"
#include "board/point.h"
#include "board/square_references.h"
#include "board/view_settings.h"
#include "platform/cpu.h"
#include "video/board_ops.h"

namespace sixtyfour {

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

  BoardGeometry(Cpu& cpu, std::uint16_t data_segment, const BoardForm& form)
      : cpu_(cpu), data_(data_segment), form_(form), references_(cpu, data_segment) {}

  // The geometry steps of a board build: corners, edge lists, column and row lines, piece anchor
  // offsets.
  void Build(const DesignView& view);

  // The corners of the last build.
  Corners BuiltCorners();
  // Point j (0..9) of a line, and how many points the last build kept on it.
  Point PointOf(GridLine line, std::uint8_t j);
  struct LinePoint {
    GridLine line;
    std::uint8_t j = 0;
  };
  // Points of lines read in the order given, as one piece of straight code when nothing can happen
  // before they all are.
  template <std::size_t N>
  std::array<Point, N> PointsOf(const std::array<LinePoint, N>& points) {
    std::array<std::uint16_t, N> offsets;
    for (std::size_t i = 0; i < N; ++i) offsets[i] = LineSlot(points[i].line, points[i].j).offset;
    return ReadPoints(offsets);
  }
  std::uint8_t PointCount(GridLine line);
  PieceAnchorOffsets AnchorOffsets();

  // The reference point of `square`, grid point (r - 1, c - 1); nothing where its entry is empty.
  std::optional<Point> ReferencePoint(std::uint16_t square);
  // Grid point (r, c) of square 10 r + c, the corner opposite its reference point, found as the
  // point after the reference point of the square one row further; nothing where that entry is empty.
  std::optional<Point> OppositeCorner(std::uint16_t square);
  // Where a piece on `square` stands: the reference point moved by (-1, 9) and the anchor offsets.
  std::optional<Point> PieceAnchor(std::uint16_t square);
  // The first square from 0 on whose piece anchor `wanted` takes; nothing where none does. One
  // piece of straight code when nothing can happen before it ends, each square read as PieceAnchor
  // reads it.
  template <typename Wanted>
  std::optional<std::uint16_t> FirstSquareWhoseAnchor(Wanted&& wanted) {
    std::optional<std::uint16_t> found;
    cpu_.Straight(kSquareCount * kPieceAnchorCost, [&](auto& access) {
      auto data = access.InSegment(data_);
      for (std::uint16_t square = 0; square < kSquareCount; ++square) {
        const std::optional<Point> anchor = PieceAnchorIn(data, square);
        if (anchor && wanted(*anchor)) {
          found = square;
          return;
        }
      }
    });
    return found;
  }

 private:
  FarPtr LineSlot(GridLine line, std::uint8_t j) const;
  FarPtr CountOf(GridLine line) const;
  Point ReadPoint(std::uint16_t offset) { return ReadPoints(std::array<std::uint16_t, 1>{offset})[0]; }
  // The points at `offsets` of the data segment, x then y of each, as one piece of straight code.
  template <std::size_t N>
  std::array<Point, N> ReadPoints(const std::array<std::uint16_t, N>& offsets) {
    std::array<Point, N> points;
    cpu_.Straight(N * 2 * cost::kMemoryAccess, [&](auto& access) {
      auto data = access.InSegment(data_);
      for (std::size_t i = 0; i < N; ++i) points[i] = ReadPointIn(data, offsets[i]);
    });
    return points;
  }
  // Inside straight code, through `data`, that code's accessor of the data segment: the point at
  // `offset`, read or written x then y.
  template <typename Data>
  [[gnu::always_inline]] static Point ReadPointIn(Data& data, std::uint16_t offset) {
    return Point{static_cast<std::int16_t>(data.Read16(offset)), static_cast<std::int16_t>(data.Read16(offset + 2))};
  }
  template <typename Access, typename Data>
  void WritePointIn(Access& access, Data& data, std::uint16_t offset, Point p) const;
  // PieceAnchor's reads through `data`: the square's entry, its reference point, the anchor
  // offsets.
  static constexpr Nanoseconds kPieceAnchorCost = 5 * cost::kMemoryAccess;
  template <typename Data>
  static std::optional<Point> PieceAnchorIn(Data& data, std::uint16_t square) {
    const std::optional<Point> reference = ReferencePointIn(data, square);
    if (!reference) return std::nullopt;
    const PieceAnchorOffsets offsets = AnchorOffsetsIn(data);
    return Point{static_cast<std::int16_t>(reference->x - 1 + offsets.x), static_cast<std::int16_t>(reference->y + 9 + offsets.y)};
  }
  // ReferencePoint's reads through `data`: the square's entry, then the point it refers to.
  template <typename Data>
  static std::optional<Point> ReferencePointIn(Data& data, std::uint16_t square) {
    const auto offset = SquareReferences::GridPointOffsetIn(data, square);
    if (!offset) return std::nullopt;
    return ReadPointIn(data, *offset);
  }
  template <typename Data>
  static PieceAnchorOffsets AnchorOffsetsIn(Data& data) {
    return PieceAnchorOffsets{static_cast<std::int16_t>(data.Read16(board_area::At(board_area::kPieceAnchorOffsetX))),
                              static_cast<std::int16_t>(data.Read16(board_area::At(board_area::kPieceAnchorOffsetY)))};
  }
  void StoreLine(GridLine line, Point from, Point to, std::int16_t counter_start);
  void StoreAnchorOffsets(const DesignView& view);

  Cpu& cpu_;
  std::uint16_t data_;
  const BoardForm& form_;
  SquareReferences references_;
};

template <typename Access, typename Data>
void BoardGeometry::WritePointIn(Access& access, Data& data, std::uint16_t offset, Point p) const {
  const auto x = static_cast<std::uint16_t>(p.x), y = static_cast<std::uint16_t>(p.y);
  if (std::uint8_t* bytes = data.Plain(offset, 4, 2 * cost::kMemoryAccess)) {
    bytes[0] = static_cast<std::uint8_t>(x);
    bytes[1] = static_cast<std::uint8_t>(x >> 8);
    bytes[2] = static_cast<std::uint8_t>(y);
    bytes[3] = static_cast<std::uint8_t>(y >> 8);
    return;
  }
  const FarPtr at{data_, offset};
  access.Write16(at, x);
  access.Write16(at + 2, y);
}

}  // namespace sixtyfour
