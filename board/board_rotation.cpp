#include "board/board_rotation.h"

#include <algorithm>

#include "board/corner_projection.h"

namespace sixtyfour {

void BoardRotation::Turn() {
  // BUGFIX: only the mouse reports the right button's release, so without one nothing could end
  // the turn; the board is built with the values it has and the service returns at once.
  if (!pointer_.MousePresent()) {
    Finish();
    return;
  }
  ops_.BeginTurn();
  ShowOutline();
  for (;;) {
    TurnPointer::Motion motion = pointer_.LastMotion();
    while (motion.dx == 0 && motion.dy == 0 && !motion.right_released) {
      cpu_.Poll();
      motion = pointer_.LastMotion();
    }
    const std::int16_t dx = motion.dx;
    const std::int16_t dy = motion.dy;
    if (dx == 0 && dy == 0) break;
    // The deltas stay until the next tick replaces them: every pass that sees them applies them.
    ops_.RemoveOutline(outline_.Pixels());
    Apply(dx, dy);
    ShowOutline();
  }
  Finish();
}

void BoardRotation::ShowOutline() {
  ViewSettings& view = board_.view_settings();
  outline_.Trace(ProjectCorners(view.TurnAngle(), view.TiltDivisor()));
  ops_.ShowOutline(outline_.Pixels());
}

void BoardRotation::Apply(std::int16_t dx, std::int16_t dy) {
  ViewSettings& view = board_.view_settings();
  // Worked out in 32 bits, so that a large motion stops at the limit it moves towards.
  const std::int32_t turn = std::int32_t{view.TurnAngle()} - dx;
  const std::int32_t tilt = std::int32_t{view.TiltDivisor()} - dy;
  view.SetTurnAngle(static_cast<std::int16_t>(std::clamp<std::int32_t>(turn, kMinTurnAngle, ops_.MaxTurnAngle())));
  view.SetTiltDivisor(static_cast<std::uint16_t>(std::clamp<std::int32_t>(tilt, kMinTiltDivisor, kMaxTiltDivisor)));
}

void BoardRotation::Finish() {
  // BUGFIX: the pointer stays on show while the outline turns; the rebuild at the end runs with
  // it off the page and ends with forget pointer backgrounds, so it leaves no old background.
  pointer_.OffPage([this] {
    board_.Build();
    redraw_all_pieces_();
    ops_.ShowTurnedBoard();
    pointer_.ForgetBackgrounds();
    ops_.SettleAfterTurn();
  });
}

}  // namespace sixtyfour
