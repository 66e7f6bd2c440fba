// What the board's turn needs of the pointer, which the input subsystem above the board keeps: the
// mouse's motion as the tick last left it, and the pointer kept off the page while the turned
// board is built.
#pragma once

#include <cstdint>
#include <functional>

namespace sixtyfour {

class TurnPointer {
 public:
  // The last tick's motion, and whether the last button release it saw was the right button's.
  struct Motion {
    std::int16_t dx = 0;
    std::int16_t dy = 0;
    bool right_released = false;
  };

  virtual ~TurnPointer() = default;

  virtual bool MousePresent() const = 0;
  virtual Motion LastMotion() const = 0;
  // Runs `work` with a pointer on show taken off the page; after it the next redraw puts back no
  // old background, and a pointer that was on show is shown again.
  virtual void OffPage(const std::function<void()>& work) = 0;
  // After the pages were rewritten: the next redraw puts back no old background.
  virtual void ForgetBackgrounds() = 0;
};

}  // namespace sixtyfour
