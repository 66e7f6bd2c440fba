// The board turn on the EGA: the outline toggled in colour bit 1 (plane 1) of the page the
// visible page offset names during the turn (H), shown by copying H's play area to the page on
// show (V) after the retrace; at the end page 0 is shown again.
#pragma once

#include <cstdint>

#include "adapters/ega/ega_screen.h"
#include "board/rotation_ops.h"
#include "platform/cpu.h"

namespace sixtyfour {

class EgaRotation final : public RotationOps {
 public:
  EgaRotation(Cpu& cpu, EgaScreen& screen) : RotationOps(cpu, screen, kOutlinePlane), screen_(screen) {}

  std::int16_t MaxTurnAngle() const override { return 16; }
  // The visible page offset names the other page (H) while the page on show (V) stays on show.
  void BeginTurn() override;
  // Toggled in H; after the retrace H's play area is copied to V, then H is toggled again, which
  // restores it.
  void ShowOutline(std::span<const OutlinePixel> pixels) override;
  // Nothing: the next copy covers V.
  void RemoveOutline(std::span<const OutlinePixel>) override {}
  // The play area of the page the pieces were drawn on (V) copied to H.
  void ShowTurnedBoard() override { screen_.ShowHiddenPlayArea(); }
  // Retrace, visible page offset 0 and page 0 shown (start address confirmed).
  void SettleAfterTurn() override;

 private:
  // The outline is colour bit 1 (plane 1) of the page the visible page offset names: colour
  // index c becomes c XOR 2.
  static constexpr int kOutlinePlane = 1;
  std::uint16_t OutlineOffset(std::int16_t x, std::int16_t y) override;

  EgaScreen& screen_;
};

}  // namespace sixtyfour
