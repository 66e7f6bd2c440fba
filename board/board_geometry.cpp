/*
 * Works out the board's grid for a view and keeps it in the data segment, where the reading
 * methods find it again. Build stores the corners, samples the edges between them and joins
 * opposite edge points into column and row lines, so its steps cannot change places. The square
 * lookups turn a table entry into a grid point of the last Build, which must therefore come first.
 */
#include "board/board_geometry.h"

#include "board/board_area.h"
#include "board/corner_projection.h"
#include "board/edge_sampler.h"
#include "platform/segment_access.h"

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
  // The tests run upwards from the most negative angle, so their order matters: -10 fails the
  // first and takes 5, while 0..5 take 2.
  if (turn_angle <= -16) return 6;
  if (turn_angle <= -8) return 5;
  if (turn_angle <= -2) return 4;
  if (turn_angle == -1) return 3;
  if (turn_angle <= 5) return 2;
  return 1;
}

}  // namespace

// The form is held by reference and read again by each flat Build, so it must outlive this object.
BoardGeometry::BoardGeometry(Cpu& cpu, std::uint16_t data_segment, const BoardForm& form)
    : data_(cpu, data_segment), form_(form), references_(cpu, data_segment) {}

BoardGeometry::~BoardGeometry() = default;

std::uint16_t BoardGeometry::LineSlot(GridLine line, std::uint8_t j) {
  return board_area::At(static_cast<std::uint16_t>(TableStart(line.table) + line.index * board_area::kLineBytes + j * board_area::kPointBytes));
}

std::uint16_t BoardGeometry::CountOf(GridLine line) {
  return board_area::At(static_cast<std::uint16_t>(board_area::kPointCounts + CountIndex(line)));
}

Point BoardGeometry::ReadPoint(std::uint16_t offset) {
  const auto x = static_cast<std::int16_t>(data_.Read16(offset));
  return Point{x, static_cast<std::int16_t>(data_.Read16(offset + 2))};
}

void BoardGeometry::WritePoint(std::uint16_t offset, Point p) {
  data_.Write16(offset, static_cast<std::uint16_t>(p.x));
  data_.Write16(offset + 2, static_cast<std::uint16_t>(p.y));
}

Point BoardGeometry::PointOf(GridLine line, std::uint8_t j) { return ReadPoint(LineSlot(line, j)); }

std::uint8_t BoardGeometry::PointCount(GridLine line) { return data_.Read8(CountOf(line)); }

namespace {

constexpr std::uint16_t CornerOffset(std::uint16_t i) {
  return board_area::At(static_cast<std::uint16_t>(board_area::kCorners + i * board_area::kPointBytes));
}

}  // namespace

Corners BoardGeometry::BuiltCorners() {
  Corners corners;
  for (std::uint16_t i = 0; i < corners.size(); ++i) corners[i] = ReadPoint(CornerOffset(i));
  return corners;
}

void BoardGeometry::StoreLine(GridLine line, Point from, Point to, std::int16_t counter_start) {
  const SampledLine sampled = SampleEdge(from, to, counter_start);
  // Slots from the new count on keep the points of an earlier build.
  for (std::uint8_t j = 0; j < sampled.count; ++j) WritePoint(LineSlot(line, j), sampled.points[j]);
  data_.Write8(CountOf(line), sampled.count);
}

void BoardGeometry::StoreAnchorOffsets(const DesignView& view) {
  PieceAnchorOffsets offsets{1, 2};
  if (!view.Flat()) {
    offsets.x = AnchorOffsetX(view.turn_angle);
    // Every full 8 steps of the divisor below its maximum add one pixel: a difference of 23 gives
    // 2. A divisor above the maximum would wrap before the shift, 65535 >> 3 giving 8191.
    offsets.y = static_cast<std::int16_t>(static_cast<std::uint16_t>(DesignView::kMaxTiltDivisor - view.tilt_divisor) >> 3);
  }
  data_.Write16(board_area::At(board_area::kPieceAnchorOffsetX), static_cast<std::uint16_t>(offsets.x));
  data_.Write16(board_area::At(board_area::kPieceAnchorOffsetY), static_cast<std::uint16_t>(offsets.y));
}

