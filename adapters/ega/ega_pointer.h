// The pointer image on the EGA: one save slot per display page, each a background of 4 planes x
// 16 rows x 4 bytes (32 pixels from the byte that holds pointer x); the outline in colour 13, the
// shape in colour 7 or 12. The tick keeps the plane state foreground drawing has programmed.
#pragma once

#include <cstdint>

#include "adapters/ega/ega_screen.h"
#include "input/pointer_drawing.h"
#include "input/pointer_screen.h"

namespace sixtyfour {

class EgaPointer final : public PointerScreen {
 public:
  // Backgrounds in the pointer save area: the page at 2000h's at 0, the page at 0000h's at 100h.
  static constexpr std::uint16_t kPage1Background = 0x000;
  static constexpr std::uint16_t kPage0Background = 0x100;

  // A frame is drawn on the hidden page, which was last the visible one: nothing but the image
  // changed it since its slot was saved, so the background put back is the page's own. The flip
  // then shows the page just drawn, with no image to take off.
  static constexpr PointerLayout kLayout{
      .background_bytes = 4,
      .outline_colour = 13,
      .shape_colour = 7,
      .plain_shape_colour = 12,
      .slot_backgrounds = {kPage0Background, kPage1Background},
      .frame_take_off = PointerLayout::FrameTakeOff::kHiddenPageBeforeDrawn,
  };

  explicit EgaPointer(EgaScreen& screen) : screen_(screen) {}

  int VisibleSlot() const override { return screen_.VisiblePageOffset() == 0 ? 0 : 1; }
  PointerPlace PlaceOf(std::int16_t x, std::int16_t y) override {
    const PixelAddress at = screen_.AddressOf(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
    return PointerPlace{static_cast<std::uint16_t>(screen_.VisiblePageOffset() + at.offset), at.bit};
  }
  // The tick copies the recorded plane state and puts it back after its redraw.
  void EnterTick() override { tick_planes_ = screen_.RecordedPlaneState(); }
  void LeaveTick() override { screen_.RestorePlaneState(tick_planes_); }

 private:
  EgaScreen& screen_;
  PlaneState tick_planes_;
};

}  // namespace sixtyfour
