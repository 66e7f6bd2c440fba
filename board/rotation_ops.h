// The board turn's screen work: the XOR outline of the board corners shown over the board as it
// was, and the board built at the end of the turn brought to the screen, in the adapter's way.
// The turn (board/board_rotation) decides when and with which corners.
#pragma once

#include <cstdint>
#include <span>

#include "platform/cpu.h"
#include "video/screen.h"

namespace sixtyfour {

// One pixel of the outline on the screen: x 0..319, y 0..199.
struct OutlinePixel {
  std::int16_t x = 0;
  std::int16_t y = 0;
  constexpr bool operator==(const OutlinePixel&) const = default;
};

class RotationOps {
 public:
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
  // The outline is toggled in plane `outline_plane` of the screen's display memory.
  RotationOps(Cpu& cpu, Screen& screen, int outline_plane) : cpu_(cpu), screen_(screen), outline_plane_(outline_plane) {}

  // Every listed pixel's outline bits toggled: all the bits of the pixel in its byte of the
  // outline plane.
  void ToggleOutline(std::span<const OutlinePixel> pixels);
  // The offset in display memory of the byte that holds pixel (x, y) of the page the outline goes on.
  virtual std::uint16_t OutlineOffset(std::int16_t x, std::int16_t y) = 0;

  Cpu& cpu_;

 private:
  Screen& screen_;
  int outline_plane_;
};

}  // namespace sixtyfour