void BoardGeometry::Build(const DesignView& view) {
  const Corners corners = view.Flat() ? FlatCorners(form_.flat_top_y, form_.flat_bottom_y)
                                      : ProjectCorners(view.turn_angle, view.tilt_divisor);
  for (std::uint16_t i = 0; i < corners.size(); ++i) WritePoint(CornerOffset(i), corners[i]);

  // Lines across start at 0 because the sampler stops one pixel short in x: from 64 to 256 it
  // keeps 64, 87, 111 and so on to 255, nine points, where a start of 10 would keep only eight.
  // Lines down start at 10 to reach the end row itself: a vertical line of height 160 keeps 0, 20
  // and so on to 160.
  StoreLine(GridLine::Edge(EdgeList::kTop), corners[0], corners[1], 0);
  StoreLine(GridLine::Edge(EdgeList::kRight), corners[1], corners[2], 10);
  // Bottom runs from corner 3 to 2 so that its point k lies opposite point k of the top edge; left
  // and right both run downwards for the same reason.
  StoreLine(GridLine::Edge(EdgeList::kBottom), corners[3], corners[2], 0);
  StoreLine(GridLine::Edge(EdgeList::kLeft), corners[0], corners[3], 10);
  for (std::uint8_t k = 0; k < kLines; ++k) {
    const Point top = PointOf(GridLine::Edge(EdgeList::kTop), k);
    const Point bottom = PointOf(GridLine::Edge(EdgeList::kBottom), k);
    StoreLine(GridLine::Column(k), top, bottom, 10);
  }
  for (std::uint8_t k = 0; k < kLines; ++k) {
    const Point left = PointOf(GridLine::Edge(EdgeList::kLeft), k);
    const Point right = PointOf(GridLine::Edge(EdgeList::kRight), k);
    StoreLine(GridLine::Row(k), left, right, 0);
  }
  // The bottom row line ends in the same pixels as the column lines: each read and written in turn.
  const GridLine bottom_row = GridLine::Row(kLines - 1);
  // This must follow both loops, since it reads the finished columns and replaces what the row
  // loop sampled for this line. The count is then set to nine, whatever the sampling kept.
  for (std::uint8_t j = 0; j < kPointsPerLine; ++j) WritePoint(LineSlot(bottom_row, j), PointOf(GridLine::Column(j), kPointsPerLine - 1));
  data_.Write8(CountOf(bottom_row), kPointsPerLine);

  StoreAnchorOffsets(view);
}

PieceAnchorOffsets BoardGeometry::AnchorOffsets() {
  const auto x = static_cast<std::int16_t>(data_.Read16(board_area::At(board_area::kPieceAnchorOffsetX)));
  return PieceAnchorOffsets{x, static_cast<std::int16_t>(data_.Read16(board_area::At(board_area::kPieceAnchorOffsetY)))};
}

std::optional<Point> BoardGeometry::ReferencePoint(std::uint16_t square) {
  const auto offset = references_.GridPointOffset(square);
  if (!offset) return std::nullopt;
  return ReadPoint(*offset);
}

std::optional<Point> BoardGeometry::OppositeCorner(std::uint16_t square) {
  // Square 35 has its reference at grid point (2, 4). Square 45 has (3, 4), and the next point on
  // that row line is (3, 5), the corner wanted.
  const auto offset = references_.GridPointOffset(static_cast<std::uint16_t>(square + 10));
  if (!offset) return std::nullopt;
  return ReadPoint(static_cast<std::uint16_t>(*offset + board_area::kPointBytes));
}

std::optional<Point> BoardGeometry::PieceAnchor(std::uint16_t square) {
  const std::optional<Point> reference = ReferencePoint(square);
  if (!reference) return std::nullopt;
  const PieceAnchorOffsets offsets = AnchorOffsets();
  // With the flat offsets (1, 2), a reference point (64, 20) gives the anchor (64, 31).
  return Point{static_cast<std::int16_t>(reference->x - 1 + offsets.x), static_cast<std::int16_t>(reference->y + 9 + offsets.y)};
}

}  // namespace sixtyfour
