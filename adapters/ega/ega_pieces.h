// The piece rows on the EGA: piece images of 4 planes (24 pixels, colour 0 transparent) drawn
// through the mask of all planes shifted by x mod 8, on the hidden page at visible page offset
// XOR 2000h or on page zero; the carry overlay of 4 planes.
#pragma once

#include <cstdint>

#include "adapters/ega/ega_carried_room.h"
#include "adapters/ega/ega_screen.h"
#include "platform/cpu.h"
#include "video/piece_rows.h"
#include "video/piece_sprites.h"

namespace sixtyfour {

class EgaPieces final : public PieceRows {
 public:
  static constexpr int kImageBytesPerRow = 3;  // a piece image row: 24 pixels

  // The image tables in `data_segment`.
  EgaPieces(Cpu& cpu, EgaScreen& screen, std::uint16_t data_segment) : cpu_(cpu), ega_screen_(screen), data_(data_segment) {}

  // The numbers the EGA's piece sprites are drawn with, the pick buffer in `pick_buffer`.
  static constexpr PieceSpriteLayout SpriteLayout(std::uint16_t pick_buffer) {
    return {.drawn_bytes = 4,
            .occlusion_bytes = EgaCarriedRoom::kBlockBytes,
            .flat_pick_ids = true,
            .pick_buffer = FarPtr{pick_buffer, 0},
            .overlay_parts = 1,
            .image_row_bytes = kImageBytesPerRow,
            .mask_parts = 4};
  }

  FarPtr ImageRows(std::uint8_t type_index, PieceImageKind kind, int plane) override;
  // A mask is the pixels of any plane (colour 0 is transparent): its parts are the planes' rows.
  FarPtr MaskRows(std::uint8_t type_index, PieceImageKind kind, int part) override { return ImageRows(type_index, kind, part); }
  std::uint64_t OverlayMaskRow(int row, int part) override;
  std::uint64_t OverlayRow(int plane, int row, int part) override;
  FarPtr ImageTop(std::int16_t x, std::int16_t y, PieceTarget target) override;
  FarPtr CarriedBlockTop(std::int16_t x, std::int16_t y) override { return FarPtr{EgaScreen::kGeometry.segment, BlockTop(x, y)}; }
  FarPtr CarriedBlockRow(std::int16_t x, std::int16_t y, std::int16_t top) override;

 private:
  // The first row of the carried block of reference point (x, y) on the hidden page.
  std::uint16_t BlockTop(std::int16_t x, std::int16_t y);
  FarPtr Data(int offset) const { return FarPtr{data_, 0} + offset; }

  Cpu& cpu_;
  EgaScreen& ega_screen_;
  std::uint16_t data_;
};

}  // namespace sixtyfour
