// The adapter forms of the piece sprites: a piece image drawn through its mask with the pick ids
// of its opaque pixels, and the carried piece with its saved backgrounds, its occlusion mask and
// the carry overlay image. The shared piece code (pieces/) decides what is drawn where.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/far_ptr.h"
#include "video/sprite_rows.h"

namespace sixtyfour {

// The room in the driver data segment for either adapter's carried save slots and occlusion mask
// (EGA: two backgrounds of 4 planes x 40 rows x 5 bytes and a mask of 40 rows x 5 bytes; CGA: one
// background of 40 rows x 9 bytes and a mask of the same size).
inline constexpr std::uint16_t kCarriedRoomBytes = 2 * 800 + 200;

// The carried block: the 40 rows above the reference point, from the byte holding reference x.
inline constexpr std::int16_t kCarriedRows = 40;

enum class PieceImageKind : std::uint8_t {
  kUpright,  // 24 x 40, the perspective view (and any view kind but the flat one)
  kFlat,     // 24 x 20, the flat view
};

enum class PieceTarget : std::uint8_t {
  kHiddenPage,  // EGA: the page at visible page offset XOR 2000h; CGA: the hidden page buffer
  kPageZero,    // EGA: the page at offset 0000h whichever is shown; CGA: display memory
};

// One piece image, its top-left pixel at (x, y), shifted by x mod 8 (EGA) or x mod 4 (CGA).
struct PieceImageDrawing {
  std::uint8_t type_index = 0;  // 0..11; other values draw nothing
  PieceImageKind kind = PieceImageKind::kUpright;
  std::int16_t x = 0;
  std::int16_t y = 0;
  PieceTarget target = PieceTarget::kHiddenPage;
  // Written under every opaque pixel (not for flat images on the CGA); nothing: no pick ids.
  std::optional<std::uint8_t> pick_id;
};

// The carried piece as it is drawn from its reference point (x, y): the image's rows end at row
// y - 1 (upright) or y - 21 (flat).
struct CarriedDrawing {
  std::uint8_t type_index = 0;  // 0..11; other values draw nothing
  PieceImageKind kind = PieceImageKind::kUpright;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t upright_rows = kCarriedRows;  // rows of an upright image drawn (service 1 sets 40)
  std::optional<std::uint8_t> pick_id;  // the pick write flag: ids under the pixels that show
};

// Where the adapter keeps the carried block's occlusion mask and how its bits stand for pixels: 40
// rows of `block_bytes` (EGA 5 bytes of 8 one-bit pixels, CGA 9 bytes of 4 two-bit pixels), 1 where
// the carried piece may show.
struct OcclusionMaskLayout {
  FarPtr mask;
  std::uint16_t block_bytes = 0;
  PixelPacking packing;
};

class PieceOps {
 public:
  virtual ~PieceOps() = default;

  // Part of drawing a piece on a square, and of the king icons: the image through its mask
  // (EGA: colour 0 transparent; CGA: the mask rows), every pixel outside it kept.
  virtual void DrawPieceImage(const PieceImageDrawing& drawing) = 0;

  // Every carried save slot := empty.
  virtual void EmptyCarriedSlots() = 0;
  // The hidden page's slot, when it is not empty, written back where it was saved from.
  virtual void RestoreCarriedBackground() = 0;
  // The carried block of the reference point (x, y) on the hidden page saved into the hidden
  // page's slot.
  virtual void SaveCarriedBackground(std::int16_t x, std::int16_t y) = 0;
  // The occlusion mask's place and packing; the piece code builds it (DrawCarriedPiece and
  // DrawCarryOverlay draw through it).
  virtual OcclusionMaskLayout OcclusionMask() const = 0;
  // The carried piece on the hidden page through the occlusion mask last built.
  virtual void DrawCarriedPiece(const CarriedDrawing& drawing) = 0;
  // The 32 x 20 carry overlay image from row `top` down, at the byte holding x and shifted as the
  // carried piece, through the occlusion mask rows from the same row of the block at (x, y) on.
  virtual void DrawCarryOverlay(std::int16_t x, std::int16_t y, std::int16_t top) = 0;
};

}  // namespace sixtyfour
