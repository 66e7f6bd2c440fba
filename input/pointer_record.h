// The pointer and input record: what the tick handler learns from the mouse and what the service
// routines read. Every field is a byte or a word written with one store, so a reader always sees
// a whole value while the tick may change it.
#pragma once

#include <cstdint>

namespace sixtyfour {

// The key-state bytes' codes. A release code is the button's scan code with bit 7 set.
namespace key_state {
inline constexpr std::uint8_t kLeftScan = 0x7E;
inline constexpr std::uint8_t kRightScan = 0x7D;
inline constexpr std::uint8_t kLeftKey = 0xF7;
inline constexpr std::uint8_t kRightKey = 0xF6;
inline constexpr std::uint8_t kLeftRelease = kLeftScan | 0x80;
inline constexpr std::uint8_t kRightRelease = kRightScan | 0x80;
}  // namespace key_state

// Button word bits, as INT 33h function 3 reports them in BX.
namespace button {
inline constexpr std::uint16_t kLeft = 0x0001;
inline constexpr std::uint16_t kRight = 0x0002;
}  // namespace button

struct PointerRecord {
  std::int16_t x = 0;  // pointer position; the image's top-left pixel
  std::int16_t y = 0;
  std::int16_t delta_x = 0;  // motion the last tick applied (0 without a mouse)
  std::int16_t delta_y = 0;
  std::uint16_t buttons = 0;  // the buttons the tick last saw held (button::kLeft, kRight)
  std::uint8_t scan_byte = 0;     // 7Eh left held, 7Dh right held, else 0
  std::uint8_t key_byte = 0;      // F7h left held, F6h right held, else 0
  std::uint8_t release_byte = 0;  // FEh, FDh after a release; 0 again when a button is pressed
  std::uint16_t mouse_present = 0;  // 0 or FFFFh
  std::uint16_t dragging = 0;       // 1 while a lifted piece is carried
  std::uint16_t visible = 0;        // 1 while the pointer is shown
  std::uint16_t lock = 0;           // 1 while foreground code works on the visible page or the pointer is hidden
  std::uint16_t forced_redraw_count = 0;  // ticks still to redraw although nothing moved
  std::uint8_t colour_flag = 0;     // service 6's BL
};

}  // namespace sixtyfour
