#include "pieces/move_animation.h"

#include <algorithm>
#include <cstdlib>

#include "board/line_stepper.h"
#include "pieces/animation_frame.h"
#include "pieces/pieces_area.h"

namespace sixtyfour {

namespace {

constexpr int kStepsPerFrame = 2;

}  // namespace

std::uint8_t MoveAnimation::PathSquare(std::uint16_t i) {
  return data_.Read8(pieces_area::At(static_cast<std::uint16_t>(pieces_area::kMovePath + i)));
}

std::optional<std::uint16_t> MoveAnimation::CopyPath(FarPtr path) {
  // BUGFIX: the string is copied with a bounded scan: a path without its NUL in the 16 bytes of
  // the buffer, or naming a square without an anchor point (a border square, an index above 99),
  // is refused whole, so nothing runs past the buffer and no piece is read from or put on a
  // square that cannot show it.
  SegmentAccess host(p_.cpu, path.segment);
  for (std::uint16_t i = 0; i < pieces_area::kMovePathBytes; ++i) {
    const std::uint8_t square = host.Read8(path.offset + i);
    data_.Write8(pieces_area::At(static_cast<std::uint16_t>(pieces_area::kMovePath + i)), square);
    if (square == 0) return i;
    if (!p_.board.geometry().PieceAnchor(square)) return std::nullopt;
  }
  return std::nullopt;
}

void MoveAnimation::MovePiece(FarPtr path) {
  const auto length = CopyPath(path);
  if (!length || *length == 0 || p_.board.array().At(PathSquare(0)) == kEmpty) return;

  // BUGFIX: the pointer stays on show for the frames, each of which takes it off the page it
  // changes first; the whole-page rewrites before and after them run with it off the page and
  // end with forget pointer backgrounds, so a shown pointer neither pastes an old background back
  // (a captured man on its square) nor is copied into a page. A leg keeps the backgrounds its
  // frames saved, which stay true: forgetting them would leave the image on both pages wherever
  // the finish copies nothing over it (below the play area).
  {
    const PointerRule off_page(p_.pointer, PointerRule::Use::kOffPage);
    p_.pages.BeginMove();
    if (*length > 1) TakeOff(PathSquare(0));
  }
  for (std::uint16_t i = 0; i + 1 < *length; ++i) {
    Leg(PathSquare(i), PathSquare(static_cast<std::uint16_t>(i + 1)));
    JumpCapture(PathSquare(i), PathSquare(static_cast<std::uint16_t>(i + 1)));
  }
  const PointerRule off_page(p_.pointer, PointerRule::Use::kOffPage);
  if (*length > 1) Finish();
  p_.pages.SettleOnPageZero();
}

void MoveAnimation::TakeOff(std::uint16_t from) {
  p_.carried.Take(p_.board.array().At(from));
  p_.picking.SetLast(from);
  p_.board.array().Set(from, kEmpty);
  p_.pick_buffer.Clear();
  p_.drawing.RedrawAllPieces();
  p_.pages.ShowTakeOff();
  p_.carried.EmptySlots();
}

void MoveAnimation::Leg(std::uint16_t from, std::uint16_t to) {
  const auto start = p_.board.geometry().PieceAnchor(from);
  const auto end = p_.board.geometry().PieceAnchor(to);
  if (!start || !end) return;
  p_.picking.SetLast(from);

  LineStepper stepper;
  stepper.SetUp(*start, *end);
  const int steps = std::max(std::abs(end->x - start->x), std::abs(end->y - start->y));
  auto frame = [&](int frame_steps) {
    for (int step = 0; step < frame_steps; ++step) stepper.Step();
    ShowAnimationFrame(p_.pointer, p_.pages, [&] { p_.carried.MoveToAnchor(stepper.Current()); });
  };
  for (int n = 0; n < steps / kStepsPerFrame; ++n) frame(kStepsPerFrame);
  if (steps % kStepsPerFrame != 0) frame(1);
  p_.carried.SetTargetSquare(to);
}

void MoveAnimation::JumpCapture(std::uint16_t from, std::uint16_t to) {
  const int difference = static_cast<int>(from) - static_cast<int>(to);
  if (difference == 18 || difference == -18 || difference == 22 || difference == -22) {
    p_.board.array().Set(static_cast<std::uint16_t>(static_cast<int>(to) + difference / 2), kEmpty);
  }
}

void MoveAnimation::Finish() {
  p_.board.array().Set(p_.carried.target_square(), p_.carried.code());
  p_.board.RedrawFloor();
  p_.drawing.RedrawAllPieces();
  p_.screen.ShowHiddenPlayArea();
  p_.carried.EmptySlots();
}

}  // namespace sixtyfour
