// The board turn on the EGA: the outline toggled in colour bit 1 (plane 1) of the page the
// visible page offset names during the turn (H), shown by copying H's play area to the page on
// show (V) after the retrace; at the end page 0 is shown again.
#pragma once

#include <cstdint>

#include "platform/cpu.h"
#include "video/ega/ega_screen.h"
#include "video/rotation_ops.h"

namespace sixtyfour {

class EgaRotation final : public RotationOps {
 public:
  EgaRotation(Cpu& cpu, EgaScreen& screen) : RotationOps(cpu), screen_(screen) {}

  std::int16_t MaxTurnAngle() const override { return 16; }
  void BeginTurn() override;
  void ShowOutline(std::span<const OutlinePixel> pixels) override;
  void RemoveOutline(std::span<const OutlinePixel>) override {}
  void ShowTurnedBoard() override { screen_.ShowHiddenPlayArea(); }
  void SettleAfterTurn() override;

 private:
  // The outline is colour bit 1 (plane 1) of the page the visible page offset names.
  PixelPacking OutlinePacking() const override { return kOneBitPixels; }
  FarPtr OutlineByte(std::int16_t x, std::int16_t y) override;
  void SelectOutlinePlane() override;
  // The play area of the page the offset names copied to the other page, plane by plane.
  void CopyPlayAreaToOtherPage();

  EgaScreen& screen_;
};

}  // namespace sixtyfour
