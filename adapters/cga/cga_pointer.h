// The pointer image on the CGA: one save slot of 16 rows x 5 bytes (20 pixels from the byte that
// holds pointer x) on the screen's interleaved rows; the outline in colour 0, the shape in colour
// 1 or 2.
#pragma once

#include <cstdint>

#include "adapters/cga/cga_screen.h"
#include "input/pointer_drawing.h"
#include "input/pointer_screen.h"

namespace sixtyfour {

class CgaPointer final : public PointerScreen {
 public:
  // A frame is drawn into the hidden page buffer, which the image never reaches, and shown by
  // copying its play area over the screen: the image comes off the screen just before.
  static constexpr PointerLayout kLayout{
      .background_bytes = 5,
      .outline_colour = 0,
      .shape_colour = 1,
      .plain_shape_colour = 2,
      .slot_backgrounds = {0},
      .frame_take_off = PointerLayout::FrameTakeOff::kScreenBeforeShown,
  };

  explicit CgaPointer(CgaScreen& screen) : screen_(screen) {}

  int VisibleSlot() const override { return 0; }
  PointerPlace PlaceOf(std::int16_t x, std::int16_t y) override {
    const CgaPixelAddress at = screen_.InterleavedAddressOf(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
    return PointerPlace{at.offset, at.pixel};
  }
  // The tick programs nothing that foreground drawing relies on.
  void EnterTick() override {}
  void LeaveTick() override {}

 private:
  CgaScreen& screen_;
};

}  // namespace sixtyfour
