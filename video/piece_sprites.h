// The piece sprites: a piece image drawn through its mask with the pick ids of its opaque pixels,
// and the carried block saved and put back, over the rows an adapter gives (PieceRows) and in its
// carried room (CarriedRoom); with the numbers, rows and occlusion mask the piece code (pieces/)
// draws the carried piece and the carry overlay with.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/cpu.h"
#include "platform/far_ptr.h"
#include "video/carried_room.h"
#include "video/piece_rows.h"
#include "video/screen.h"

namespace sixtyfour {

// One piece image, its top-left pixel at (x, y): its rows shifted by x's place in its byte.
struct PieceImageDrawing {
  std::uint8_t type_index = 0;  // 0..11; other values draw nothing
  PieceImageKind kind = PieceImageKind::kUpright;
  std::int16_t x = 0;
  std::int16_t y = 0;
  PieceTarget target = PieceTarget::kHiddenPage;
  // Written under every opaque pixel (not under flat images where the layout says so); nothing: no
  // pick ids.
  std::optional<std::uint8_t> pick_id;
};

// The adapter's numbers for drawing a piece image, or the carried piece, row by row (one pass over
// the rows for each plane of the screen's geometry).
struct PieceSpriteLayout {
  int drawn_bytes = 0;        // bytes a shifted image row covers (EGA 4, CGA 7)
  int occlusion_bytes = 0;    // bytes of an occlusion mask row read for the carried piece (EGA 5, CGA 7)
  bool flat_pick_ids = true;  // false: flat images leave the floor ids under them (CGA)
  FarPtr pick_buffer;         // the pick id of pixel (0, 0); a row is kPickRowBytes on
  int overlay_parts = 1;      // the carry overlay's rows are drawn in parts of 4 image bytes (EGA 1, CGA 2)
  int image_row_bytes = 0;    // bytes of a piece image row, unshifted (EGA 3, CGA 6)
  int mask_parts = 1;         // image rows ORed into a mask row (EGA 4: every plane's; CGA 1: the mask row)
};

// The bytes of a pick buffer row: one id a pixel.
inline constexpr std::uint16_t kPickRowBytes = 320;

// One sprite's rows drawn from `top` down, each pass over them for one plane.
struct SpriteRows {
  std::uint8_t type_index = 0;  // 0..11
  PieceImageKind kind = PieceImageKind::kUpright;
  int rows = 0;                 // at most kUprightImageRows
  FarPtr top;
  int shift = 0;                // the bits the image's rows move right
  bool whole_bits = false;      // the image's bits ORed in whole, else only under the mask
  bool masks_first = true;      // every mask read before the passes, else (one plane) each beside its row
  std::optional<FarPtr> pick_ids;  // row 0's first pick id; nothing: no pick ids
  std::uint8_t pick_id = 0;
  // The occlusion mask's first row (OcclusionMask().block_bytes a row) that each mask row is
  // ANDed with, after its shift; nothing: the image's mask alone.
  std::optional<FarPtr> occlusion;
};

class PieceSprites {
 public:
  // Drawn on `screen`: its geometry lays out the rows (also of the CGA's hidden page, which lies as
  // display memory does), its plane select starts each pass.
  PieceSprites(Cpu& cpu, Screen& screen, std::unique_ptr<PieceRows> rows, std::unique_ptr<CarriedRoom> room,
               const PieceSpriteLayout& layout)
      : cpu_(cpu), screen_(screen), rows_(std::move(rows)), room_(std::move(room)), layout_(layout) {}

  // Part of drawing a piece on a square, and of the king icons: the image through its mask, every
  // pixel outside it kept, drawn by the row operations below.
  void DrawPieceImage(const PieceImageDrawing& drawing);
  // The rows of `sprite`, each image row shifted into place and merged through its mask row (the
  // image's mask shifted, through the occlusion mask if there is one); on the last plane's pass,
  // the pick id under each pixel the mask sets. A row's mask and image rows are read when it is
  // drawn, each once (with masks_first, every mask before the passes).
  void DrawRows(const SpriteRows& sprite);

  // Every carried save slot := empty.
  void EmptyCarriedSlots() { room_->EmptySlots(); }
  // The hidden page's slot, when it is not empty, written back where it was saved from.
  void RestoreCarriedBackground();
  // The carried block of the reference point (x, y) on the hidden page saved into the hidden
  // page's slot.
  void SaveCarriedBackground(std::int16_t x, std::int16_t y);

  // The numbers piece images and the carried piece are drawn with; where the adapter's rows lie;
  // the occlusion mask the carried piece and the carry overlay are drawn through.
  const PieceSpriteLayout& layout() const { return layout_; }
  PieceRows& rows() { return *rows_; }
  OcclusionMaskLayout OcclusionMask() const { return room_->OcclusionMask(); }

 private:
  // The carried block's rows from `block` (its first row on the page) into `save`, or back from
  // it: each plane's rows one after the other (OcclusionMask().block_bytes a row).
  enum class BlockCopy : std::uint8_t { kSave, kRestore };
  void CopyCarriedBlock(FarPtr block, FarPtr save, BlockCopy direction);

  Cpu& cpu_;
  Screen& screen_;
  std::unique_ptr<PieceRows> rows_;
  std::unique_ptr<CarriedRoom> room_;
  PieceSpriteLayout layout_;
};

}  // namespace sixtyfour
