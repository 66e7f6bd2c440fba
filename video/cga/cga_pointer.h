// The pointer image on the CGA: one save slot of 16 rows x 5 bytes (20 pixels from the byte that
// holds pointer x) on the screen's interleaved rows; the outline in colour 0, the shape in colour
// 1 or 2.
#pragma once

#include <cstdint>

#include "platform/cpu.h"
#include "video/cga/cga_screen.h"
#include "video/pointer_ops.h"

namespace sixtyfour {

class CgaPointer final : public PointerOps {
 public:
  // The image form: each pixel of the shared image as two equal bits, 16 shape rows of 4 bytes
  // (the left 4 pixels first), then 16 mask rows.
  static constexpr std::uint16_t kShapeRows = 0;
  static constexpr std::uint16_t kMaskRows = 64;
  static constexpr std::uint16_t kImageBytes = 128;
  static_assert(kImageBytes <= kPointerImageBytes);

  static constexpr std::uint16_t kBackground = 0;  // in the pointer save area
  static constexpr std::uint16_t kRowBytes = 5;
  // The shape's bits that are kept for each colour: pattern 01 (colour 1) or 10 (colour 2) in
  // every pixel. The outline is colour 0.
  static constexpr std::uint64_t kShapeColourBits = 0x5555555555;       // pointer colour flag set
  static constexpr std::uint64_t kPlainShapeColourBits = 0xAAAAAAAAAA;  // pointer colour flag 0

  // `image` is where LoadImage puts the image form; `save_segment` is the pointer save area.
  CgaPointer(Cpu& cpu, CgaScreen& screen, FarPtr image, std::uint16_t save_segment)
      : cpu_(cpu), screen_(screen), image_(image), save_segment_(save_segment) {}

  void LoadImage() override;
  void EnterTick() override {}
  void LeaveTick() override {}
  void Redraw(const PointerPlacement& placement) override;
  void RestoreBackgrounds() override { RestoreSlot(); }
  void ForgetBackgrounds() override { address_ = 0; }
  void TakeOffBeforeFrameDrawn() override {}
  void TakeOffBeforeFrameShown() override {
    RestoreSlot();
    address_ = 0;
  }

 private:
  void RestoreSlot();
  void SaveSlot();
  void Draw(std::uint8_t pixel_shift, std::uint64_t colour_bits);
  std::uint32_t ImageRow(std::uint16_t table, int row);

  Cpu& cpu_;
  CgaScreen& screen_;
  FarPtr image_;
  std::uint16_t save_segment_;
  std::uint16_t address_ = 0;  // of the saved background on the screen; 0: empty
};

}  // namespace sixtyfour
