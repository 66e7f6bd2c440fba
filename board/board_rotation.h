// Service 29, turn board: while the mouse moves, the turn angle and the tilt divisor follow it and
// only the XOR outline of the projected corners is shown over the board as it was; the right
// button's release builds and shows the board with the new values.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "board/board.h"
#include "board/rotation_ops.h"
#include "board/rotation_outline.h"
#include "board/turn_pointer.h"
#include "platform/cpu.h"

namespace sixtyfour {

class BoardRotation {
 public:
  static constexpr std::int16_t kMinTurnAngle = -15;
  static constexpr std::uint16_t kMinTiltDivisor = 22;
  static constexpr std::uint16_t kMaxTiltDivisor = 45;

  // `redraw_all_pieces`: the hidden page's play area restored from the off-screen copy and the
  // board array's pieces drawn on it.
  BoardRotation(Cpu& cpu, Board& board, TurnPointer& pointer, RotationOps& ops, std::function<void()> redraw_all_pieces)
      : cpu_(cpu), board_(board), pointer_(pointer), ops_(ops), redraw_all_pieces_(std::move(redraw_all_pieces)) {}

  // Service 29: returns after the right button's release, the view settings holding the turn
  // angle and tilt divisor chosen.
  void Turn();

 private:
  // The outline of the corners projected from the stored values, shown.
  void ShowOutline();
  // Turn angle - dx and tilt divisor - dy, each clamped to its limits, stored.
  void Apply(std::int16_t dx, std::int16_t dy);
  // Board build, pieces, and the board shown on page 0.
  void Finish();

  Cpu& cpu_;
  Board& board_;
  TurnPointer& pointer_;
  RotationOps& ops_;
  std::function<void()> redraw_all_pieces_;
  RotationOutline outline_;
};

}  // namespace sixtyfour
