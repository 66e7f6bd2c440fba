// The board turn on the CGA: the outline toggled in both colour bits straight on the screen and
// left there for a fixed delay; at the end the hidden page's play area covers it.
#pragma once

#include <cstdint>

#include "adapters/cga/cga_screen.h"
#include "board/rotation_ops.h"
#include "board/turn_screen.h"
#include "platform/cpu.h"

namespace sixtyfour {

class CgaRotation final : public TurnScreen {
 public:
  // The outline is both bits of a pixel of the one plane: colour index c becomes c XOR 3.
  static constexpr TurnLayout kLayout{
      .max_turn_angle = 13,
      .outline_plane = 0,
      .outline_page = TurnLayout::OutlinePage::kOnShow,
  };

  // The delay after an outline: an empty counting loop of 8192 iterations, 17 clocks each.
  static constexpr std::uint16_t kDelayIterations = 8192;
  static constexpr Nanoseconds kIterationCost = 17 * 125;

  CgaRotation(Cpu& cpu, CgaScreen& screen) : cpu_(cpu), screen_(screen) {}

  // Nothing: the outline is drawn on the screen itself.
  void BeginTurn() override {}
  std::uint16_t OutlineOffset(std::int16_t x, std::int16_t y) override {
    return screen_.InterleavedAddressOf(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)).offset;
  }
  // Already on the screen: the fixed delay.
  void ShowToggledOutline() override;
  // Nothing: the pieces were drawn on the hidden page, which the settle copies.
  void ShowTurnedBoard() override {}
  // The hidden page's play area copied to the screen, over the last outline.
  void SettleAfterTurn() override { screen_.ShowHiddenPlayArea(); }

 private:
  Cpu& cpu_;
  CgaScreen& screen_;
};

}  // namespace sixtyfour
