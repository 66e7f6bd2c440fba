/*
 * Computes the board's corners and grid points and keeps them in the data segment, from which
 * later calls read them back. A build has a fixed order, as its stages feed one another: corners
 * give the four edge lists, the top and bottom lists give the ends of the column lines, the left
 * and right lists those of the row lines, and the column lines' ends replace the bottom row line.
 * Piece anchors combine a square's reference point with the offsets stored at the end of a build.
 */
#include "board/board_geometry.h"

#include "board/board_area.h"
#include "board/corner_projection.h"
#include "board/edge_sampler.h"

namespace sixtyfour {

namespace {

constexpr std::uint16_t TableStart(GridLine::Table table) {
  switch (table) {
    case GridLine::Table::kEdge: return board_area::kEdgeLists;
    case GridLine::Table::kColumn: return board_area::kColumnLines;
    case GridLine::Table::kRow: return board_area::kRowLines;
  }
  return board_area::kEdgeLists;
}

// Where a line's point count lies among the 22 counts: edge lists, then column lines, then row lines.
constexpr std::uint16_t CountIndex(GridLine line) {
  switch (line.table) {
    case GridLine::Table::kEdge: return line.index;
    case GridLine::Table::kColumn: return static_cast<std::uint16_t>(4 + line.index);
    case GridLine::Table::kRow: return static_cast<std::uint16_t>(13 + line.index);
  }
  return 0;
}

// The piece anchor offset x of the perspective view, by turn angle.
std::int16_t AnchorOffsetX(std::int16_t turn_angle) {
  // The tests run upwards from the most negative angle, so the first that holds gives the offset:
  // -10 yields 5, 0 yields 2 and 6 yields 1.
  if (turn_angle <= -16) return 6;
  if (turn_angle <= -8) return 5;
  if (turn_angle <= -2) return 4;
  if (turn_angle == -1) return 3;
  if (turn_angle <= 5) return 2;
  return 1;
}

}  // namespace

FarPtr BoardGeometry::LineSlot(GridLine line, std::uint8_t j) const {
  return FarPtr{data_, board_area::At(static_cast<std::uint16_t>(TableStart(line.table) + line.index * board_area::kLineBytes +
                                                                 j * board_area::kPointBytes))};
}

FarPtr BoardGeometry::CountOf(GridLine line) const {
  return FarPtr{data_, board_area::At(static_cast<std::uint16_t>(board_area::kPointCounts + CountIndex(line)))};
}

// Nothing here compares j with the stored count; a slot past it holds whatever was there before,
// because StoreLine writes just the sampled points.
Point BoardGeometry::PointOf(GridLine line, std::uint8_t j) { return ReadPoint(LineSlot(line, j).offset); }

std::uint8_t BoardGeometry::PointCount(GridLine line) { return cpu_.Read8(CountOf(line)); }

namespace {

constexpr std::uint16_t CornerOffset(std::uint16_t i) {
  return board_area::At(static_cast<std::uint16_t>(board_area::kCorners + i * board_area::kPointBytes));
}

}  // namespace

Corners BoardGeometry::BuiltCorners() {
  const std::array<Point, 4> points =
      ReadPoints(std::array<std::uint16_t, 4>{CornerOffset(0), CornerOffset(1), CornerOffset(2), CornerOffset(3)});
  Corners corners;
  for (std::size_t i = 0; i < corners.size(); ++i) corners[i] = points[i];
  return corners;
}

// The line's points and its count as one piece of straight code.
void BoardGeometry::StoreLine(GridLine line, Point from, Point to, std::int16_t counter_start) {
  const SampledLine sampled = SampleEdge(from, to, counter_start);
  // Two accesses for a point's x and y plus one for the count: nine points cost 19.
  cpu_.Straight((2 * sampled.count + 1) * cost::kMemoryAccess, [&](auto& access) {
    auto data = access.InSegment(data_);
    for (std::uint8_t j = 0; j < sampled.count; ++j) WritePointIn(access, data, LineSlot(line, j).offset, sampled.points[j]);
    data.Write8(CountOf(line).offset, sampled.count);
  });
}

void BoardGeometry::StoreAnchorOffsets(const DesignView& view) {
  PieceAnchorOffsets offsets{1, 2};
  if (!view.Flat()) {
    offsets.x = AnchorOffsetX(view.turn_angle);
    // The difference is made unsigned before the shift, so the tilt divisor must not exceed the
    // maximum: 16 below it gives 2, but 1 above it would give 8191.
    offsets.y = static_cast<std::int16_t>(static_cast<std::uint16_t>(DesignView::kMaxTiltDivisor - view.tilt_divisor) >> 3);
  }
  cpu_.Write16(FarPtr{data_, board_area::At(board_area::kPieceAnchorOffsetX)}, static_cast<std::uint16_t>(offsets.x));
  cpu_.Write16(FarPtr{data_, board_area::At(board_area::kPieceAnchorOffsetY)}, static_cast<std::uint16_t>(offsets.y));
}

void BoardGeometry::Build(const DesignView& view) {
  const Corners corners = view.Flat() ? FlatCorners(form_.flat_top_y, form_.flat_bottom_y)
                                      : ProjectCorners(view.turn_angle, view.tilt_divisor);
  cpu_.Straight(corners.size() * 2 * cost::kMemoryAccess, [&](auto& access) {
    auto data = access.InSegment(data_);
    for (std::uint16_t i = 0; i < corners.size(); ++i) WritePointIn(access, data, CornerOffset(i), corners[i]);
  });

  StoreLine(GridLine::Edge(EdgeList::kTop), corners[0], corners[1], 0);
  StoreLine(GridLine::Edge(EdgeList::kRight), corners[1], corners[2], 10);
  // Runs from corner 3 to corner 2, left to right like the top list, so that index k names
  // matching ends of column line k; the left list runs downwards like the right one for the row
  // lines.
  StoreLine(GridLine::Edge(EdgeList::kBottom), corners[3], corners[2], 0);
  StoreLine(GridLine::Edge(EdgeList::kLeft), corners[0], corners[3], 10);
  for (std::uint8_t k = 0; k < kLines; ++k) {
    const auto [top, bottom] = PointsOf<2>({{{GridLine::Edge(EdgeList::kTop), k}, {GridLine::Edge(EdgeList::kBottom), k}}});
    StoreLine(GridLine::Column(k), top, bottom, 10);
  }
  for (std::uint8_t k = 0; k < kLines; ++k) {
    const auto [left, right] = PointsOf<2>({{{GridLine::Edge(EdgeList::kLeft), k}, {GridLine::Edge(EdgeList::kRight), k}}});
    StoreLine(GridLine::Row(k), left, right, 0);
  }
  // The bottom row line ends in the same pixels as the column lines: each read and written in
  // turn, as one piece of straight code.
  const GridLine bottom_row = GridLine::Row(kLines - 1);
  // Four accesses a point, two to read and two to write, and one for the count: 37.
  cpu_.Straight((kPointsPerLine * 4 + 1) * cost::kMemoryAccess, [&](auto& access) {
    auto data = access.InSegment(data_);
    for (std::uint8_t j = 0; j < kPointsPerLine; ++j) {
      const Point end = ReadPointIn(data, LineSlot(GridLine::Column(j), kPointsPerLine - 1).offset);
      WritePointIn(access, data, LineSlot(bottom_row, j).offset, end);
    }
    data.Write8(CountOf(bottom_row).offset, kPointsPerLine);
  });

  StoreAnchorOffsets(view);
}

PieceAnchorOffsets BoardGeometry::AnchorOffsets() {
  auto data = cpu_.InSegment(data_);
  return AnchorOffsetsIn(data);
}

std::optional<Point> BoardGeometry::ReferencePoint(std::uint16_t square) {
  auto data = cpu_.InSegment(data_);
  return ReferencePointIn(data, square);
}

std::optional<Point> BoardGeometry::OppositeCorner(std::uint16_t square) {
  // For square 53 the entry of 63 refers to grid point (5, 2), and the next point along that row
  // line is (5, 3).
  const auto offset = references_.GridPointOffset(static_cast<std::uint16_t>(square + 10));
  if (!offset) return std::nullopt;
  return ReadPoint(static_cast<std::uint16_t>(*offset + board_area::kPointBytes));
}

std::optional<Point> BoardGeometry::PieceAnchor(std::uint16_t square) {
  std::optional<Point> anchor;
  cpu_.Straight(kPieceAnchorCost, [&](auto& access) {
    auto data = access.InSegment(data_);
    // The flat offsets are (1, 2), so on a flat board the anchor is the reference point moved by
    // (0, 11); an empty entry leaves no anchor.
    anchor = PieceAnchorIn(data, square);
  });
  return anchor;
}

}  // namespace sixtyfour
