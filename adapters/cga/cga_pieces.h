// The piece sprites on the CGA: piece images of colour rows and mask rows (24 pixels, two bits
// each) drawn into the interleaved hidden page or the screen shifted by 2 x (x mod 4) bits, the
// carried piece's one save slot (40 rows x 9 bytes: the hidden page is a buffer, so one slot
// serves) and its occlusion mask (40 rows x 9 bytes, two equal bits a pixel).
#pragma once

#include <cstdint>

#include "adapters/cga/cga_screen.h"
#include "platform/cpu.h"
#include "video/piece_ops.h"

namespace sixtyfour {

struct CgaPieceSegments {
  std::uint16_t data = 0;          // the image tables and the carried room
  std::uint16_t carried_room = 0;  // kCarriedRoomBytes in the driver data segment
  std::uint16_t hidden_page = 0;
  std::uint16_t pick_buffer = 0;
};

class CgaPieces final : public PieceOps {
 public:
  static constexpr std::uint16_t kBlockBytes = 9;  // a carried block row: 36 pixels
  static constexpr int kImageBytesPerRow = 6;      // a piece image row: 24 pixels
  static constexpr int kShiftedImageBytes = 7;     // a piece image row once shifted: 28 pixels
  // In the carried room: the background, then the occlusion mask.
  static constexpr std::uint16_t kBackground = 0;
  static constexpr std::uint16_t kOcclusionMask = kCarriedRows * kBlockBytes;
  static_assert(kOcclusionMask + kCarriedRows * kBlockBytes <= kCarriedRoomBytes);

  CgaPieces(Cpu& cpu, CgaScreen& screen, const CgaPieceSegments& segments)
      : PieceOps(cpu, screen), cga_screen_(screen), segments_(segments) {}

  void EmptyCarriedSlots() override { address_ = 0; }
  void RestoreCarriedBackground() override;
  void SaveCarriedBackground(std::int16_t x, std::int16_t y) override;
  OcclusionMaskLayout OcclusionMask() const override {
    return {Room(kOcclusionMask), kBlockBytes};
  }
  PieceSpriteLayout SpriteLayout() const override {
    return {.drawn_bytes = kShiftedImageBytes,
            .occlusion_bytes = kShiftedImageBytes,
            .flat_pick_ids = false,
            .pick_buffer = FarPtr{segments_.pick_buffer, 0},
            .overlay_parts = 2,
            .image_row_bytes = kImageBytesPerRow,
            .mask_parts = 1};
  }
  // An image's bits are its colour rows, its mask its mask rows.
  FarPtr ImageRows(std::uint8_t type_index, PieceImageKind kind, int plane) override;
  FarPtr MaskRows(std::uint8_t type_index, PieceImageKind kind, int part) override;
  // The hidden page is the buffer; page zero the display memory.
  FarPtr ImageTop(std::int16_t x, std::int16_t y, PieceTarget target) override;
  FarPtr CarriedBlockTop(std::int16_t x, std::int16_t y) override;
  std::uint64_t OverlayMaskRow(int row, int part) override;
  std::uint64_t OverlayRow(int plane, int row, int part) override;
  FarPtr CarriedBlockRow(std::int16_t x, std::int16_t y, std::int16_t top) override;

 private:
  // The interleaved offset of pixel (x, y) (a read of the scanline table), and the first row on the
  // hidden page of the carried block whose reference point lies at `address`.
  std::uint16_t Address(std::int16_t x, std::int16_t y);
  FarPtr BlockAbove(std::uint16_t address) const;
  FarPtr Data(int offset) const { return FarPtr{segments_.data, 0} + offset; }
  FarPtr Room(int offset) const { return Data(segments_.carried_room + offset); }

  CgaScreen& cga_screen_;
  CgaPieceSegments segments_;
  std::uint16_t address_ = 0;  // the reference point on the hidden page; 0: empty
};

}  // namespace sixtyfour
