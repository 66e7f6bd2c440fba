// What the pointer drawing needs of the adapter's screen, where the adapters differ: which page's
// save slot is on show, where a pointer position lies in display memory, and what the tick keeps
// of the state foreground drawing has programmed.
#pragma once

#include <cstdint>

namespace sixtyfour {

// Where the pointer image goes in display memory: the byte that holds pointer x on the visible
// page, and x's place in it.
struct PointerPlace {
  std::uint16_t address = 0;
  int pixel = 0;
};

class PointerScreen {
 public:
  virtual ~PointerScreen() = default;

  // The slot of the page now shown (one page: that one).
  virtual int VisibleSlot() const = 0;
  virtual PointerPlace PlaceOf(std::int16_t x, std::int16_t y) = 0;

  // Around the tick's redraw (PointerOps::EnterTick, LeaveTick): what foreground drawing has
  // programmed that the redraw changes kept, then put back.
  virtual void EnterTick() = 0;
  virtual void LeaveTick() = 0;
};

}  // namespace sixtyfour
