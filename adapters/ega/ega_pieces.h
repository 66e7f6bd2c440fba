// The piece sprites on the EGA: piece images of 4 planes (24 pixels, colour 0 transparent) drawn
// through the mask of all planes shifted by x mod 8, the carried piece's two save slots (one per
// page, 4 planes x 40 rows x 5 bytes each) and its occlusion mask (40 rows x 5 bytes).
#pragma once

#include <cstdint>

#include "adapters/ega/ega_screen.h"
#include "platform/cpu.h"
#include "video/piece_ops.h"

namespace sixtyfour {

struct EgaPieceSegments {
  std::uint16_t data = 0;          // the image tables and the carried room
  std::uint16_t carried_room = 0;  // kCarriedRoomBytes in the driver data segment
  std::uint16_t pick_buffer = 0;
};

class EgaPieces final : public PieceOps {
 public:
  static constexpr std::uint16_t kBlockBytes = 5;  // a carried block row: 40 pixels
  static constexpr int kImageBytesPerRow = 3;      // a piece image row: 24 pixels
  static constexpr std::uint16_t kPlaneBackground = kCarriedRows * kBlockBytes;
  // In the carried room: the background of the page at 2000h, of the page at 0000h, the mask.
  static constexpr std::uint16_t kPage1Background = 0;
  static constexpr std::uint16_t kPage0Background = 4 * kPlaneBackground;
  static constexpr std::uint16_t kOcclusionMask = 8 * kPlaneBackground;
  static_assert(kOcclusionMask + kCarriedRows * kBlockBytes <= kCarriedRoomBytes);

  EgaPieces(Cpu& cpu, EgaScreen& screen, const EgaPieceSegments& segments)
      : PieceOps(cpu, screen), ega_screen_(screen), segments_(segments) {}

  void EmptyCarriedSlots() override;
  void RestoreCarriedBackground() override;
  void SaveCarriedBackground(std::int16_t x, std::int16_t y) override;
  OcclusionMaskLayout OcclusionMask() const override {
    return {Room(kOcclusionMask), kBlockBytes};
  }
  PieceSpriteLayout SpriteLayout() const override {
    return {.drawn_bytes = 4,
            .occlusion_bytes = kBlockBytes,
            .flat_pick_ids = true,
            .pick_buffer = FarPtr{segments_.pick_buffer, 0},
            .overlay_parts = 1,
            .image_row_bytes = kImageBytesPerRow,
            .mask_parts = 4};
  }
  FarPtr ImageRows(std::uint8_t type_index, PieceImageKind kind, int plane) override;
  // A mask is the pixels of any plane (colour 0 is transparent): its parts are the planes' rows.
  FarPtr MaskRows(std::uint8_t type_index, PieceImageKind kind, int part) override { return ImageRows(type_index, kind, part); }
  // The hidden page is the one at visible page offset XOR 2000h.
  FarPtr ImageTop(std::int16_t x, std::int16_t y, PieceTarget target) override;
  FarPtr CarriedBlockTop(std::int16_t x, std::int16_t y) override { return FarPtr{EgaScreen::kGeometry.segment, BlockTop(x, y)}; }
  std::uint64_t OverlayMaskRow(int row, int part) override;
  std::uint64_t OverlayRow(int plane, int row, int part) override;
  FarPtr CarriedBlockRow(std::int16_t x, std::int16_t y, std::int16_t top) override;

 private:
  struct Slot {
    std::uint16_t address = 0;  // the reference point on its page, page offset included; 0: empty
    std::uint16_t background;   // in the carried room
  };

  Slot& HiddenSlot() { return ega_screen_.VisiblePageOffset() == 0 ? page1_ : page0_; }
  // The first row of the carried block of reference point (x, y) on the hidden page.
  std::uint16_t BlockTop(std::int16_t x, std::int16_t y);
  FarPtr Data(int offset) const { return FarPtr{segments_.data, 0} + offset; }
  FarPtr Room(int offset) const { return Data(segments_.carried_room + offset); }

  EgaScreen& ega_screen_;
  EgaPieceSegments segments_;
  Slot page0_{0, kPage0Background};
  Slot page1_{0, kPage1Background};
};

}  // namespace sixtyfour
