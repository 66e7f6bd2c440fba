// The board turn's screen work, once for both adapters: the XOR outline of the board corners shown
// over the board as it was, and the board built at the end of the turn brought to the screen.
// The turn (board/board_rotation) decides when and with which corners; how the adapter's pages
// carry it is the TurnScreen it hands over, its numbers the TurnLayout.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "board/turn_screen.h"
#include "platform/cpu.h"
#include "video/screen.h"

namespace sixtyfour {

// One pixel of the outline on the screen: x 0..319, y 0..199.
struct OutlinePixel {
  std::int16_t x = 0;
  std::int16_t y = 0;
  constexpr bool operator==(const OutlinePixel&) const = default;
};

// An adapter's turn: its largest angle and where its outline goes.
struct TurnLayout {
  // The outline is toggled on the page on show, where it stays until taken off; or on a page the
  // adapter copies over the one on show, which it leaves as it was at once.
  enum class OutlinePage { kOnShow, kCopiedOnShow };

  std::int16_t max_turn_angle = 0;  // the smallest is -15
  int outline_plane = 0;            // of the screen's display memory
  OutlinePage outline_page = OutlinePage::kOnShow;
};

class RotationOps final {
 public:
  // `turn_screen` is the adapter's side of `screen`.
  RotationOps(Cpu& cpu, Screen& screen, const TurnLayout& layout, std::unique_ptr<TurnScreen> turn_screen);

  // The largest turn angle the turn reaches.
  std::int16_t MaxTurnAngle() const { return layout_.max_turn_angle; }

  void BeginTurn() { turn_screen_->BeginTurn(); }
  // Every listed pixel's outline bits toggled (a pixel listed twice shows unchanged) over the board
  // as it was, and shown.
  void ShowOutline(std::span<const OutlinePixel> pixels);
  // The outline last shown, these pixels, taken off before the next one is shown.
  void RemoveOutline(std::span<const OutlinePixel> pixels);
  void ShowTurnedBoard() { turn_screen_->ShowTurnedBoard(); }
  void SettleAfterTurn() { turn_screen_->SettleAfterTurn(); }

 private:
  // Every listed pixel's outline bits toggled: all the bits of the pixel in its byte of the
  // outline plane.
  void ToggleOutline(std::span<const OutlinePixel> pixels);

  Cpu& cpu_;
  Screen& screen_;
  TurnLayout layout_;
  std::unique_ptr<TurnScreen> turn_screen_;
};

}  // namespace sixtyfour
