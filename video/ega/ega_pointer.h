// The pointer image on the EGA: one save slot per display page, each a background of 4 planes x
// 16 rows x 4 bytes (32 pixels from the byte that holds pointer x); the outline in colour 13, the
// shape in colour 7 or 12.
#pragma once

#include <cstdint>

#include "platform/cpu.h"
#include "video/ega/ega_screen.h"
#include "video/pointer_ops.h"

namespace sixtyfour {

class EgaPointer final : public PointerOps {
 public:
  // The image form: 16 shape rows of 2 bytes (the left 8 pixels first), then 16 mask rows.
  static constexpr std::uint16_t kShapeRows = 0;
  static constexpr std::uint16_t kMaskRows = 32;
  static constexpr std::uint16_t kImageBytes = 64;
  static_assert(kImageBytes <= kPointerImageBytes);

  // Backgrounds in the pointer save area: the page at 2000h's at 0, the page at 0000h's at 100h.
  static constexpr std::uint16_t kPage1Background = 0x000;
  static constexpr std::uint16_t kPage0Background = 0x100;
  static constexpr std::uint16_t kBackgroundBytes = 4 * 16 * 4;

  static constexpr std::uint8_t kOutlineColour = 13;
  static constexpr std::uint8_t kShapeColour = 7;        // pointer colour flag set
  static constexpr std::uint8_t kPlainShapeColour = 12;  // pointer colour flag 0

  // `image` is where LoadImage puts the image form; `save_segment` is the pointer save area.
  EgaPointer(Cpu& cpu, EgaScreen& screen, FarPtr image, std::uint16_t save_segment)
      : cpu_(cpu), screen_(screen), image_(image), save_segment_(save_segment) {}

  void LoadImage() override;
  void EnterTick() override { tick_planes_ = screen_.RecordedPlaneState(); }
  void LeaveTick() override { screen_.RestorePlaneState(tick_planes_); }
  void Redraw(const PointerPlacement& placement) override;
  void RestoreBackgrounds() override;
  void ForgetBackgrounds() override;
  void TakeOffBeforeFrameDrawn() override;
  void TakeOffBeforeFrameShown() override {}

 private:
  struct Slot {
    std::uint16_t address = 0;  // in the window at A000h, page offset included; 0: empty
    std::uint16_t background;   // in the pointer save area
  };

  Slot& VisibleSlot() { return screen_.VisiblePageOffset() == 0 ? page0_ : page1_; }
  Slot& HiddenSlot() { return screen_.VisiblePageOffset() == 0 ? page1_ : page0_; }
  // Copies the background between the screen at the slot's address and the save area.
  void RestoreSlot(const Slot& slot);
  void SaveSlot(const Slot& slot);
  void Draw(std::uint16_t address, std::uint8_t shift, std::uint8_t shape_colour);

  Cpu& cpu_;
  EgaScreen& screen_;
  FarPtr image_;
  std::uint16_t save_segment_;
  Slot page0_{0, kPage0Background};
  Slot page1_{0, kPage1Background};
  PlaneState tick_planes_;
};

}  // namespace sixtyfour
