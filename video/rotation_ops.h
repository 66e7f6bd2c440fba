// The adapter forms of the board turn: how the XOR outline of the board corners is shown over the
// board as it was, and how the board built at the end of the turn reaches the screen. The shared
// turn (board/board_rotation) decides when and with which corners.
#pragma once

#include <cstdint>
#include <span>

#include "platform/cpu.h"
#include "video/pixel_packing.h"

namespace sixtyfour {

// One pixel of the outline on the screen: x 0..319, y 0..199.
struct OutlinePixel {
  std::int16_t x = 0;
  std::int16_t y = 0;
  constexpr bool operator==(const OutlinePixel&) const = default;
};

class RotationOps {
 public:
  explicit RotationOps(Cpu& cpu) : cpu_(cpu) {}
  virtual ~RotationOps() = default;

  // The largest turn angle the turn reaches (EGA 16, CGA 13); the smallest is -15 on both.
  virtual std::int16_t MaxTurnAngle() const = 0;

  // Before the first outline. EGA: the visible page offset names the other page (H) while the
  // page on show (V) stays on show. CGA: nothing.
  virtual void BeginTurn() = 0;
  // Every listed pixel toggled (EGA: colour bit 1 of H, CGA: both bits on the screen; a pixel
  // listed twice shows unchanged) and shown. EGA: after the retrace H's play area is copied to V,
  // then H is toggled again, which restores it. CGA: then a fixed delay.
  virtual void ShowOutline(std::span<const OutlinePixel> pixels) = 0;
  // The outline last shown taken off before the next one. EGA: nothing (the next copy covers V);
  // CGA: the same pixels toggled again.
  virtual void RemoveOutline(std::span<const OutlinePixel> pixels) = 0;
  // After the board build and the redraw of all pieces. EGA: the play area of the page the pieces
  // were drawn on copied to the other page; CGA: nothing.
  virtual void ShowTurnedBoard() = 0;
  // Last, after the pointer's backgrounds were forgotten. EGA: retrace, visible page offset 0 and
  // page 0 shown (start address confirmed); CGA: the hidden page's play area copied to the screen.
  virtual void SettleAfterTurn() = 0;

 protected:
  // Every listed pixel's outline bits toggled: all the bits of the pixel in the byte the adapter
  // gives for it, after the plane they lie in is selected.
  void ToggleOutline(std::span<const OutlinePixel> pixels);
  // How the bytes of the outline pack pixels, the byte of pixel (x, y) the outline goes into, and
  // the plane of the outline bits (nothing to select with one plane).
  virtual PixelPacking OutlinePacking() const = 0;
  virtual FarPtr OutlineByte(std::int16_t x, std::int16_t y) = 0;
  virtual void SelectOutlinePlane() = 0;

  Cpu& cpu_;
};

}  // namespace sixtyfour
