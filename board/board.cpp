#include "board/board.h"

namespace sixtyfour {

namespace {

// Where the hot spot (pointer x + 7, pointer y) lands: 3 pixels left of and above the corner.
constexpr std::int16_t kPointerLeftOfCorner = 10;
constexpr std::int16_t kPointerAboveCorner = 3;

}  // namespace

Board::Board(Cpu& cpu, std::uint16_t data_segment, Screen& screen, BoardOps& ops, TextOps& text, PickBuffer& pick_buffer)
    : screen_(screen),
      pick_buffer_(pick_buffer),
      view_settings_(cpu, data_segment),
      array_(cpu, data_segment),
      references_(cpu, data_segment),
      labels_(cpu, data_segment),
      geometry_(cpu, data_segment, ops.Form()),
      drawing_(cpu, screen.OffscreenGeometry(), ops, pick_buffer, geometry_, text) {}

void Board::Load() {
  view_settings_.Load();
  array_.Load();
  references_.Load();
  labels_.Load();
}

void Board::SetStartingTurnAndTilt() {
  view_settings_.SetTurnAngle(kStartTurnAngle);
  view_settings_.SetTiltDivisor(kStartTiltDivisor);
}

void Board::ClearBoard() {
  array_.Clear();
  pick_buffer_.Clear();
  Build();
  screen_.ResetVisiblePageOffset();
  screen_.RestoreHiddenPlayArea();
  screen_.ShowHiddenPlayArea();
}

std::optional<Point> Board::PointerPositionOnSquare(std::uint16_t bx) {
  // BUGFIX: BX is not tested, so a square beyond the table or without an entry one row further
  // would read a point from whatever lies there; such a call leaves the pointer where it is.
  const auto corner = geometry_.OppositeCorner(static_cast<std::uint16_t>(bx / 4));
  if (!corner) return std::nullopt;
  return Point{static_cast<std::int16_t>(corner->x - kPointerLeftOfCorner), static_cast<std::int16_t>(corner->y - kPointerAboveCorner)};
}

void Board::Build() { drawing_.Build(view_settings_.Design()); }

void Board::RedrawFloor() {
  pick_buffer_.Clear();
  drawing_.Redraw(view_settings_.Design());
}

}  // namespace sixtyfour
