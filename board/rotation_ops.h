// The board turn's screen work: the XOR outline of the board corners shown over the board as it
// was, and the board built at the end of the turn brought to the screen, in the adapter's way.
// The turn (board/board_rotation) decides when and with which corners.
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

  // The largest turn angle the turn reaches; the smallest is -15.
  virtual std::int16_t MaxTurnAngle() const = 0;

  // Before the first outline: the board on show stays on show while outlines are drawn over it.
  virtual void BeginTurn() = 0;
  // Every listed pixel's outline bits toggled (a pixel listed twice shows unchanged) over the board
  // as it was, and shown.
  virtual void ShowOutline(std::span<const OutlinePixel> pixels) = 0;
  // The outline last shown, these pixels, taken off before the next one is shown.
  virtual void RemoveOutline(std::span<const OutlinePixel> pixels) = 0;
  // After the board build and the redraw of all pieces: the turned board where the pages need it.
  virtual void ShowTurnedBoard() = 0;
  // Last, after the pointer's backgrounds were forgotten: the turned board on show, the pages as
  // every other service leaves them.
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
