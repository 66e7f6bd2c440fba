// Picking: the pick id under the pointer's hot spot (pointer x + 7, pointer y), kept as the last
// pick, which tells a lift which square the user pressed on.
#pragma once

#include <cstdint>

#include "input/pointer.h"
#include "board/pick_buffer.h"

namespace sixtyfour {

class Picking {
 public:
  Picking(PickBuffer& pick_buffer, const Pointer& pointer) : pick_buffer_(pick_buffer), pointer_(pointer) {}

  // Last pick := the pick id at the hot spot, zero-extended; returns it.
  std::uint16_t Pick();
  // The pick id of the pixel right of the hot spot.
  std::uint8_t AfterHotSpot();

  std::uint16_t last() const { return last_; }
  void SetLast(std::uint16_t pick) { last_ = pick; }

 private:
  PickBuffer& pick_buffer_;
  const Pointer& pointer_;
  std::uint16_t last_ = 0;
};

}  // namespace sixtyfour
