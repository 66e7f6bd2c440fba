// The board turn on the CGA: the outline toggled in both colour bits straight on the screen and
// left there for a fixed delay; at the end the hidden page's play area covers it.
#pragma once

#include <cstdint>

#include "adapters/cga/cga_screen.h"
#include "board/rotation_ops.h"
#include "platform/cpu.h"

namespace sixtyfour {

class CgaRotation final : public RotationOps {
 public:
  // The delay after an outline: an empty counting loop of 8192 iterations, 17 clocks each.
  static constexpr std::uint16_t kDelayIterations = 8192;
  static constexpr Nanoseconds kIterationCost = 17 * 125;

  // The outline is both bits of a pixel of the one plane: colour index c becomes c XOR 3.
  CgaRotation(Cpu& cpu, CgaScreen& screen) : RotationOps(cpu, screen, 0), screen_(screen) {}

  std::int16_t MaxTurnAngle() const override { return 13; }
  // Nothing: the outline is drawn on the screen itself.
  void BeginTurn() override {}
  // Toggled on the screen, then the fixed delay.
  void ShowOutline(std::span<const OutlinePixel> pixels) override;
  // The same pixels toggled again.
  void RemoveOutline(std::span<const OutlinePixel> pixels) override { ToggleOutline(pixels); }
  // Nothing: the pieces were drawn on the hidden page, which the settle copies.
  void ShowTurnedBoard() override {}
  // The hidden page's play area copied to the screen, over the last outline.
  void SettleAfterTurn() override { screen_.ShowHiddenPlayArea(); }

 private:
  std::uint16_t OutlineOffset(std::int16_t x, std::int16_t y) override {
    return screen_.InterleavedAddressOf(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)).offset;
  }

  CgaScreen& screen_;
};

}  // namespace sixtyfour
