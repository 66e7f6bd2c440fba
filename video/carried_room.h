// Where an adapter keeps the carried piece's background (a save slot for each page that needs
// one) and its occlusion mask, in the carried room of the driver data segment.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/far_ptr.h"

namespace sixtyfour {

// The room in the driver data segment for either adapter's carried save slots and occlusion mask
// (EGA: two backgrounds of 4 planes x 40 rows x 5 bytes and a mask of 40 rows x 5 bytes; CGA: one
// background of 40 rows x 9 bytes and a mask of the same size).
inline constexpr std::uint16_t kCarriedRoomBytes = 2 * 800 + 200;

// Where the adapter keeps the carried block's occlusion mask: 40 rows of `block_bytes`, its bits
// packed as the screen's pixels (EGA 5 bytes of 8 one-bit pixels, CGA 9 bytes of 4 two-bit
// pixels), 1 where the carried piece may show.
struct OcclusionMaskLayout {
  FarPtr mask;
  std::uint16_t block_bytes = 0;
};

// A filled save slot: the first row of the carried block on its page, and where its background is
// kept (each plane's rows one after the other, block_bytes a row).
struct CarriedSlot {
  FarPtr block;
  FarPtr background;
};

class CarriedRoom {
 public:
  virtual ~CarriedRoom() = default;

  // Every save slot := empty.
  virtual void EmptySlots() = 0;
  // The hidden page's slot; nothing while it is empty.
  virtual std::optional<CarriedSlot> HiddenPageSlot() const = 0;
  // The hidden page's slot, now holding the carried block whose first row is `block`.
  virtual CarriedSlot FillHiddenPageSlot(FarPtr block) = 0;
  // The occlusion mask's place and packing; the piece code builds it and draws the carried piece
  // and the carry overlay through it.
  virtual OcclusionMaskLayout OcclusionMask() const = 0;
};

}  // namespace sixtyfour
