// The piece rows on the CGA: piece images of colour rows and mask rows (24 pixels, two bits each)
// drawn into the interleaved hidden page (a buffer) or the screen shifted by 2 x (x mod 4) bits;
// the carry overlay's colour rows and mask rows in two parts.
#pragma once

#include <cstdint>

#include "adapters/cga/cga_carried_room.h"
#include "adapters/cga/cga_screen.h"
#include "platform/cpu.h"
#include "video/piece_rows.h"
#include "video/piece_sprites.h"

namespace sixtyfour {

class CgaPieces final : public PieceRows {
 public:
  static constexpr int kImageBytesPerRow = 6;   // a piece image row: 24 pixels
  static constexpr int kShiftedImageBytes = 7;  // a piece image row once shifted: 28 pixels

  // The image tables in `data_segment`, the hidden page in `hidden_page`.
  CgaPieces(Cpu& cpu, CgaScreen& screen, std::uint16_t data_segment, std::uint16_t hidden_page)
      : cpu_(cpu), cga_screen_(screen), data_(data_segment), hidden_page_(hidden_page) {}

  // The numbers the CGA's piece sprites are drawn with, the pick buffer in `pick_buffer`.
  static constexpr PieceSpriteLayout SpriteLayout(std::uint16_t pick_buffer) {
    return {.drawn_bytes = kShiftedImageBytes,
            .occlusion_bytes = kShiftedImageBytes,
            .flat_pick_ids = false,
            .pick_buffer = FarPtr{pick_buffer, 0},
            .overlay_parts = 2,
            .image_row_bytes = kImageBytesPerRow,
            .mask_parts = 1};
  }

  // An image's bits are its colour rows, its mask its mask rows.
  FarPtr ImageRows(std::uint8_t type_index, PieceImageKind kind, int plane) override;
  FarPtr MaskRows(std::uint8_t type_index, PieceImageKind kind, int part) override;
  std::uint64_t OverlayMaskRow(int row, int part) override;
  std::uint64_t OverlayRow(int plane, int row, int part) override;
  // The hidden page is the buffer; page zero the display memory.
  FarPtr ImageTop(std::int16_t x, std::int16_t y, PieceTarget target) override;
  FarPtr CarriedBlockTop(std::int16_t x, std::int16_t y) override;
  FarPtr CarriedBlockRow(std::int16_t x, std::int16_t y, std::int16_t top) override;

 private:
  // The interleaved offset of pixel (x, y) (a read of the scanline table).
  std::uint16_t Address(std::int16_t x, std::int16_t y);
  FarPtr Data(int offset) const { return FarPtr{data_, 0} + offset; }

  Cpu& cpu_;
  CgaScreen& cga_screen_;
  std::uint16_t data_;
  std::uint16_t hidden_page_;
};

}  // namespace sixtyfour
