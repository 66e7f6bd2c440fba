// The carried room on the CGA: one save slot (40 rows x 9 bytes: the hidden page is a buffer, so
// one slot serves), then the occlusion mask (40 rows x 9 bytes, two equal bits a pixel).
#pragma once

#include <cstdint>
#include <optional>

#include "adapters/cga/cga_screen.h"
#include "video/carried_room.h"
#include "video/piece_rows.h"

namespace sixtyfour {

class CgaCarriedRoom final : public CarriedRoom {
 public:
  static constexpr std::uint16_t kBlockBytes = 9;  // a carried block row: 36 pixels
  static constexpr std::uint16_t kBackground = 0;
  static constexpr std::uint16_t kOcclusionMask = kCarriedRows * kBlockBytes;
  static_assert(kOcclusionMask + kCarriedRows * kBlockBytes <= kCarriedRoomBytes);
  // From the block's first row to the reference point's: 40 rows down, the same bank.
  static constexpr std::uint16_t kBlockSpan = CgaScreen::kGeometry.RowOffset(kCarriedRows);

  // The room at `room` in the driver data segment, for blocks of the hidden page in `hidden_page`.
  CgaCarriedRoom(FarPtr room, std::uint16_t hidden_page) : room_(room), hidden_page_(hidden_page) {}

  void EmptySlots() override { address_ = 0; }
  std::optional<CarriedSlot> HiddenPageSlot() const override {
    if (address_ == 0) return std::nullopt;
    return CarriedSlot{FarPtr{hidden_page_, static_cast<std::uint16_t>(address_ - kBlockSpan)}, room_ + kBackground};
  }
  CarriedSlot FillHiddenPageSlot(FarPtr block) override {
    address_ = static_cast<std::uint16_t>(block.offset + kBlockSpan);
    return {block, room_ + kBackground};
  }
  OcclusionMaskLayout OcclusionMask() const override { return {room_ + kOcclusionMask, kBlockBytes}; }

 private:
  FarPtr room_;
  std::uint16_t hidden_page_;
  std::uint16_t address_ = 0;  // the reference point on the hidden page; 0: empty
};

}  // namespace sixtyfour
