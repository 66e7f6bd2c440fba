// The piece sprites: a piece image drawn through its mask with the pick ids of its opaque pixels,
// drawn here over the adapter's piece rows; and the adapter's rows, numbers and saved backgrounds
// the piece code (pieces/) draws the carried piece, its occlusion mask and the carry overlay with.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/cpu.h"
#include "platform/far_ptr.h"
#include "video/screen.h"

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
  kHiddenPage,  // the page pieces are drawn on before it is shown
  kPageZero,    // the first page of display memory, whichever page is shown
};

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

// The rows of an upright and of a flat piece image.
inline constexpr std::int16_t kUprightImageRows = 40;
inline constexpr std::int16_t kFlatImageRows = 20;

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

// The carry overlay image: 32 x 20.
inline constexpr int kOverlayRows = 20;
inline constexpr int kOverlayPartBytes = 4;

// The bytes of a pick buffer row: one id a pixel.
inline constexpr std::uint16_t kPickRowBytes = 320;

// Where the adapter keeps the carried block's occlusion mask: 40 rows of `block_bytes`, its bits
// packed as the screen's pixels (EGA 5 bytes of 8 one-bit pixels, CGA 9 bytes of 4 two-bit
// pixels), 1 where the carried piece may show.
struct OcclusionMaskLayout {
  FarPtr mask;
  std::uint16_t block_bytes = 0;
};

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

class PieceOps {
 public:
  // Drawn on `screen`: its geometry lays out the rows (also of the CGA's hidden page, which lies as
  // display memory does), its plane select starts each pass.
  PieceOps(Cpu& cpu, Screen& screen) : cpu_(cpu), screen_(screen) {}
  virtual ~PieceOps() = default;

  // Part of drawing a piece on a square, and of the king icons: the image through its mask, every
  // pixel outside it kept, drawn by the row operations below.
  void DrawPieceImage(const PieceImageDrawing& drawing);
  // The rows of `sprite`, each image row shifted into place and merged through its mask row (the
  // image's mask shifted, through the occlusion mask if there is one); on the last plane's pass,
  // the pick id under each pixel the mask sets. A row's mask and image rows are read when it is
  // drawn, each once (with masks_first, every mask before the passes).
  void DrawRows(const SpriteRows& sprite);

  // The carried block's rows from `block` (its first row on the page) into `save`, or back from
  // it: each plane's rows one after the other (OcclusionMask().block_bytes a row).
  enum class BlockCopy : std::uint8_t { kSave, kRestore };
  void CopyCarriedBlock(FarPtr block, FarPtr save, BlockCopy direction);

  // Every carried save slot := empty.
  virtual void EmptyCarriedSlots() = 0;
  // The hidden page's slot, when it is not empty, written back where it was saved from.
  virtual void RestoreCarriedBackground() = 0;
  // The carried block of the reference point (x, y) on the hidden page saved into the hidden
  // page's slot.
  virtual void SaveCarriedBackground(std::int16_t x, std::int16_t y) = 0;
  // The occlusion mask's place and packing; the piece code builds it and draws the carried piece
  // and the carry overlay through it.
  virtual OcclusionMaskLayout OcclusionMask() const = 0;

  // The numbers piece images and the carried piece are drawn with.
  virtual PieceSpriteLayout SpriteLayout() const = 0;
  // Where the rows of a piece image (type index 0..11) begin, each row `image_row_bytes` after the
  // one above it, leftmost pixel first: plane `plane`'s bits (with one plane, the pixels' colours),
  // and part `part` of its mask (the pixels it covers: the OR of its parts; all parts in one
  // segment).
  virtual FarPtr ImageRows(std::uint8_t type_index, PieceImageKind kind, int plane) = 0;
  virtual FarPtr MaskRows(std::uint8_t type_index, PieceImageKind kind, int part) = 0;
  // The byte of pixel (x, y) on `target`; the first row of the carried block of reference point
  // (x, y) on the hidden page.
  virtual FarPtr ImageTop(std::int16_t x, std::int16_t y, PieceTarget target) = 0;
  virtual FarPtr CarriedBlockTop(std::int16_t x, std::int16_t y) = 0;
  // Part `part` of row `row` of the carry overlay image, leftmost pixel in bit 63: its mask and
  // plane `plane`'s bits (with one plane, the pixels' colours).
  virtual std::uint64_t OverlayMaskRow(int row, int part) = 0;
  virtual std::uint64_t OverlayRow(int plane, int row, int part) = 0;
  // Row `top` of the screen in the carried block of reference point (x, y) on the hidden page.
  virtual FarPtr CarriedBlockRow(std::int16_t x, std::int16_t y, std::int16_t top) = 0;

 protected:
  Cpu& cpu_;

 private:
  Screen& screen_;
};

}  // namespace sixtyfour
