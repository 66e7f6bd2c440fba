/*
 * Both reads follow the pointer as it stands now, and AfterHotSpot leaves the last pick untouched.
 */
#include "pieces/picking.h"

namespace sixtyfour {

std::uint16_t Picking::Pick() {
  last_ = pick_buffer_.Read(pointer_.HotSpotX(), pointer_.HotSpotY());
  return last_;
}

std::uint8_t Picking::AfterHotSpot() {
  return pick_buffer_.Read(static_cast<std::int16_t>(pointer_.HotSpotX() + 1), pointer_.HotSpotY());
}

}  // namespace sixtyfour
