// The board turn on the EGA: the outline toggled in colour bit 1 (plane 1) of the page the
// visible page offset names during the turn (H), shown by copying H's play area to the page on
// show (V) after the retrace, then toggled again, which restores H; at the end page 0 is shown
// again.
#pragma once

#include <cstdint>

#include "adapters/ega/ega_screen.h"
#include "board/rotation_ops.h"
#include "board/turn_screen.h"

namespace sixtyfour {

class EgaRotation final : public TurnScreen {
 public:
  // The outline is colour bit 1 (plane 1): colour index c becomes c XOR 2.
  static constexpr TurnLayout kLayout{
      .max_turn_angle = 16,
      .outline_plane = 1,
      .outline_page = TurnLayout::OutlinePage::kCopiedOnShow,
  };

  explicit EgaRotation(EgaScreen& screen) : screen_(screen) {}

  // The visible page offset names the other page (H) while the page on show (V) stays on show.
  void BeginTurn() override;
  // On the page the visible page offset names.
  std::uint16_t OutlineOffset(std::int16_t x, std::int16_t y) override;
  // After the retrace H's play area is copied to V.
  void ShowToggledOutline() override;
  // The play area of the page the pieces were drawn on (V) copied to H.
  void ShowTurnedBoard() override { screen_.ShowHiddenPlayArea(); }
  // Retrace, visible page offset 0 and page 0 shown (start address confirmed).
  void SettleAfterTurn() override;

 private:
  EgaScreen& screen_;
};

}  // namespace sixtyfour
