// The carried room on the EGA: two save slots, one a page (4 planes x 40 rows x 5 bytes each, the
// slot of the page at 2000h first), and the occlusion mask (40 rows x 5 bytes) after them.
#pragma once

#include <cstdint>
#include <optional>

#include "adapters/ega/ega_screen.h"
#include "video/carried_room.h"
#include "video/piece_rows.h"

namespace sixtyfour {

class EgaCarriedRoom final : public CarriedRoom {
 public:
  static constexpr std::uint16_t kBlockBytes = 5;  // a carried block row: 40 pixels
  static constexpr std::uint16_t kPlaneBackground = kCarriedRows * kBlockBytes;
  static constexpr std::uint16_t kPage1Background = 0;
  static constexpr std::uint16_t kPage0Background = 4 * kPlaneBackground;
  static constexpr std::uint16_t kOcclusionMask = 8 * kPlaneBackground;
  static_assert(4 * kPlaneBackground == 800);
  static_assert(kOcclusionMask + kCarriedRows * kBlockBytes <= kCarriedRoomBytes);
  // From the block's first row to the reference point's.
  static constexpr int kBlockSpan = EgaScreen::kGeometry.RowOffset(kCarriedRows);

  // The room at `room` in the driver data segment; the hidden page is the one `screen` does not show.
  EgaCarriedRoom(const EgaScreen& screen, FarPtr room) : screen_(screen), room_(room) {}

  void EmptySlots() override {
    page0_.address = 0;
    page1_.address = 0;
  }
  std::optional<CarriedSlot> HiddenPageSlot() const override {
    const Slot& slot = HiddenSlot();
    if (slot.address == 0) return std::nullopt;
    return CarriedSlot{FarPtr{EgaScreen::kGeometry.segment, static_cast<std::uint16_t>(slot.address - kBlockSpan)},
                       room_ + slot.background};
  }
  CarriedSlot FillHiddenPageSlot(FarPtr block) override {
    Slot& slot = HiddenSlot();
    slot.address = static_cast<std::uint16_t>(block.offset + kBlockSpan);
    return {block, room_ + slot.background};
  }
  OcclusionMaskLayout OcclusionMask() const override { return {room_ + kOcclusionMask, kBlockBytes}; }

 private:
  struct Slot {
    std::uint16_t address = 0;  // the reference point on its page, page offset included; 0: empty
    std::uint16_t background;   // in the room
  };

  Slot& HiddenSlot() { return screen_.VisiblePageOffset() == 0 ? page1_ : page0_; }
  const Slot& HiddenSlot() const { return screen_.VisiblePageOffset() == 0 ? page1_ : page0_; }

  const EgaScreen& screen_;
  FarPtr room_;
  Slot page0_{0, kPage0Background};
  Slot page1_{0, kPage1Background};
};

}  // namespace sixtyfour
