// What a person does to the PC: mouse motion in mickeys, mouse buttons, typed keys.
#pragma once

#include <cstdint>
#include <variant>

#include "platform/mouse.h"

namespace sixtyfour {

struct MouseMotion {
  int dx = 0, dy = 0;
};
struct MouseButtonChange {
  MouseButton button = MouseButton::kLeft;
  bool down = false;
};
struct KeyTyped {
  std::uint8_t character = 0;
};

using InputEvent = std::variant<MouseMotion, MouseButtonChange, KeyTyped>;

}  // namespace sixtyfour
